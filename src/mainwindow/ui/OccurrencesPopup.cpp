#include "mainwindow/ui/OccurrencesPopup.h"

#include "mainwindow/OccurrenceMenu.h"
#include "mainwindow/mdiMain.h"

#include <QAction>

namespace {

class MainWindowOccurrenceMenu : public OccurrenceMenuPort {
public:
    void Show(const OccurrenceMenu::Popup& popup, const QPoint& globalPos) override
    {
        mdiMain* window = mdiMain::instance();
        if (!window)
            return;
        for (const auto& [name, on] : popup.Enabled) {
            if (QAction* action = window->Action(name))
                action->setEnabled(on);
        }
        if (popup.CaptionsRollOver)
            window->UpdateRollOverMenu(popup.RollOverDate);
        if (popup.PopsUp)
            window->ShowItemPopup(QString::fromLatin1(OccurrenceMenu::MenuName), globalPos);
    }
};

} // namespace

void InstallOccurrencesPopup()
{
    static MainWindowOccurrenceMenu shower;
    OccurrenceMenuPort::install(&shower);
}
