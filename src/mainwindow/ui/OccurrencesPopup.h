#pragma once
// The occurrences pop-up menu shown by the main window: the entries take
// the states the table gave, the roll-over entries the captions of the
// item's date, then the menu pops up at the point.

#include "selection/OccurrenceMenu.h"

class MainWindowShell;

class OccurrencesPopup : public OccurrenceMenuPort {
public:
    explicit OccurrencesPopup(MainWindowShell& shell);

    void Show(const OccurrenceMenu::Popup& popup, const QPoint& globalPos) override;

private:
    MainWindowShell& m_shell;
};
