/*
 * Gathers the failures of one batch of sends so that the user is told once. The constructor makes
 * a run current and remembers the one before it; the static calls then reach whichever run is
 * current, and Finish or the destructor puts the earlier one back.
 */
#include "export/AutomationExportRun.h"

#include "platform/FeedbackPort.h"
#include "services/cTranslator.h"

namespace {

// The export runs on the window's thread, one run at a time.
AutomationExportRun* s_current = nullptr;

} // namespace

AutomationExportRun::AutomationExportRun()
    : m_outer(s_current)
{
    s_current = this;
}

AutomationExportRun::~AutomationExportRun()
{
    s_current = m_outer;
}

void AutomationExportRun::Finish()
{
    // Stepping down before the box opens means a failure reported meanwhile goes to the outer run
    // or is shown at once.
    if (s_current == this)
        s_current = m_outer;
    if (m_failed == 0)
        return;
    // A second Finish finds no failure and stays silent.
    m_failed = 0;
    cTranslator words;
    QString prompt = m_prompt;
    // With 2 unmarked and 3 sent, the text is given 2 and 5.
    if (m_unmarked > 0 && m_sent == 0)
        prompt += QStringLiteral("\n\n") + words.GetContents(QStringLiteral("frmExporter.NoneExportedMsg"));
    else if (m_unmarked > 0)
        prompt += QStringLiteral("\n\n")
                  + words.GetContents(QStringLiteral("frmExporter.SomeNotExportedMsg")).arg(m_unmarked).arg(m_unmarked + m_sent);
    if (m_beep)
        FeedbackPort::current().beep();
    MessagePort::current().show(m_icon, prompt, m_title);
}

void AutomationExportRun::Sent()
{
    if (s_current)
        ++s_current->m_sent;
}

void AutomationExportRun::Failed(MsgIcon icon, const QString& prompt, const QString& title, bool beep, bool marked)
{
    AutomationExportRun* run = s_current;
    if (!run) {
        if (beep)
            FeedbackPort::current().beep();
        MessagePort::current().show(icon, prompt, title);
        return;
    }
    if (!marked)
        ++run->m_unmarked;
    if (run->m_failed++ == 0) {
        run->m_icon = icon;
        run->m_prompt = prompt;
        run->m_title = title;
        run->m_beep = beep;
    }
}
