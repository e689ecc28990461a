// The colour settings dialog: what it shows of the ten colour preferences,
// its enabling, and that OK stores exactly those ten fields while Cancel,
// Escape, the close box and a refused save store nothing.

#include "options/OptionsFixture.h"

#include "ui/ColorButton.h"
#include "options/frmColorSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace optionstest;

class frmColorSettingsTest : public OptionsRoutine {
protected:
    // The Preferences row as the file holds it, column by column.
    std::map<QString, QVariant> StoredRow() const
    {
        // The file is opened afresh for each call, so the map holds what was stored and not what
        // cRoutine has in memory. Without a row the map is empty, and a later at() on it throws.
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT * FROM Preferences"));
        std::map<QString, QVariant> row;
        if (q.next())
            for (int c = 0; c < q.columnCount(); ++c)
                row[q.columnNames()[c]] = q.value(c);
        return row;
    }
    static const QStringList& TenFields()
    {
        // These are the columns OK may change; the test of OK holds every other column to its
        // former value.
        static const QStringList fields = {"ColorStyle", "ColorCurrent", "ColorCompleted", "ColorNotCompleted",
                                           "ColorPastDue", "ColorArchived", "ColorSuccessTree", "ColorReports",
                                           "ColorCalendar", "ColorListView"};
        return fields;
    }
};

TEST_F(frmColorSettingsTest, TheStyleEnablesTheStateColoursAndTheirSwitchesTheArchivedColourAlways)
{
    // Only style 2 counts as date sensitive. Style 5 is no known choice and must show as the
    // user-defined one, just as style 1 does.
    struct Case {
        short style;
        bool dated;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{5, false}}) {
        SCOPED_TRACE(c.style);
        // The dialog takes the style from the routine in memory while it is constructed, so the
        // value must be set before the next line. Nothing is saved here.
        cRoutine::instance().ColorStyle = c.style;
        frmColorSettings dialog;
        EXPECT_EQ(dialog.windowTitle(), uitest::text("frmColorSettings.Caption"));
        EXPECT_EQ(dialog.rdoDateSensitive->isChecked(), c.dated);
        EXPECT_EQ(dialog.rdoUserDefine->isChecked(), !c.dated);
        // The element type is spelled out because labels, buttons and check boxes have different
        // pointer types, from which no common one would be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{dialog.lblCurrent, dialog.lblCompleted, dialog.lblNotCompleted,
                                                         dialog.lblPastDue, dialog.btnCurrentColor, dialog.btnCompletedColor,
                                                         dialog.btnNotCompletedColor, dialog.btnPastDueColor, dialog.lblUseIn,
                                                         dialog.chkTree, dialog.chkReports, dialog.chkCalendar,
                                                         dialog.chkListView})
            EXPECT_EQ(w->isEnabled(), c.dated) << w->objectName().toStdString();
        // The archived colour does not depend on the style, so it stays enabled here and after the
        // click below.
        EXPECT_TRUE(dialog.lblArchived->isEnabled());
        EXPECT_TRUE(dialog.btnArchivedColor->isEnabled());
        // The other option changes the enabling at once.
        (c.dated ? dialog.rdoUserDefine : dialog.rdoDateSensitive)->click();
        EXPECT_EQ(dialog.btnPastDueColor->isEnabled(), !c.dated);
        EXPECT_TRUE(dialog.btnArchivedColor->isEnabled());
        for (QLabel* label : dialog.findChildren<QLabel*>())
            EXPECT_NE(label->text(), QStringLiteral("n/a"));
    }
}

