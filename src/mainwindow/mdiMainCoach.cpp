// The main window's side of the coach pane: its redraw, the "Show Coach on
// Startup" box as the routine's opening sets it, and the getting-started
// wizard.

#include "mainwindow/mdiMain.h"

#include "mainwindow/ui/CoachPane.h"
#include "routine/GettingStartedWizardPort.h"

#include <QCheckBox>

void mdiMain::DrawCoach()
{
    coach->Draw();
}

void mdiMain::SetShowCoachChecked(bool checked)
{
    coach->chkShowCoach->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void mdiMain::ShowGSWizard()
{
    if (GettingStartedWizardPort* wizard = GettingStartedWizardPort::installed())
        wizard->ShowGSWizard();
}
