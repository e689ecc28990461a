#pragma once
// One run of the edition-5 import: copies objective branches, creeds,
// questions, stimulants, journal entries and the scratch pad of an older
// routine file (read into a mirror, see Edition5Mirror) into the open
// routine, each as new items stored through the item classes. The import
// window owns the run; the run is one user action on the routine file, so
// everything it stores is kept or nothing is, and it never writes the mirror.

#include <QSet>
#include <QString>

class UserAction;

// Which kinds the run copies: the import window's six check boxes.
struct Edition5Options {
    bool ObjectiveBranches = true;
    bool Creed = true;
    bool Question = true;
    bool Stimulant = true;
    bool Journal = true;
    bool ScratchPad = true;
};

class Edition5Import {
public:
    // mirrorFile: the mirror of the edition-5 file; routineFile: the open
    // routine every item is stored into.
    Edition5Import(QString mirrorFile, QString routineFile, Edition5Options options = {});

    // The six steps of a run, each only when its option is on, in the
    // order objective branches, creeds, top-level questions, stimulants,
    // journal, scratch pad, as one UserAction: the first failure, passed up
    // or reported by a step, ends the run, nothing of it is kept, and the
    // failure is told once (to the caller's failure sink when it has one).
    // Answers whether everything was stored, the commit included.
    bool Run();

    // --- The procedures; each reads the mirror itself ---

    // Objectives (active ones, by title) with their whole branches, then
    // the routine-level tasks and appointments. Retries a failing step
    // once; a second failure passes to the caller.
    void ImportObjectiveBranches();
    // The goals under an edition-5 goal, as goals under the new goal, each
    // with its branch. Reports a failure and leaves.
    void ImportGoalSupportItems(qint32 theVantrel5Id, qint32 theVantrel6Id);
    // The active tasks (by ADate, each with its branch and its questions)
    // and then the active appointments (by ADate, CreateDate) under an
    // edition-5 parent. Reports a failure and leaves.
    void ImportEventSupportItems(qint32 theVantrel5ParentId, qint16 theVantrel5ParentType, qint32 theVantrel6ParentId,
                                 qint16 theVantrel6ParentType);
    // The resources, challenges and requirements of a goal. Reports a
    // failure and leaves; rows written before it stay.
    void ImportRORs(qint32 theVantrel5Id, qint32 theVantrel6Id);
    // Every creed, by Id. Reports a failure and leaves.
    void ImportCreedItems();
    // Every stimulant, by Id. Reports a failure and leaves.
    void ImportStimulantItems();
    // The questions under one edition-5 parent, by Id, under the new
    // parent. Retries a failing step once; a second failure passes up.
    void ImportQuestionSupportItems(qint32 theVantrel5ParentId, qint16 theVantrel5ParentType,
                                    qint32 theVantrel6ParentId, qint16 theVantrel6ParentType);
    // Each journal row as a new entry of its date, or merged into the
    // entry the date already has. Retries once, then passes up.
    void ImportJournalEntries();
    // The first Settings row's scratch pad as one new page. Retries once,
    // then passes up.
    void ImportScratchPadContents();

    const Edition5Options& options() const { return m_options; }

private:
    // Once a goal's row is stored: the lists, goals and events of the
    // edition-5 goal under the new one. Its questions are left to the
    // caller, which runs them under its own failure rule.
    void ImportGoalBranch(qint32 theVantrel5Id, qint32 theVantrel6Id);
    enum class EnhancementKind { Creed, Question, Stimulant };
    void ImportEnhancements(EnhancementKind kind, qint32 theVantrel5ParentId, qint16 theVantrel5ParentType,
                            qint32 theVantrel6ParentId, qint16 theVantrel6ParentType);
    // The schedule with every "Last Day" (case counts) replaced by the text
    // of "frmMonth.btnLastDay", which is looked up at its first use.
    QString WithLastDayText(QString schedule);
    // Before each write: once the run's action has failed, nothing more is
    // written (the engine may have ended the transaction at the failure);
    // the steps end through their own failure handling.
    void GoOn() const;

    QString m_mirror;
    QString m_routine;
    Edition5Options m_options;
    QString m_lastDay;
    bool m_haveLastDay = false;
    const UserAction* m_action = nullptr;
    // Edition-5 goals and tasks already entered in this run: a damaged file
    // whose items lie under themselves ends that branch instead of
    // recursing without end.
    QSet<qint32> m_goalsVisited;
    QSet<qint32> m_tasksVisited;
};