TEST_F(frmColorSettingsTest, OkStoresExactlyTheTenFieldsOthersLeaveEverythingAsItWas)
{
    cRoutine& routine = cRoutine::instance();
    // A switch stored as any non-zero value shows ticked.
    db::Database::open(file).execute(QStringLiteral("UPDATE Preferences SET ColorReports = 1, ColorCalendar = 0"));
    routine.Load();
    // Both are taken after the UPDATE above, so the switches changed there belong to the state
    // that must be kept.
    const std::map<QString, QVariant> before = StoredRow();
    const QByteArray bytes = FileBytes();
    uitest::ScriptedModal modal;
    RecordingShellPort shell;
    // Five of the ten fields are changed. The reports switch is left alone on purpose: it was
    // stored as 1, and the check after OK shows what becomes of a switch the user did not touch.
    const auto change = [](frmColorSettings& d) {
        d.rdoDateSensitive->click();
        d.btnPastDueColor->setColor(0x00123456);
        d.btnArchivedColor->setColor(0x00654321);
        d.chkTree->setChecked(false);
        d.chkCalendar->setChecked(true);
    };
    const std::vector<std::pair<const char*, std::function<void(frmColorSettings&)>>> leaving = {
        {"Cancel", [](frmColorSettings& d) { d.btnCancel->click(); }},
        {"Escape", [](frmColorSettings& d) { Press(d, Qt::Key_Escape); }},
        {"close box", [](frmColorSettings& d) { d.close(); }},
    };
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        // The step is queued before Run, which runs the dialog modally and returns only once it is
        // left. The lambda takes its own copy of leave, because a structured binding is not
        // captured by reference in every compiler.
        modal.then([&, leave = leave](QDialog& d) {
            auto& dialog = static_cast<frmColorSettings&>(d);
            EXPECT_TRUE(dialog.chkReports->isChecked());
            change(dialog);
            leave(dialog);
            EXPECT_TRUE(dialog.pubWasCancelled);
        });
        EXPECT_FALSE(frmColorSettings::Run());
        // Comparing the whole file covers every table, not just the ten columns. The next line
        // checks that the routine in memory was left alone too.
        EXPECT_EQ(FileBytes(), bytes);
        EXPECT_EQ(routine.ColorPastDue, before.at(QStringLiteral("ColorPastDue")).toInt());
    }

    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmColorSettings&>(d);
        // F1 must open the help page without closing the dialog or disturbing the changes that
        // follow. The shell port records the page, which is checked after Run.
        Press(dialog, Qt::Key_F1);
        change(dialog);
        dialog.btnOK->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(frmColorSettings::Run());
    EXPECT_EQ(shell.fileNames(), QStringList{QStringLiteral("Vantrel_6_0_Color_Options.htm")});
    // Starting from the old row means only the differences are listed. A ticked switch is stored
    // as -1 and a cleared one as 0, so ColorReports goes from 1 to -1 though nobody clicked it: OK
    // writes each of the ten fields from its control.
    std::map<QString, QVariant> expected = before;
    expected[QStringLiteral("ColorStyle")] = 2;
    expected[QStringLiteral("ColorPastDue")] = 0x00123456;
    expected[QStringLiteral("ColorArchived")] = 0x00654321;
    expected[QStringLiteral("ColorSuccessTree")] = 0;
    expected[QStringLiteral("ColorReports")] = -1;
    expected[QStringLiteral("ColorCalendar")] = -1;
    const std::map<QString, QVariant> after = StoredRow();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [column, value] : after) {
        SCOPED_TRACE(column.toStdString());
        // The ten fields are compared as numbers, so the integer type the database hands back does
        // not matter. The others must be equal as they stand.
        if (TenFields().contains(column))
            EXPECT_EQ(value.toLongLong(), expected.at(column).toLongLong());
        else
            EXPECT_EQ(value, before.at(column));
    }
    EXPECT_EQ(routine.ColorStyle, 2);
    EXPECT_EQ(routine.ColorArchived, 0x00654321);
}

TEST_F(frmColorSettingsTest, ASaveRefusedByAnotherProcessKeepsTheDialogOpenAndMemoryAsTheFile)
{
    cRoutine& routine = cRoutine::instance();
    // This copies only the preferences part of the routine, as they were before the refused save,
    // to compare memory and file with later.
    const RoutinePreferences loaded = routine;
    ScriptedMessagePort messages;
    QProcess holder;
    // A second process takes hold of the routine file. The test goes on only after it has said
    // "ready"; otherwise the save below could slip in first and succeed.
    holder.start(QStringLiteral(VANTREL_DBHOLDER), {file});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    {
        frmColorSettings dialog;
        dialog.show();
        dialog.rdoDateSensitive->click();
        dialog.btnArchivedColor->setColor(0x00010203);
        dialog.btnOK->click();
        // The dialog was shown by hand rather than through Run, so its visibility tells whether OK
        // closed it. pubWasCancelled stays true until an OK has stored.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.pubWasCancelled);
        // The user's choice stays in the dialog for another try.
        EXPECT_EQ(dialog.btnArchivedColor->color(), 0x00010203);
    }
    // Closing its input lets the holder end. Waiting for that matters, because the file is read
    // again below and must be free by then.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_FALSE(messages.messages.empty());
    // The choices made in the dialog must not linger in the routine either, or a later save of
    // something else would carry them into the file.
    EXPECT_EQ(routine.ColorArchived, loaded.ColorArchived);
    EXPECT_EQ(routine.ColorStyle, loaded.ColorStyle);
    const std::map<QString, QVariant> stored = StoredRow();
    EXPECT_EQ(stored.at(QStringLiteral("ColorArchived")).toInt(), loaded.ColorArchived);
    EXPECT_EQ(stored.at(QStringLiteral("ColorStyle")).toInt(), loaded.ColorStyle);
}

} // namespace
