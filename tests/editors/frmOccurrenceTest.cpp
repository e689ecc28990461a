// The occurrence editor headless: a new exception occurrence from a
// predicted date, a stored one written back with what it does not show
// kept, the start-date rules, the length, the text check by kind, a
// refused store, help by kind and the ways out.

#include "EventEditorFixture.h"

#include "ui/ColorButton.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/NumericEdit.h"
#include "testsupport/ui/TypedDate.h"
#include "testsupport/TriggersRun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace editortest;

// Drives the real occurrence dialog against a database file and judges each outcome by reading the
// row back. The fixture makes one task event and one appointment event, and each test hangs its
// occurrences on these. Tests that go through Edit or AddFromRecurrence first queue a handler that
// works the dialog those calls open; the others build the dialog directly on a loaded record and
// click its buttons. After OK the row is loaded afresh, so a value left only in memory cannot
// pass. Messages and opened help files are caught by the fixture's recorders, which loops clear
// before each case that counts them.
class OccurrenceEditor : public EditorRoutine {
protected:
    // A recurring event with a stored occurrence on 4 February, every field
    // the editor does not show set to something of its own.
    void SetUp() override
    {
        // The base set-up has to run first, because the events are written into what it prepares.
        EditorRoutine::SetUp();
        task = AddWrittenEvent(ItemTypeCode::Task);
        appointment = AddWrittenEvent(ItemTypeCode::Appointment);
    }

    // Writes the row straight to the table, past the editor, and returns its id. The style is
    // chosen apart from the event, so a test can hang an occurrence of one kind on an event of
    // another. IsException is not among the columns set here; it reads back false until an editor
    // stores the row, and the tests use that as the sign of a write.
    int StoredOccurrence(int eventId, short style, QHash<QString, QVariant> more = {})
    {
        QHash<QString, QVariant> columns{
            {QStringLiteral("OccStyle"), style},
            {QStringLiteral("Event"), QStringLiteral("Swim")},
            {QStringLiteral("Status"), 3},
            {QStringLiteral("IsNextTaskOccurrence"), -1},
            {QStringLiteral("PerformanceTrack"), -1},
            {QStringLiteral("ContributionGoal"), 2.5},
            {QStringLiteral("ActualContribution"), 1.5},
            {QStringLiteral("ContributionMade"), -1},
            {QStringLiteral("ContributionQuestion"), QStringLiteral("Laps?")},
            {QStringLiteral("STime"), 37},
            {QStringLiteral("Duration"), 30},
            {QStringLiteral("PriorityId"), 2},
            {QStringLiteral("SDate"), d(2008, 2, 1)},
            {QStringLiteral("IsSDate"), 0},
            {QStringLiteral("CreateDate"), d(2008, 1, 2)},
        };
        // Insert replaces the value of a key already there, so the caller's columns win over the
        // defaults: passing Duration 70 gives a row with 70, not 30.
        for (auto it = more.begin(); it != more.end(); ++it)
            columns.insert(it.key(), it.value());
        return InsertOccurrence(eventId, d(2008, 2, 4), d(2008, 2, 4), columns);
    }

    int task = 0;
    int appointment = 0;
};

