#pragma once
// The open routine's terms: its names for the seven kinds of item and the
// user's names, and the replacement of their tokens ("[*_GOAL_*]",
// "[*_FIRST_*]"...) in a text. The interface-string service and the item
// classes take the open routine's from OpenRoutinePort.

#include <QString>

struct RoutineTerms {
    QString Objective;
    QString Goal;
    QString Task;
    QString Appointment;
    QString Creed;
    QString Question;
    QString Stimulant;
    QString First;
    QString Last;

    // Puts each value in place of its token, exactly and case-sensitively,
    // in a fixed order: the seven terms, then the names. A term may hold
    // the token of a later step, which that step then expands.
    QString Replace(const QString& text) const;

    // Whether a term typed for a routine is plain words: a term holds no
    // '<' or '>', the signs of markup. A term read from a routine is taken
    // whatever it holds, and shown as typed.
    static bool IsPlain(const QString& term);
};

