#pragma once
// What the main window's side panel keeps for its panes between their
// showings: the pane chosen and whether a pane may show, the coach's open
// sections, the kinds a search covers, the tips of the panes' buttons and
// the mouse button of the last press on a tree. The panel's widths are
// program state (ProgramState::Panels).

#include <QString>

struct SidePanelState {
    // A routine is open, so a pane may be shown (set by UpdateInterface).
    bool bCanShowTree = false;
    // The pane: 1 success tree, 2 coach, 3 search.
    short pubCurTab = 1;
    short pubPrevTab = 0;
    bool pubCoachShowGS = false;
    bool pubCoachShowDC = false;
    bool pubCoachShowSam = false;
    bool pubCoachShowRes = false;
    // While on, ticking "Show Coach on Startup" stores nothing: the
    // routine's opening is setting the box.
    bool pubSettingCoachOption = false;
    // The layout's margins (twips): 10 pixels each.
    short intMarginH = 150;
    short intMarginV = 150;
    // The mouse button of the last press on a tree (0 none yet, 1 left,
    // 2 right, 4 another).
    short intTreeMouseButton = 0;
    // Search scope, one flag per kind: 1 searched, 0 skipped.
    short bSearchObjectives = 1;
    short bSearchGoals = 1;
    short bSearchTasks = 1;
    short bSearchAppointments = 1;
    short bSearchCreeds = 1;
    short bSearchQuestions = 1;
    short bSearchStimulants = 1;
    short bSearchJournal = 1;
    QString pubTips;
    QString pubTipsOptions;
    QString pubTipsPrintTree;
    QString pubTipsTreeClose;
    QString pubTipsCoachClose;
    QString pubTipsSearchClose;
    QString pubTipsSearchProps;
    QString pubTipsPrintSearch;
};