TEST_F(OccurrenceEditor, APredictedOccurrenceIsStoredAsAnActiveException)
{
    cOccurrence o;
    o.SetDefaults();
    o.FileName = file;
    o.EventId = appointment;
    o.OccStyle = ItemTypeCode::Appointment;
    // Both dates start on 6 February. The handler moves only the shown one to the 8th, which lets
    // the checks tell the moved date from the pattern date.
    o.ADate = o.OrigADate = d(2008, 2, 6);
    o.Contents = QStringLiteral("Choir");
    o.STime = 37;
    o.Duration = 90;
    o.IsException = true;
    // A status is set beforehand so that the check for Active below shows the add path replacing
    // it, whereas editing a stored row keeps its 3.
    o.Status = 3;
    // The handler is queued before AddFromRecurrence is called, since that call does not come back
    // until the dialog has been answered.
    dialogs.then<frmOccurrence>([](frmOccurrence& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Occurrence"));
        EXPECT_EQ(w.txtDurationHours->value(), QStringLiteral("1"));
        EXPECT_EQ(w.cboDuration->currentIndex(), 2) << "90 minutes is 1 hour and 30 minutes";
        EXPECT_FALSE(w.chkIsSDate->isVisible());
        EXPECT_FALSE(w.cboPriority->isVisible());
        // The blanks at both ends are there to be trimmed; the stored text is expected without
        // them.
        w.txtEvent->setPlainText(QStringLiteral("  Choir, moved  "));
        w.dtpADate->setDate(Days::ToDate(d(2008, 2, 8)));
        // The list counts in quarter hours, so place 3 is 45 minutes. With the 1 left in the hours
        // field the stored length is 60 + 45 = 105.
        w.cboDuration->setCurrentIndex(3);
        w.btnOK->click();
    });
    ASSERT_TRUE(o.AddFromRecurrence());
    // The new id is needed to load the row, so the test stops here if none was given.
    ASSERT_GT(o.Id, 0);
    const cOccurrence stored = LoadedOccurrence(o.Id);
    EXPECT_EQ(stored.Contents, QStringLiteral("Choir, moved"));
    EXPECT_EQ(stored.ADate, d(2008, 2, 8));
    EXPECT_EQ(stored.OrigADate, d(2008, 2, 6)) << "the pattern date stays";
    EXPECT_TRUE(stored.IsException);
    EXPECT_EQ(stored.Status, ItemStatus::Active);
    EXPECT_EQ(stored.Duration, 105);
    EXPECT_EQ(stored.STime, 37);
    EXPECT_EQ(stored.EventId, appointment);
}

TEST_F(OccurrenceEditor, AStoredOccurrenceKeepsWhatTheEditorDoesNotShow)
{
    const int id = StoredOccurrence(task, ItemTypeCode::Task);
    cOccurrence o = LoadedOccurrence(id);
    dialogs.then<frmOccurrence>([](frmOccurrence& w) {
        EXPECT_FALSE(w.cboTimes->isVisible());
        EXPECT_FALSE(w.txtDurationHours->isVisible());
        EXPECT_EQ(w.cboPriority->currentData().toInt(), 2);
        // The entry is looked up by its priority value, so the test does not depend on the order
        // of the list.
        w.cboPriority->setCurrentIndex(w.cboPriority->findData(4));
        w.btnColor->setColor(0x00445566);
        w.btnOK->click();
    });
    ASSERT_TRUE(o.Edit());
    const cOccurrence stored = LoadedOccurrence(id);
    // The row was inserted without this mark, so storing an edit is what makes the occurrence an
    // exception.
    EXPECT_TRUE(stored.IsException);
    EXPECT_EQ(stored.Status, 3);
    EXPECT_EQ(stored.OrigADate, d(2008, 2, 4));
    EXPECT_TRUE(stored.IsNextTaskOccurrence);
    EXPECT_TRUE(stored.PerformanceTrack);
    EXPECT_TRUE(stored.ContributionMade);
    EXPECT_FLOAT_EQ(stored.ContributionGoal, 2.5f);
    EXPECT_FLOAT_EQ(stored.ActualContribution, 1.5f);
    EXPECT_EQ(stored.ContributionQuestion, QStringLiteral("Laps?"));
    EXPECT_EQ(stored.CreateDate, d(2008, 1, 2));
    EXPECT_EQ(stored.PriorityId, 4);
    EXPECT_EQ(stored.ItemColor, 0x00445566);
    EXPECT_EQ(stored.Duration, 30) << "a task's length is neither checked nor written";
    EXPECT_EQ(stored.STime, 37);
}

