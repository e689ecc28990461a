#pragma once
// What the preferences dialog's OK does with the pages, apart from the
// widgets: the values the pages hold, the checks made before anything is
// written (the first failing one is told, on its page, with the focus in
// its box), and the preferences those values give.

#include "options/ObjectiveFilter.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

struct RoutinePreferences;

// The pages' values: the preferences the pages show, keyed by field name
// and in the form the Preferences row stores them (a list with no entry
// selected has none: the stored value then stays), the password boxes and
// the objective ticks. The report area styles are the dialog's working
// copy, written by the dialog itself.
struct OptionsValues {
    QVariantMap Fields;
    // Page 2: the new password typed twice; both empty keep the password,
    // RemovePassword stores none.
    QString Password, Verify;
    bool RemovePassword = false;
    // Page 13.
    std::vector<ObjectiveTick> Objectives;

    QString Text(const char* field) const { return Fields.value(QString::fromLatin1(field)).toString(); }
};

// A check that failed: its message and title keys, the page that holds the
// box and the box's name.
struct OptionsCheckFailure {
    const char* MessageKey;
    const char* TitleKey;
    short Page;
    const char* Control;
    bool operator==(const OptionsCheckFailure&) const;
};

namespace OptionsCommit {

// The seven terms in the order they are checked in (Objective, Goal, Task,
// Appointment, Creed, Question, Stimulant): the field and its box.
extern const std::array<const char*, 7> TermFields;
extern const std::array<const char*, 7> TermBoxes;

// The first failing check, in the order names, password, characters,
// terms; none when the values may be stored. A box of blanks counts as
// empty.
std::optional<OptionsCheckFailure> Check(const OptionsValues& values);

// The preferences `current` becomes with the values, each written through
// the Preferences field table: texts without their leading and trailing
// blanks and no longer than their column, a new password as its stored
// hash. Only the fields the values hold change.
RoutinePreferences Apply(const OptionsValues& values, const RoutinePreferences& current);

} // namespace OptionsCommit
