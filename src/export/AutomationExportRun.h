#pragma once
// One run of the export button to Outlook or ACT!: the selected rows of one
// click. A server that cannot be reached fails every row alike, so while a
// run is open the senders hand their failure here instead of showing it,
// and the run, when it ends, beeps once and shows one box: the first
// failure's message and how many items were neither exported nor marked.
// Outside a run (an item sent on its own) a failure is shown at once.

#include "platform/MessagePort.h"

#include <QString>

class AutomationExportRun {
public:
    AutomationExportRun();
    ~AutomationExportRun();
    AutomationExportRun(const AutomationExportRun&) = delete;
    AutomationExportRun& operator=(const AutomationExportRun&) = delete;

    // Shows the run's one message, if any row failed.
    void Finish();

    // Called by the senders: an item arrived in its target and was marked,
    // or a step failed with this message (beeping first when `beep` says
    // so), leaving its item unmarked unless `marked` says it was marked
    // before the failing step.
    static void Sent();
    static void Failed(MsgIcon icon, const QString& prompt, const QString& title, bool beep, bool marked = false);

private:
    int m_sent = 0;
    int m_failed = 0;
    int m_unmarked = 0;
    bool m_beep = false;
    MsgIcon m_icon = MsgIcon::None;
    QString m_prompt;
    QString m_title;
    AutomationExportRun* m_outer = nullptr;
};
