#pragma once
// The fields of a routine's Preferences row, one member per field with the
// field's name and type. cRoutine carries them as its properties.

#include <QString>

struct RoutinePreferences {
    QString First;
    QString Last;
    QString Password;

    // The routine's own words for its seven kinds of item.
    QString ObjectiveTerm = QStringLiteral("Objective");
    QString GoalTerm = QStringLiteral("Goal");
    QString TaskTerm = QStringLiteral("Task");
    QString AppointmentTerm = QStringLiteral("Appointment");
    QString CreedTerm = QStringLiteral("Creed");
    QString QuestionTerm = QStringLiteral("Question");
    QString StimulantTerm = QStringLiteral("Stimulant");
};