TEST_F(OccurrenceEditor, TheStartDateNeverLiesAfterTheDateWhileTicked)
{
    // A stored start date after the date opens as the date.
    const int late = StoredOccurrence(task, ItemTypeCode::Task,
                                      {{QStringLiteral("IsSDate"), -1}, {QStringLiteral("SDate"), d(2008, 2, 9)}});
    {
        cOccurrence o = LoadedOccurrence(late);
        frmOccurrence w(o, EditorMode::Edit);
        EXPECT_TRUE(w.chkIsSDate->isChecked());
        EXPECT_TRUE(w.dtpSDate->isEnabled());
        EXPECT_EQ(w.dtpSDate->day(), d(2008, 2, 4));

        w.dtpADate->setDate(Days::ToDate(d(2008, 2, 2)));
        EXPECT_EQ(w.dtpSDate->day(), d(2008, 2, 2)) << "a date moved before the start date takes it along";
        w.dtpSDate->setDate(Days::ToDate(d(2008, 2, 12)));
        EXPECT_EQ(w.dtpADate->day(), d(2008, 2, 12)) << "a start date moved after the date takes it along";
        w.btnOK->click();
        const cOccurrence stored = LoadedOccurrence(late);
        EXPECT_EQ(stored.ADate, d(2008, 2, 12));
        EXPECT_EQ(stored.SDate, d(2008, 2, 12));
        EXPECT_TRUE(stored.IsSDate);
    }
    // Unticked, the dates are free and the stored start date stays.
    const int plain = StoredOccurrence(task, ItemTypeCode::Task);
    {
        cOccurrence o = LoadedOccurrence(plain);
        frmOccurrence w(o, EditorMode::Edit);
        EXPECT_FALSE(w.dtpSDate->isEnabled());
        // 25 January lies before the start date of 1 February. With the box unticked this moves
        // nothing; ticking it below pulls the start date back to the 25th.
        w.dtpADate->setDate(Days::ToDate(d(2008, 1, 25)));
        EXPECT_EQ(w.dtpSDate->day(), d(2008, 2, 1));
        w.chkIsSDate->setChecked(true);
        EXPECT_TRUE(w.dtpSDate->isEnabled());
        EXPECT_EQ(w.dtpSDate->day(), d(2008, 1, 25)) << "ticking applies the rule";
        // 20 January is before the date, so the rule has nothing to correct and the date stays on
        // the 25th. It also differs from the stored 1 February, which shows below that an unticked
        // start date is not written.
        w.dtpSDate->setDate(Days::ToDate(d(2008, 1, 20)));
        w.chkIsSDate->setChecked(false);
        EXPECT_FALSE(w.dtpSDate->isEnabled());
        EXPECT_EQ(w.dtpSDate->day(), d(2008, 1, 20)) << "unticking leaves the date alone";
        w.btnOK->click();
        const cOccurrence stored = LoadedOccurrence(plain);
        EXPECT_FALSE(stored.IsSDate);
        EXPECT_EQ(stored.SDate, d(2008, 2, 1)) << "the stored start date stays";
        EXPECT_EQ(stored.ADate, d(2008, 1, 25));
    }
}

