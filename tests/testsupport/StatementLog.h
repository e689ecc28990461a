#pragma once
// The statements a connection runs: their texts as SQLite reports them, in
// the order they ran, for tests that check which reads a piece of work
// makes and how the engine plans them.

#include <QStringList>
#include <functional>

namespace db {
class Database;
}

// Every statement the connection ran while run ran.
QStringList StatementsRun(db::Database& connection, const std::function<void()>& run);
