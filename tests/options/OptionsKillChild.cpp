// The child process of the preferences kill test: one OK of a settings
// dialog on a routine, counted (and killed) by the kill-point library
// between Arm and Disarm.
//   prefs <routine>    the preferences dialog: a new first name, every
//                      objective's report tick turned, a report style
//   colors <routine>   the colour settings dialog: the other colour style
//                      and a new archived colour
//   prefs-again <routine>  as prefs; an OK that did not store is pressed once
//                      more, as the user does after its message, once the
//                      library stops failing; then each message shown
// Says "done" and exits 0 when the dialog's OK stored; 2 otherwise.
#include "ui/ColorButton.h"
#include "options/frmColorSettings.h"
#include "options/frmOptions.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort messages;
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cRoutine& routine = cRoutine::instance();
    routine.FileName = args.at(2);
    routine.Load();
    bool stored = false;
    const bool again = args.at(1) == QLatin1String("prefs-again");
    if (args.at(1) == QLatin1String("prefs") || again) {
        frmOptions dialog(1);
        dialog.Control<QLineEdit>("txtFirst")->setText(QStringLiteral("Zed"));
        for (int i = 0; i < dialog.ctObjectives->count(); ++i) {
            QListWidgetItem* row = dialog.ctObjectives->item(i);
            row->setCheckState(row->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        dialog.pubStyles[4].BackColor = 0x00123456;
        KillPoint::Arm();
        dialog.btnOK->click();
        KillPoint::Disarm();
        if (again && dialog.pubWasCancelled)
            dialog.btnOK->click();
        stored = !dialog.pubWasCancelled;
    } else if (args.at(1) == QLatin1String("colors")) {
        frmColorSettings dialog;
        (dialog.rdoDateSensitive->isChecked() ? dialog.rdoUserDefine : dialog.rdoDateSensitive)->click();
        dialog.btnArchivedColor->setColor(0x00654321);
        KillPoint::Arm();
        dialog.btnOK->click();
        KillPoint::Disarm();
        stored = !dialog.pubWasCancelled;
    }
    routine.FileName.clear();
    if (stored)
        std::printf("done\n");
    for (const RecordedMessage& m : messages.messages)
        std::printf("%s\t%s\n", qPrintable(m.title),
                    qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return stored ? 0 : 2;
}
