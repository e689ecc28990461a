#pragma once
// The rows a walk over parent links has reached. The walks rely on every
// chain of parents ending at the top; in a file whose links form a loop they
// would never end. A second visit to a row throws instead, and the walk's
// trap reports it.

#include <QString>
#include <unordered_set>

class LoopGuard {
public:
    explicit LoopGuard(const char* table) : m_table(QString::fromLatin1(table)) {}
    // Marks the row as reached; throws when it was reached before.
    void enter(int id);

private:
    QString m_table;
    std::unordered_set<int> m_reached;
};