TEST_F(OccurrenceEditor, TypedDatesAreStoredAndOneThatCannotBeReadIsRefusedWithTheEditorOpen)
{
    // The two member pointers pair the edit field with the record's date it fills, so the same
    // steps run for either date.
    struct Case {
        const char* name;
        DayDateEdit* frmOccurrence::*field;
        const char* caption;
        DayNumber cOccurrence::*date;
    };
    const Case cases[] = {
        {"the date", &frmOccurrence::dtpADate, "Date", &cOccurrence::ADate},
        {"the start date", &frmOccurrence::dtpSDate, "Start Date", &cOccurrence::SDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ticked, so that the start date field is enabled and its value is written.
        const int id = StoredOccurrence(task, ItemTypeCode::Task, {{QStringLiteral("IsSDate"), -1}});
        cOccurrence o = LoadedOccurrence(id);
        const DayNumber before = o.*c.date;
        frmOccurrence w(o, EditorMode::Edit);
        w.show();
        // 1 February: the start date the rules keep on or before the date.
        TypedDate::RefusedThenRead(messages, w, *w.btnOK, *(w.*c.field), QString::fromLatin1(c.caption),
                                   QStringLiteral("05 Jaz 2008"), QStringLiteral("01 Feb 2008"), [&] {
                                       EXPECT_TRUE(o.WasCancelled);
                                       EXPECT_EQ(LoadedOccurrence(id).*c.date, before);
                                   });
        EXPECT_EQ(LoadedOccurrence(id).*c.date, d(2008, 2, 1));
    }
}

TEST_F(OccurrenceEditor, OkChecksTheTextByKindAndALengthOfNothing)
{
    struct Case {
        const char* name;
        short style;
        const char* text;
        int storedLength;
        const char* hours;  // nullptr: the length untouched
        int place;
        const char* messageKey;  // nullptr: stored
        const char* focus;
        int length;              // as stored
    };
    // A length the two controls cannot express, such as 70 or 10 minutes, must survive OK when
    // neither is touched. Once they are set, their sum counts: 2 hours and place 0 give 120, 0
    // hours and place 1 give 15, and 0 with 0 is refused.
    const Case cases[] = {
        {"a blank task", ItemTypeCode::Task, "   ", 30, nullptr, 0, "frmEvent.VerifyNoTaskMsg", "txtEvent", 0},
        {"a blank appointment", ItemTypeCode::Appointment, " ", 30, nullptr, 0, "frmEvent.VerifyNoAppointmentMsg",
         "txtEvent", 0},
        {"a blank of another kind", 5, "", 30, nullptr, 0, "frmEvent.VerifyNoQuotaMsg", "txtEvent", 0},
        {"0 hours 0 minutes", ItemTypeCode::Appointment, "Choir", 30, "0", 0,
         "frmEvent.VerifyNoAppointmentDurationMsg", "cboDuration", 0},
        {"0 hours 15 minutes", ItemTypeCode::Appointment, "Choir", 30, "0", 1, nullptr, nullptr, 15},
        {"70 minutes unchanged", ItemTypeCode::Appointment, "Choir", 70, nullptr, 0, nullptr, nullptr, 70},
        {"10 minutes unchanged", ItemTypeCode::Appointment, "Choir", 10, nullptr, 0, nullptr, nullptr, 10},
        {"70 minutes, hours retyped", ItemTypeCode::Appointment, "Choir", 70, "2", 0, nullptr, nullptr, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the appointment event, so the message and the length check must follow
        // the occurrence's own style, not the event's kind.
        const int id = StoredOccurrence(appointment, c.style, {{QStringLiteral("Duration"), c.storedLength}});
        messages.clear();
        cOccurrence o = LoadedOccurrence(id);
        frmOccurrence w(o, EditorMode::Edit);
        // A widget that was never shown reports itself as not visible, so without this the
        // visibility checks after OK would mean nothing.
        w.show();
        w.txtEvent->setPlainText(QString::fromLatin1(c.text));
        if (c.hours) {
            w.txtDurationHours->setValue(QString::fromLatin1(c.hours));
            w.cboDuration->setCurrentIndex(c.place);
        }
        w.btnOK->click();
        if (!c.messageKey) {
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(LoadedOccurrence(id).Duration, c.length);
            EXPECT_TRUE(LoadedOccurrence(id).IsException);
            continue;
        }
        // Stops the test if there is no message, because the next line reads the last one.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, Words(c.messageKey));
        // A window without a focus widget gives an empty name, which fails the comparison instead
        // of dereferencing null.
        EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(o.WasCancelled);
        EXPECT_FALSE(LoadedOccurrence(id).IsException) << "nothing written";
    }
}

TEST_F(OccurrenceEditor, ARefusedStoreKeepsTheDialogOpen)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    // Inserted before the triggers exist, as RefuseInsert would turn this row away too.
    const int id = StoredOccurrence(task, ItemTypeCode::Task);
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("CREATE TRIGGER RefuseUpdate BEFORE UPDATE ON Occurrences "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db.execute(QStringLiteral("CREATE TRIGGER RefuseInsert BEFORE INSERT ON Occurrences "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    const int rows = Rows(QStringLiteral("Occurrences"));
    // Edit runs into the update trigger and Add into the insert trigger, so both ways of storing
    // are made to fail.
    for (EditorMode mode : {EditorMode::Edit, EditorMode::Add}) {
        SCOPED_TRACE(int(mode));
        cOccurrence o = LoadedOccurrence(id);
        // Without an id the loaded copy stands for an occurrence not stored yet.
        if (mode == EditorMode::Add)
            o.Id = 0;
        frmOccurrence w(o, mode);
        w.show();
        messages.clear();
        w.btnOK->click();
        EXPECT_EQ(messages.count(), 1) << "the failure is reported";
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(o.WasCancelled);
    }
    EXPECT_EQ(Rows(QStringLiteral("Occurrences")), rows);
}

TEST_F(OccurrenceEditor, HelpByKindAndTheWaysOut)
{
    struct Case {
        short style;
        const char* topic;
    };
    // Only the task style has a topic of its own; the appointment and style 5 share the other one.
    const Case cases[] = {
        {ItemTypeCode::Task, "Vantrel6/Edit_Task_Occurrence.htm"},
        {ItemTypeCode::Appointment, "Vantrel6/Edit_Appointment_Occurrence.htm"},
        {5, "Vantrel6/Edit_Appointment_Occurrence.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        shell.opened.clear();
        cOccurrence o = LoadedOccurrence(StoredOccurrence(task, c.style));
        frmOccurrence w(o, EditorMode::Edit);
        w.btnHelp->click();
        const QStringList expected{QStringLiteral(VANTREL_SOURCE_DIR "/data/help/") + QLatin1String(c.topic)};
        EXPECT_EQ(shell.files(), expected);
    }

    const int id = StoredOccurrence(task, ItemTypeCode::Task);
    const int rows = Rows(QStringLiteral("Occurrences"));
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        cOccurrence o = LoadedOccurrence(id);
        dialogs.then<frmOccurrence>([this, way](frmOccurrence& w) {
            // The text is changed before each way out, so there is something to lose and the final
            // check for "Swim" has meaning.
            w.txtEvent->setPlainText(QStringLiteral("Changed"));
            if (way == 0) {
                w.btnCancel->click();
            } else if (way == 1) {
                // The answer is queued before the key is sent, because sendEvent delivers the key
                // and runs its handling before it returns.
                messages.script({MsgAnswer::Yes});  // discard the changes
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&w, &escape);
            } else {
                w.close();
            }
        });
        EXPECT_FALSE(o.Edit());
        // The same record is then taken through the add path and closed at once, which must return
        // false and leave no new row.
        o.Id = 0;
        dialogs.then<frmOccurrence>([](frmOccurrence& w) { w.close(); });
        EXPECT_FALSE(o.AddFromRecurrence());
    }
    EXPECT_EQ(LoadedOccurrence(id).Contents, QStringLiteral("Swim"));
    EXPECT_EQ(Rows(QStringLiteral("Occurrences")), rows);

    // The text holds 255 characters at most.
    cOccurrence o = LoadedOccurrence(id);
    frmOccurrence w(o, EditorMode::Edit);
    // The text is set by code, not typed, so the limit must also hold for text that arrives in one
    // piece: 300 characters are cut to the maximum.
    w.txtEvent->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(w.txtEvent->toPlainText().size(), frmOccurrence::MaxTextLength);
}

} // namespace
