// The main window's side of the coach pane: its redraw, the "Show Coach on
// Startup" box as the routine's opening sets it, and the getting-started
// wizard.

#include "mainwindow/mdiMain.h"

#include "mainwindow/ui/CoachPane.h"
#include "routine/GettingStartedWizardPort.h"

#include <QCheckBox>
#include <QFrame>
#include <QSignalBlocker>

CoachPane& mdiMain::Coach()
{
    if (!m_coach) {
        m_coach = new CoachPane(*this, *picCoach);
        m_coach->SetCaptions(m_coachCaptions);
        m_coachCaptions.clear();
        // The box as the routine's opening set it; the code ticks it, so it
        // stores nothing.
        const QSignalBlocker quiet(m_coach->chkShowCoach);
        m_coach->chkShowCoach->setCheckState(m_coachChecked ? Qt::Checked : Qt::Unchecked);
    }
    return *m_coach;
}

void mdiMain::DrawCoach()
{
    // A coach never shown has nothing drawn to redraw: its first showing
    // draws it.
    if (m_coach)
        m_coach->Draw();
}

void mdiMain::SetShowCoachChecked(bool checked)
{
    if (m_coach)
        m_coach->chkShowCoach->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    else
        m_coachChecked = checked;
}

void mdiMain::ShowGSWizard()
{
    if (GettingStartedWizardPort* wizard = GettingStartedWizardPort::installed())
        wizard->ShowGSWizard();
}
