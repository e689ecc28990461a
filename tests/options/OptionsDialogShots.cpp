// Pictures of the preferences dialog on chosen pages, in a routine made as
// a new user would make it, for a person to look at:
// OptionsDialogShots <folder> [page...]. Run it under Xvfb at 1280x800 to
// see the dialog as shown; without pages it pictures pages 3, 9 and 14.
// The page "color" pictures the colour settings dialog, "styles" the
// report styles page after two areas were changed.

#include "options/OptionsPages.h"
#include "options/frmColorSettings.h"
#include "ui/ColorButton.h"
#include "options/frmOptions.h"
#include "routine/cRoutine.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "testsupport/ui/ShotFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    ShotFolder shots;
    if (!shots.Open(argc, argv, "OptionsDialogShots"))
        return 2;
    std::vector<short> pages;
    bool colorSettings = false;
    bool changedStyles = false;
    for (int i = 2; i < argc; ++i) {
        if (qstrcmp(argv[i], "color") == 0)
            colorSettings = true;
        else if (qstrcmp(argv[i], "styles") == 0)
            changedStyles = true;
        else
            pages.push_back(short(std::atoi(argv[i])));
    }
    if (pages.empty() && !colorSettings && !changedStyles)
        pages = {OptionsPage::StartUp, OptionsPage::Appointment, OptionsPage::ReportTimeFrame};

    QTemporaryDir folder;
    OpenNewUsersRoutine(folder.path());
    for (short page : pages) {
        frmOptions dialog(page);
        dialog.show();
        ShotFolder::Settle();
        // Nothing the user reads may be a key the strings lack.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("n/a")) {
                std::printf("FAILED n/a in %s on page %d\n", qPrintable(label->objectName()), page);
                shots.Fail();
            }
        const QString name = QStringLiteral("options-page-%1").arg(page, 2, 10, QLatin1Char('0'));
        if (!shots.Save(ShotFolder::ScreenOr(dialog), name))
            shots.Fail();
        dialog.hide();
    }
    if (changedStyles) {
        frmOptions dialog(OptionsPage::ColorsFonts);
        dialog.show();
        // The title on pale green, the goal framed in a red dash.
        dialog.ctBackColor->setColor(0x00CCFFCC);
        dialog.cboReportArea->setCurrentIndex(4);
        emit dialog.cboReportArea->activated(4);
        dialog.cboBorderStyle->setCurrentIndex(2);
        emit dialog.cboBorderStyle->activated(2);
        dialog.ctBorderColor->setColor(0x000000FF);
        ShotFolder::Settle();
        if (!shots.Save(ShotFolder::ScreenOr(dialog), QStringLiteral("options-page-15-changed")))
            shots.Fail();
    }
    if (colorSettings) {
        frmColorSettings dialog;
        dialog.show();
        ShotFolder::Settle();
        if (!shots.Save(ShotFolder::ScreenOr(dialog), QStringLiteral("color-settings")))
            shots.Fail();
    }
    cRoutine::instance().FileName.clear();
    return shots.ExitCode();
}
