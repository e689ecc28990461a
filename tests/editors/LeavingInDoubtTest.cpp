// The task editor and the appointment editor left after an OK the user was
// told "Perhaps Not Saved" of: the routine's disk gone from each sync of
// that OK (the kill-point library, in a child process: this test program
// run again on its own disabled child test), the calendar open behind the
// editor. Escape while the disk is still gone keeps the editor open and
// says why, claiming nothing; once the disk is back, Escape finds the OK
// out first. Stored: no "not saved yet" of it, the user told it was saved,
// and the calendar shows it once, so nothing is entered again and the
// routine holds it once. Not stored: Escape asks about the changes as
// ever.

#include "calendar/CalendarStartUpFixture.h"

#include "calendar/ui/DayView.h"
#include "calendar/ui/TaskListView.h"
#include "editors/frmEvent.h"
#include "items/cEvent.h"
#include "schema/ItemTypes.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QString kTyped = QStringLiteral("Water plants");
// Which editor the child runs: "task" or "appointment".
const char* const kEditor = "VANTREL_TEST_LEAVING_EDITOR";

QString Words(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

class LeavingInDoubt : public calendartest::CalendarStartUp {
protected:
    // How many times the calendar shows the typed text: in the task list
    // for a task, in the day view for an appointment.
    int Shown(bool task) const
    {
        int shown = 0;
        if (task) {
            const TaskListView& list = *calendar->ctTaskView;
            for (int row = 0; row < list.RowCount(); ++row)
                for (int column = 0; column < list.ColumnCount(); ++column)
                    shown += list.CellText(row, column) == kTyped ? 1 : 0;
        } else {
            for (const TimeGridItem& item : calendar->ctDayView->Grid().Items())
                shown += item.Text.contains(kTyped) ? 1 : 0;
        }
        return shown;
    }

    // The boxes shown from `from` on, a line each: "box<TAB>title<TAB>text".
    void SayBoxes(int from) const
    {
        for (int i = from; i < messages.count(); ++i)
            std::printf("box\t%s\t%s\n", qPrintable(messages.messages[size_t(i)].title),
                        qPrintable(QString(messages.messages[size_t(i)].prompt).replace(QLatin1Char('\n'), u' ')));
    }
};

// The child: the calendar on the routine; the editor of a new task or
// appointment over it, the text typed, OK with the disk failing; where the
// editor stays open, Escape while the disk is still gone, then Escape once
// it is back, and Cancel where that left the editor open. Says what it saw,
// a line each.
TEST_F(LeavingInDoubt, DISABLED_Child)
{
    const bool task = qgetenv(kEditor) == "task";
    PinnedToday today{Days::Make(2026, 12, 17)};
    ASSERT_NO_FATAL_FAILURE(startOnCalendar(1));
    // The strings lie beside the program, not on the routine's disk: held
    // open before that disk fails.
    Words("UserAction.MayBeStoredTitle");

    cEvent event;
    event.SetDefaults();
    event.FileName = plan;
    event.EventStyle = task ? ItemTypeCode::Task : ItemTypeCode::Appointment;
    frmEvent editor(event, EditorMode::Add);
    editor.show();
    QApplication::processEvents();
    editor.txtEvent->setPlainText(kTyped);

    int from = messages.count();
    KillPoint::Arm();
    editor.btnOK->click();
    const bool open = editor.isVisible();
    if (open) {
        std::printf("open\n");
        SayBoxes(from);
        from = messages.count();
        QTest::keyClick(editor.txtEvent, Qt::Key_Escape);
        std::printf("gone: %s\n", editor.isVisible() ? "open" : "closed");
        SayBoxes(from);
    }
    KillPoint::Disarm();
    if (!open) {
        std::printf("accepted\n");
    } else if (editor.isVisible()) {
        from = messages.count();
        QTest::keyClick(editor.txtEvent, Qt::Key_Escape);
        QApplication::processEvents();
        std::printf("back: %s\n", editor.isVisible() ? "open" : "closed");
        SayBoxes(from);
        std::printf("shown %d\n", Shown(task));
        if (editor.isVisible())
            editor.btnCancel->click();
    }
    std::fflush(stdout);
    closeEverything();
    std::printf("stored %d\n", storedWithText(kTyped));
}

TEST_F(LeavingInDoubt, EscapeFindsTheOkOutFirstAndNeverCallsAStoredItemUnsaved)
{
    const QString perhaps = Words("UserAction.MayBeStoredTitle");
    const QString discard = Words("UnsavedChangesGuard.DiscardMsg").section(QLatin1Char('\n'), 0, 0);
    const QString savedAfterAll = Words("UnsavedChangesGuard.StoredTitle");
    const QString stillUnknown = Words("UnsavedChangesGuard.PerhapsTitle");
    for (const char* editor : {"task", "appointment"}) {
        SCOPED_TRACE(editor);
        qputenv(kEditor, editor);
        KillPoint::Runner child(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--gtest_filter=LeavingInDoubt.DISABLED_Child"),
                                 QStringLiteral("--gtest_also_run_disabled_tests")});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        int foundStored = 0;
        int foundNotStored = 0;
        KillPoint::DiskGoneFromEachSync(child, calls, [] {}, [&](const KillPoint::Outcome& outcome) {
            const QString said = outcome.output;
            const std::string told = said.toStdString();
            ASSERT_EQ(outcome.exitCode, 0) << told;
            if (said.contains(QStringLiteral("\naccepted\n"))) {
                EXPECT_TRUE(said.contains(QStringLiteral("stored 1\n"))) << told;
                return;
            }
            ASSERT_TRUE(said.contains(QStringLiteral("\nopen\n"))) << told;
            if (!said.contains(QStringLiteral("\t") + perhaps + QLatin1Char('\t')))
                return;  // told plainly that nothing was stored
            // While the disk is gone the editor stays, and says why; it
            // neither claims the item nor calls it unsaved.
            const QString gone = said.section(QStringLiteral("gone: "), 1).section(QStringLiteral("back: "), 0, 0);
            EXPECT_TRUE(gone.startsWith(QStringLiteral("open\n"))) << told;
            EXPECT_TRUE(gone.contains(QStringLiteral("\t") + stillUnknown + QLatin1Char('\t'))) << told;
            EXPECT_FALSE(gone.contains(discard)) << told;
            EXPECT_FALSE(gone.contains(savedAfterAll)) << told;

            const QString back = said.section(QStringLiteral("back: "), 1);
            if (said.contains(QStringLiteral("stored 1\n"))) {
                ++foundStored;
                EXPECT_TRUE(back.startsWith(QStringLiteral("closed\n"))) << told;
                EXPECT_FALSE(back.contains(discard)) << told;
                EXPECT_TRUE(back.contains(QStringLiteral("\t") + savedAfterAll + QLatin1Char('\t'))) << told;
                EXPECT_TRUE(back.contains(QStringLiteral("\nshown 1\n"))) << told;
            } else {
                ++foundNotStored;
                EXPECT_TRUE(said.contains(QStringLiteral("stored 0\n"))) << told;
                EXPECT_TRUE(back.startsWith(QStringLiteral("open\n"))) << told;
                EXPECT_TRUE(back.contains(discard)) << told;
                EXPECT_FALSE(back.contains(savedAfterAll)) << told;
                EXPECT_TRUE(back.contains(QStringLiteral("\nshown 0\n"))) << told;
            }
        });
        // The disk went after the routine kept the OK, and before.
        EXPECT_GT(foundStored, 0);
        EXPECT_GT(foundNotStored, 0);
    }
    qunsetenv(kEditor);
}

} // namespace
