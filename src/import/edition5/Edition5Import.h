#pragma once
// One run of the edition-5 import: copies objective branches, creeds,
// questions, stimulants, journal entries and the scratch pad of an older
// routine file (read into a mirror, see Edition5Mirror) into the open
// routine, each as new items stored through the item classes. The import
// window owns the run; the run is one user action on the routine file, so
// everything it stores is kept or nothing is, and it never writes the mirror.

#include "import/edition5/Edition5Options.h"
#include "platform/db/CommitFate.h"

#include <QString>

class UnsureAction;

class Edition5Import {
public:
    // mirrorFile: the mirror of the edition-5 file; routineFile: the open
    // routine every item is stored into.
    Edition5Import(QString mirrorFile, QString routineFile, Edition5Options options = {});

    // The six steps of a run, each only when its option is on, in the
    // order objective branches (Edition5Goals), creeds, top-level questions,
    // stimulants (Edition5Enhancements), journal, scratch pad
    // (Edition5Journal), as one UserAction: the first failure, passed up
    // or reported by a step, ends the run, nothing of it is kept, and the
    // failure is told once (to the caller's failure sink when it has one).
    // Answers whether everything was stored, the commit included. The
    // action runs with the ticket of the window that runs it (see
    // UserAction); `same` tells this run from another.
    bool Run(UnsureAction& ticket, const QString& same = {});
    // After a run that may or may not be stored: its commit in doubt.
    const db::UnsureCommit& Unsure() const { return m_unsure; }

private:
    db::UnsureCommit m_unsure;
    QString m_mirror;
    QString m_routine;
    Edition5Options m_options;
};
