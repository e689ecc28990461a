#pragma once
// The search pane's search: every item of the chosen kinds whose texts
// contain a term, read from one routine or import file and grouped by kind
// in the pane's order. The term is matched as it stands (no character of
// it is a pattern) and without regard to letter case.

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace ItemSearch {

// The eight kinds, in the order of their groups.
enum Kind { Objectives, Goals, Tasks, Appointments, Creeds, Questions, Stimulants, JournalEntries, KindCount };

struct Hit {
    QString Key;       // "G12", "T5", "J3" ...
    QString Text;
    QString IconKey;
    qint32 Color = 0;  // 0x00BBGGRR
};

struct Group {
    Kind What = Objectives;
    QString Key;       // "H0Obj" ...
    QString TextKey;   // the strings database's key of the group's text
    QString IconKey;   // "obj_search" ...
    std::vector<Hit> Hits;
};

struct Request {
    QString FileName;
    // 1 the open routine, 2 an import file.
    short FileType = 1;
    QString Term;                       // trimmed, not empty
    std::array<bool, KindCount> Scope{};
    qint32 ColorArchived = 0;           // the routine's colour of archived items
    // The journal titles: "Topic:" as the strings database gives it, and
    // the open routine's user's first name (an import file's own owner is
    // read from the file).
    QString TopicText;
    QString RoutineFirstName;
};

// Hands each group with at least one hit to found, in kind order, as soon
// as its query has been read: a failure in a later query (it throws) leaves
// the groups already handed out with the caller. The file is opened once
// for all eight queries.
void Run(const Request& request, const std::function<void(const Group&)>& found);

} // namespace ItemSearch
