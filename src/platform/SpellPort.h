#pragma once
// The spell-check dialog, as the core code asks for it: for each misspelt
// word of a text, the user replaces it, leaves it, or ends the check. The
// program fills this port with its dialog at start-up; tests script the
// answers.

#include "platform/Port.h"

#include <QString>
#include <QStringList>

struct SpellAnswer {
    enum Kind { Replace, Ignore, Cancel };
    Kind kind = Cancel;
    QString replacement;  // for Replace
};

class SpellPort : public Port<SpellPort> {
public:
    virtual ~SpellPort() = default;
    // Asks about the misspelt word, which the caller has marked in its text
    // box; suggestions come best first and may be empty.
    virtual SpellAnswer ask(const QString& word, const QStringList& suggestions) = 0;
};
