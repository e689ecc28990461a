#pragma once
// The samples of the getting-started wizard and the objectives beside
// them: the eight sample objectives, the seven samples of each kind of
// creed, question and stimulant with the user's own item last, the open
// routine's objectives, and the new items a chosen sample fills in for
// its editor. The samples are texts of the strings database with the
// routine's terms put in; no table holds them.

#include "items/cEnhancement.h"
#include "items/cGoal.h"

#include <QString>

#include <vector>

namespace GettingStartedSamples {

// An entry of a list: its text and its number (a sample's 1 to 8, an
// objective's Id).
struct Entry {
    qint32 Number = 0;
    QString Text;

    bool operator==(const Entry&) const = default;
};

// The number of the user's own objective or item.
inline constexpr int kCustom = 8;

// The eight sample objectives in order, Career to the user's own. A
// failing lookup passes to the caller.
std::vector<Entry> SampleObjectives();

// The routine file's objectives by priority and title, completed and
// archived ones too, those without a title left out. A failure is reported
// under "frmGettingStarted - LoadChosenObjs" and the rows read before it
// are answered; `whole`, when given, tells whether the file read to the end.
std::vector<Entry> ChosenObjectives(const QString& routineFile, bool* whole = nullptr);

// The seven samples of a kind (5 creeds, 6 questions, 7 stimulants) and
// "Sample.Custom". A failure is reported under
// "frmGettingStarted - LoadSamplesList" and the entries made before it are
// answered.
std::vector<Entry> Samples(qint32 kind);

// A new objective of the routine file filled from a sample (1 to 7:
// title and text; the user's own: the defaults alone).
cGoal NewObjective(const QString& routineFile, int number);

// A new item of the kind at the top of the routine file, with the sample's
// text (the user's own: empty).
cEnhancement NewEnhancement(const QString& routineFile, qint32 kind, int number);

} // namespace GettingStartedSamples
