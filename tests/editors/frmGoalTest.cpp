// The goal editor on the screen, headless: what it shows of a goal, what OK
// stores and refuses, the date presets, the parent picker, and the editor
// behind cGoal::Add and cGoal::Edit.

#include "editors/frmGoal.h"

#include "editors/ui/AttachmentsFrame.h"
#include "ui/ColorButton.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/NumericEdit.h"
#include "items/GoalEditorPort.h"
#include "platform/ColorPickerPort.h"
#include "testsupport/ScriptedPorts.h"
#include "services/cTranslator.h"
#include "ui/ModalDialogPort.h"

#include "../items/GoalTestSupport.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ui/TypedDate.h"
#include "testsupport/TriggersRun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace {

using goaltest::d;
using Step = std::function<void(frmGoal&)>;

// Runs every goal editor shown modally through the next step, as a user
// would; a dialog left open is closed with its close box.
class ScriptedEditors : public ModalDialogPort {
public:
    // Replaces the modal loop: show() returns at once, the step acts on the window directly, and
    // the code that asked for the dialog gets its result as usual. A test therefore pushes its
    // step before the call that opens the editor.
    int Run(QDialog& dialog) override
    {
        // The reference cast throws std::bad_cast for another kind of dialog, so an unexpected
        // window cannot pass for a goal editor.
        auto& editor = dynamic_cast<frmGoal&>(dialog);
        titles.push_back(editor.windowTitle());
        dialog.show();
        // The index moves on before the step's body runs, so an editor opened from within a step
        // would take the following step. Push steps from the test body: growing the vector while
        // one of its functions runs could move that function.
        if (next < steps.size())
            steps[next++](editor);
        // A step that pressed OK has already hidden the dialog with its result set. Closing is
        // kept for a dialog still on the screen, where it counts as a rejection.
        if (dialog.isVisible())
            dialog.close();
        return dialog.result();
    }
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<QString> titles;
};

class ScriptedColorPicker : public ColorPickerPort {
public:
    bool Show() override
    {
        // Show returns just a bool, so the colour goes back through CurrentColor. A test sets
        // answer before it triggers the picker, because the copy is made at this moment.
        CurrentColor = answer;
        return true;
    }
    qint32 answer = 0;
};

// Expected texts are looked up by key in the translator, so the tests compare with the wording in
// use and need no copy of it.
QString words(const char* key)
{
    return cTranslator().GetTranslatedContents(QString::fromLatin1(key));
}

// Walks the whole tree, collapsed branches included, and compares the key kept in column 0 under
// Qt::UserRole + 1: "H0" for the root, "G" and the id for a goal. The null result is an answer
// too, used to show that a goal is not offered.
QTreeWidgetItem* node(frmGoal& w, const QString& key)
{
    for (QTreeWidgetItemIterator it(w.tvwParents); *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toString() == key)
            return *it;
    return nullptr;
}

void selectNode(frmGoal& w, const QString& key)
{
    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test goes
    // on with the selection it had before.
    QTreeWidgetItem* item = node(w, key);
    ASSERT_NE(item, nullptr) << key.toStdString();
    w.tvwParents->setCurrentItem(item);
}

// Looks the preset up by its code, not by its place in the list, so the order of the entries does
// not matter. A code that is not in the list gives -1 and fails here, before the selection is
// touched.
void choosePreset(frmGoal& w, short code)
{
    const int index = w.cboADatePreset->findData(int(code));
    ASSERT_GE(index, 0) << code;
    w.cboADatePreset->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so a handler
    // on that signal would not run without this line.
    emit w.cboADatePreset->activated(index);  // as the user's choice
}

// Each test starts with today pinned to 31 January 2008 and the real editor installed behind the
// goal's port. Tests reach the window either through cGoal::Add and cGoal::Edit, which pass
// through the scripted editors, or by building a frmGoal themselves when they need to look at it
// after OK.
class GoalEditor : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        // The last day of a long month brings out the month arithmetic: one month later has to
        // become 29 February, not a day that does not exist.
        ProgramState::current().TodayDate = d(2008, 1, 31);
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
        InstallGoalEditor();
    }
    // The port is installed for the whole process, so it is taken out again before the next test.
    void TearDown() override { GoalEditorPort::install(nullptr); }

    // A stored goal with its text written, so that OK's checks pass.
    int AddWrittenGoal(int parentId, DayNumber aDate)
    {
        const int id = AddGoal(parentId, aDate);
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET Goal = 'Written' WHERE Id = ?"), {id});
        return id;
    }

    // A goal filled with a value in every field the editor shows.
    cGoal FullGoal(int parentId)
    {
        // The defaults come first so that the values below replace them. The goal exists only in
        // memory with this, and the caller decides whether it is stored directly or typed into the
        // window.
        cGoal g;
        g.SetDefaults();
        g.FileName = file;
        g.ParentId = parentId;
        g.Title = QStringLiteral("Run a marathon");
        g.Goal = QStringLiteral("Finish the city marathon in under four hours");
        // The three colour bytes differ from each other, so a store that swapped red and blue
        // would not compare equal.
        g.ItemColor = 0x00336699;
        g.GoalSupport = 3;
        g.EventSupport = 4;
        g.Notice = 21;
        // With the custom preset the 5 October below stands on its own and is not worked out from
        // a creation date.
        g.ADatePreset = DatePreset::Custom;
        g.ADate = d(2008, 10, 5);
        g.PriorityId = 2;
        g.Reasons = QStringLiteral("Health");
        g.Benefits = QStringLiteral("Energy");
        g.Notes = QStringLiteral("Ask the club");
        g.Image = QStringLiteral("/pics/finish.png");
        g.Sound = QStringLiteral("/sounds/cheer.wav");
        g.Video = QStringLiteral("/videos/race.mp4");
        g.Link = QStringLiteral("https://example.org/marathon");
        g.ExpandInGoalTree = false;
        return g;
    }

    // Gives every field of the window the values of the goal.
    static void Fill(frmGoal& w, const cGoal& g)
    {
        // The blanks added around the title and after the text must not reach the file:
        // ExpectFields compares the stored values with the plain g.Title and g.Goal, so OK has to
        // trim both.
        w.txtTitle->setText(QStringLiteral("  ") + g.Title + QStringLiteral(" "));
        w.txtGoal->setPlainText(g.Goal + QStringLiteral("  "));
        w.btnColor->setColor(g.ItemColor);
        w.txtGoalSupport->setNumber(g.GoalSupport);
        w.txtEventSupport->setNumber(g.EventSupport);
        // The preset goes before the date because choosing one writes the date field. Setting the
        // date afterwards selects Custom again, so a caller that wants another preset stored has
        // to choose it once more after Fill.
        choosePreset(w, g.ADatePreset);
        w.dtpADate->setDate(Days::ToDate(g.ADate));
        w.txtNotice->setNumber(g.Notice);  // a notice is typed once the goal has a due date
        w.cboPriority->setCurrentIndex(w.cboPriority->findData(g.PriorityId));
        w.txtReasons->setPlainText(g.Reasons);
        w.txtBenefits->setPlainText(g.Benefits);
        w.txtNotes->setPlainText(g.Notes);
        w.fraAttachments->row(AttachmentKind::Image).box->setText(g.Image);
        w.fraAttachments->row(AttachmentKind::Sound).box->setText(g.Sound);
        w.fraAttachments->row(AttachmentKind::Video).box->setText(g.Video);
        w.fraAttachments->row(AttachmentKind::Link).box->setText(g.Link);
        w.chkExpand->setChecked(g.ExpandInGoalTree);
    }

    // Compares what the window can change, the parent included. Id, Status, ShowInReports,
    // ImportId and CreateDate are left out, so a test that cares about them checks them itself.
    static void ExpectFields(const cGoal& stored, const cGoal& expected)
    {
        EXPECT_EQ(stored.Title, expected.Title);
        EXPECT_EQ(stored.Goal, expected.Goal);
        EXPECT_EQ(stored.ItemColor, expected.ItemColor);
        EXPECT_EQ(stored.GoalSupport, expected.GoalSupport);
        EXPECT_EQ(stored.EventSupport, expected.EventSupport);
        EXPECT_EQ(stored.Notice, expected.Notice);
        EXPECT_EQ(stored.ADatePreset, expected.ADatePreset);
        EXPECT_EQ(stored.ADate, expected.ADate);
        EXPECT_EQ(stored.PriorityId, expected.PriorityId);
        EXPECT_EQ(stored.Reasons, expected.Reasons);
        EXPECT_EQ(stored.Benefits, expected.Benefits);
        EXPECT_EQ(stored.Notes, expected.Notes);
        EXPECT_EQ(stored.Image, expected.Image);
        EXPECT_EQ(stored.Sound, expected.Sound);
        EXPECT_EQ(stored.Video, expected.Video);
        EXPECT_EQ(stored.Link, expected.Link);
        EXPECT_EQ(stored.ExpandInGoalTree, expected.ExpandInGoalTree);
        EXPECT_EQ(stored.ParentId, expected.ParentId);
    }

    // Comparing the whole file shows that nothing at all was written, even in columns and tables
    // the tests do not read.
    QByteArray FileBytes()
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Declared before modal, which takes a reference to it: members are built in this order and
    // destroyed in reverse, so the override is gone before the object it points to.
    ScriptedEditors editors;
    ModalDialogPort::Override modal{editors};
    RecordingShellPort shell;
};

TEST_F(GoalEditor, AnObjectiveAndAGoalAddedThroughAddHoldEveryField)
{
    const cGoal objective = FullGoal(0);
    // The step runs inside Add below, while the objects it captures by reference are still alive.
    editors.steps.push_back([&](frmGoal& w) {
        EXPECT_EQ(w.selectedParentKey(), QStringLiteral("H0")) << "a new objective starts at the root";
        EXPECT_EQ(w.tabGoal->currentIndex(), int(frmGoal::TabProperties));
        Fill(w, objective);
        w.btnOK->click();
    });
    // This goal carries nothing but defaults and the file name, so every value ExpectFields finds
    // in the file must have come through the window.
    cGoal added;
    added.SetDefaults();
    added.FileName = file;
    ASSERT_TRUE(added.Add());
    ASSERT_GT(added.Id, 0);
    ExpectFields(Loaded(added.Id), objective);
    EXPECT_EQ(editors.titles.back(), cRoutine::instance().ObjectiveTerm);

    // The child's 29 February lies before the objective's 5 October, so the new goal is not due
    // later than its parent.
    cGoal goal = FullGoal(added.Id);
    goal.ADatePreset = DatePreset::OneMonth;
    goal.ADate = d(2008, 2, 29);  // one month from 31 January, a leap year
    editors.steps.push_back([&](frmGoal& w) {
        EXPECT_EQ(w.selectedParentKey(), QStringLiteral("G%1").arg(added.Id));
        Fill(w, goal);
        choosePreset(w, DatePreset::OneMonth);  // the date from the preset, after the date set by hand
        w.btnOK->click();
    });
    cGoal child;
    child.SetDefaults();
    child.FileName = file;
    child.ParentId = added.Id;
    ASSERT_TRUE(child.Add());
    ExpectFields(Loaded(child.Id), goal);
    EXPECT_EQ(editors.titles.back(), QStringLiteral("Aim"));
}

// A sample (the getting-started wizard's) opens a new objective with a
// title and a text of its own: the user types theirs over both, with Tab
// between them. A stored goal's text is kept for editing.
TEST_F(GoalEditor, TypingReplacesTheTextsASampleCameWithAndKeepsAStoredGoals)
{
    const QString title = QStringLiteral("Family");
    const QString text = QStringLiteral("My family is close and we spend time together.");
    // The same keys serve both runs. The outcome differs only by how the editor opens the text: a
    // sample's text gives way to the typing, a stored one stays.
    const auto typeTitleTabText = [](frmGoal& w) {
        w.activateWindow();
        // Qt gives the keyboard focus only to an active window. If this fails, only the lambda is
        // left; Run then closes the dialog and the Add or Edit that opened it returns false.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(QApplication::focusWidget(), w.txtTitle);
        // The keys go to whatever holds the focus, not to a named field, so the test also depends
        // on the title being focused first and on Tab leading to the text.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kin"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.txtGoal);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("We meet weekly."));
        w.btnOK->click();
    };

    editors.steps.push_back(typeTitleTabText);
    cGoal sample;
    sample.SetDefaults();
    sample.FileName = file;
    sample.Title = title;
    sample.Goal = text;
    ASSERT_TRUE(sample.Add());
    EXPECT_EQ(Loaded(sample.Id).Title, QStringLiteral("Kin"));
    EXPECT_EQ(Loaded(sample.Id).Goal, QStringLiteral("We meet weekly."));

    editors.steps.push_back(typeTitleTabText);
    {
        db::Database db = db::Database::open(file);
        // The first run stored "We meet weekly.", so the longer text is put back before the goal
        // is opened for editing.
        db.execute(QStringLiteral("UPDATE Goals SET Goal = ? WHERE Id = ?"), {text, sample.Id});
    }
    cGoal stored = Loaded(sample.Id);
    ASSERT_TRUE(stored.Edit());
    // The check holds wherever the typing lands at the start or the end of the old text, and fails
    // if the text was replaced or split.
    EXPECT_TRUE(Loaded(sample.Id).Goal.contains(text)) << "typing adds to a stored text";
}

TEST_F(GoalEditor, AnEditKeepsWhatItDidNotTouchCancelAndTheCloseBoxLeaveTheFile)
{
    // Stored without the editor, so the later comparison shows what the editor changed and not
    // what it filled in.
    cGoal stored = FullGoal(0);
    stored.AddToDatabase();
    ASSERT_GT(stored.Id, 0);
    {
        db::Database db = db::Database::open(file);
        // Fill has no field for these three columns. They get marked values so that an edit which
        // wrote defaults over them would show.
        db.execute(QStringLiteral("UPDATE Goals SET Status = 3, ShowInReports = 0, ImportId = 'X7' WHERE Id = ?"),
                   {stored.Id});
    }
    cGoal g = Loaded(stored.Id);
    editors.steps.push_back([](frmGoal& w) {
        w.txtNotes->setPlainText(QStringLiteral("Ask the club about pacing"));
        w.btnOK->click();
    });
    ASSERT_TRUE(g.Edit());
    cGoal expected = stored;
    expected.Notes = QStringLiteral("Ask the club about pacing");
    const cGoal after = Loaded(stored.Id);
    ExpectFields(after, expected);
    EXPECT_EQ(after.Status, 3);
    EXPECT_FALSE(after.ShowInReports);
    EXPECT_EQ(after.ImportId, QStringLiteral("X7"));
    EXPECT_EQ(after.CreateDate, stored.CreateDate);

    // Taken after the accepted edit, so the comparisons below cover only the dialogs that are left
    // without OK.
    const QByteArray before = FileBytes();
    struct Case {
        const char* name;
        Step leave;
    };
    // Escape asks about the changes and so needs an answer scripted; Cancel and the close box are
    // given none.
    const Case cases[] = {
        {"Cancel", [](frmGoal& w) { w.btnCancel->click(); }},
        {"the close box", [](frmGoal& w) { w.close(); }},
        {"Escape", [this](frmGoal& w) {
             messages.script({MsgAnswer::Yes});  // discard the changes
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &escape);
         }},
    };
    // Each way out is tried twice, once editing the stored goal and once adding a new one. The
    // step is pushed both times because each opened dialog uses up one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto change = [&c](frmGoal& w) {
            w.txtTitle->setText(QStringLiteral("Changed"));
            w.txtNotes->setPlainText(QStringLiteral("Changed"));
            c.leave(w);
            EXPECT_FALSE(w.isVisible());
        };
        editors.steps.push_back(change);
        cGoal edited = Loaded(stored.Id);
        EXPECT_FALSE(edited.Edit());
        editors.steps.push_back(change);
        cGoal fresh;
        fresh.SetDefaults();
        fresh.FileName = file;
        EXPECT_FALSE(fresh.Add());
        EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(GoalEditor, ChecksInOrderShowTheirMessageTabAndFocusAndStoreNothing)
{
    const int objective = AddWrittenGoal(0, d(2008, 12, 1));
    // Each case starts from a form that would be accepted and spoils one part of it through
    // entries, so the message, tab and focus can be traced to that one check.
    struct Case {
        const char* name;
        int parentId;
        Step entries;
        std::vector<MsgAnswer> answers;
        bool pressHelp;
        const char* messageKey;   // nullptr: the goal is stored
        int tab;
        const char* focus;
    };
    auto noTitle = [](frmGoal& w) { w.txtTitle->setText(QStringLiteral("   ")); };
    auto noText = [](frmGoal& w) { w.txtGoal->setPlainText(QStringLiteral(" \n ")); };
    // Zero in one field and nothing in the other: both have to count as no support for the
    // question to appear. Answered Yes, the goal is stored with a support of 0.
    auto noSupport = [](frmGoal& w) {
        w.txtGoalSupport->setValue(QStringLiteral("0"));
        w.txtEventSupport->setValue(QString());
    };
    // Clearing the selection leaves Qt's current item where it was, so the parent check has to go
    // by what is selected.
    auto noParent = [](frmGoal& w) { w.tvwParents->clearSelection(); };
    const Case cases[] = {
        {"blank title", objective, noTitle, {}, false, "frmGoal.VerifyNoTitleMsg", 1, "txtTitle"},
        {"blank text of an objective", 0, noText, {}, false, "frmGoal.VerifyNoObjectiveMsg", 1, "txtGoal"},
        {"blank text of a goal", objective, noText, {}, false, "frmGoal.VerifyNoGoalMsg", 1, "txtGoal"},
        {"no support, answered No", objective, noSupport, {MsgAnswer::No}, false, "frmGoal.VerifyNoSupportMsg", 1,
         "txtGoalSupport"},
        {"no support, Help then No", objective, noSupport, {MsgAnswer::No}, true, "frmGoal.VerifyNoSupportMsg", 1,
         "txtGoalSupport"},
        {"no support, answered Yes", objective, noSupport, {MsgAnswer::Yes}, false, nullptr, 0, nullptr},
        {"no parent node", objective, noParent, {}, false, "frmGoal.VerifyNoParentMsg", 0, "tvwParents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        shell.opened.clear();
        const int goalsBefore = Count(QStringLiteral("Goals"));
        cGoal g;
        g.SetDefaults();
        g.FileName = file;
        g.ParentId = c.parentId;
        // Built directly instead of through Add, so that the window is still there to be examined
        // after OK was refused.
        frmGoal w(g, EditorMode::Add);
        w.show();
        w.txtTitle->setText(QStringLiteral("Title"));
        w.txtGoal->setPlainText(QStringLiteral("Text"));
        // The Reasons page is none of the pages expected below, so the tab found after OK must
        // have been chosen by the check itself.
        w.tabGoal->setCurrentIndex(frmGoal::TabReasons);
        c.entries(w);
        // Help is scripted ahead of the answer: the box opens the help page, stays up, and then
        // gets its No. It still counts as one message.
        if (c.pressHelp)
            messages.scriptHelp();
        for (MsgAnswer a : c.answers)
            messages.script({a});
        w.btnOK->click();

        // An accepted goal closes the window and adds exactly one row; the checks after this block
        // are for refusals and would fail here.
        if (!c.messageKey) {
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(Count(QStringLiteral("Goals")), goalsBefore + 1);
            EXPECT_EQ(Loaded(g.Id).GoalSupport, 0);
            continue;
        }
        // An ASSERT, because last() below needs a message to look at.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, words(c.messageKey));
        EXPECT_EQ(w.tabGoal->currentIndex(), c.tab);
        // The window is asked for its own focus widget, which Qt keeps even when the window is not
        // active, so no activation is needed here.
        EXPECT_EQ(w.focusWidget()->objectName().isEmpty() ? QString() : w.focusWidget()->objectName(),
                  QString::fromLatin1(c.focus));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(g.WasCancelled);
        EXPECT_EQ(Count(QStringLiteral("Goals")), goalsBefore);
        if (QString::fromLatin1(c.messageKey) == QLatin1String("frmGoal.VerifyNoSupportMsg")) {
            EXPECT_TRUE(messages.last().help);
            const QStringList help =
                c.pressHelp ? QStringList{QStringLiteral(VANTREL_SOURCE_DIR "/data/help/Vantrel6/What_is_a_Goal.htm")}
                            : QStringList{};
            EXPECT_EQ(shell.files(), help);
        }
    }
}

} // namespace

namespace {

TEST_F(GoalEditor, PresetsSetTheDateFromTheGoalsTableAndAHandDateSelectsCustom)
{
    // A goal created on 31 January 2008, edited on 10 March 2008.
    cGoal old = FullGoal(0);
    // One week from the creation on 31 January gives 7 February, so the preset and the date stored
    // here agree.
    old.ADatePreset = DatePreset::OneWeek;
    old.ADate = d(2008, 2, 7);
    old.AddToDatabase();  // created today, 31 January
    ASSERT_GT(old.Id, 0);
    // Pinned only after the goal was stored, so its creation date stays 31 January while today
    // becomes 10 March. The two dates tell presets counted from the creation apart from those
    // counted from today.
    PinnedToday later(d(2008, 3, 10));

    struct Case {
        const char* name;
        short preset;
        DayNumber shown;  // what the date field shows after the choice
    };
    // Four of the presets count from the creation date, even where the result has passed: the end
    // of the month is 31 January and one month is 29 February. Today alone follows the current
    // date and gives 10 March.
    const Case cases[] = {
        {"End of Month from 31 January", DatePreset::EndOfMonth, d(2008, 1, 31)},
        {"1 month from 31 January", DatePreset::OneMonth, d(2008, 2, 29)},
        {"End of Year of the creation year", DatePreset::EndOfYear, d(2008, 12, 31)},
        {"Today while editing an old goal", DatePreset::Today, d(2008, 3, 10)},
        {"1 year", DatePreset::OneYear, d(2009, 1, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            db::Database db = db::Database::open(file);
            // The previous round stored its own preset and date, so the row is set back to one
            // week and 7 February before each case.
            db.execute(QStringLiteral("UPDATE Goals SET ADatePreset = 3, ADate = ? WHERE Id = ?"),
                       {d(2008, 2, 7), old.Id});
        }
        cGoal g = Loaded(old.Id);
        frmGoal w(g, EditorMode::Edit);
        EXPECT_EQ(w.cboADatePreset->currentData().toInt(), DatePreset::OneWeek) << "loading selects the stored preset";
        EXPECT_EQ(w.dtpADate->day(), d(2008, 2, 7)) << "and shows the stored date, though it has passed";
        choosePreset(w, c.preset);
        EXPECT_EQ(w.dtpADate->day(), c.shown);
        EXPECT_EQ(w.cboADatePreset->currentData().toInt(), c.preset) << "the preset's date is not a date by hand";
        // The preset table is the goal's own.
        cGoal same = g;
        // The goal works out the date on a copy, so the window's date is compared with
        // SetADateFromPreset without disturbing the goal being edited.
        same.ADatePreset = c.preset;
        same.SetADateFromPreset();
        EXPECT_EQ(same.ADate, c.shown);
        w.btnOK->click();
        EXPECT_EQ(GoalDate(old.Id), c.shown);
        EXPECT_EQ(Loaded(old.Id).ADatePreset, c.preset);
    }

    // None stores today and no notice, whatever the fields show.
    cGoal g = Loaded(old.Id);
    frmGoal none(g, EditorMode::Edit);
    choosePreset(none, DatePreset::None);
    // Entered after the preset was chosen, so it is the store that has to drop the 30, not the
    // choice of the preset.
    none.txtNotice->setValue(QStringLiteral("30"));
    none.btnOK->click();
    EXPECT_EQ(GoalDate(old.Id), d(2008, 3, 10));
    EXPECT_EQ(Loaded(old.Id).Notice, 0);

    // A date changed by hand selects the custom date; code changes do not.
    cGoal h = Loaded(old.Id);
    frmGoal hand(h, EditorMode::Edit);
    EXPECT_EQ(hand.cboADatePreset->currentData().toInt(), DatePreset::None) << "loading ran no handler";
    // Outside loading and preset choices a change of the date field counts as made by hand. The
    // stored date was 10 March, so 1 June is a real change.
    hand.dtpADate->setDate(Days::ToDate(d(2008, 6, 1)));
    EXPECT_EQ(hand.cboADatePreset->currentData().toInt(), DatePreset::Custom);
    hand.btnOK->click();
    EXPECT_EQ(GoalDate(old.Id), d(2008, 6, 1));
    EXPECT_EQ(Loaded(old.Id).ADatePreset, DatePreset::Custom);
}

TEST_F(GoalEditor, APastDueGoalKeepsItsDateAndARefusedStoreKeepsTheDialogOpen)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    const int id = AddWrittenGoal(0, d(2007, 11, 3));  // due before today
    cGoal g = Loaded(id);
    frmGoal w(g, EditorMode::Edit);
    EXPECT_EQ(w.dtpADate->day(), d(2007, 11, 3));
    w.txtNotes->setPlainText(QStringLiteral("Still on it"));
    w.btnOK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(GoalDate(id), d(2007, 11, 3));
    EXPECT_EQ(Loaded(id).Notes, QStringLiteral("Still on it"));

    // The file refuses every change of Goals: the store fails in either mode.
    {
        db::Database db = db::Database::open(file);
        // Edit updates a row and Add inserts one, so each mode needs its own trigger. RAISE(ABORT)
        // makes the statement fail before the row changes, and the triggers stay, so the rest of
        // the test can only read Goals.
        db.execute(QStringLiteral("CREATE TRIGGER RefuseUpdate BEFORE UPDATE ON Goals "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db.execute(QStringLiteral("CREATE TRIGGER RefuseInsert BEFORE INSERT ON Goals "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    const int goals = Count(QStringLiteral("Goals"));
    for (EditorMode mode : {EditorMode::Edit, EditorMode::Add}) {
        SCOPED_TRACE(int(mode));
        cGoal h = Loaded(id);
        // Without its id the loaded copy stands for a goal that has not been stored yet, with all
        // entries valid.
        if (mode == EditorMode::Add)
            h.Id = 0;
        frmGoal refused(h, mode);
        refused.show();
        refused.txtGoal->setPlainText(QStringLiteral("A new text"));
        // Cleared right before OK, so the one message counted below comes from the failed store.
        messages.clear();
        refused.btnOK->click();
        EXPECT_EQ(messages.count(), 1) << "the goal's own error box";
        EXPECT_TRUE(refused.isVisible()) << "the dialog stays open with the user's entries";
        EXPECT_TRUE(h.WasCancelled);
        EXPECT_EQ(refused.txtGoal->toPlainText(), QStringLiteral("A new text"));
    }
    EXPECT_EQ(Count(QStringLiteral("Goals")), goals);
}

TEST_F(GoalEditor, ATypedDueDateIsStoredAndOneThatCannotBeReadIsRefusedWithTheEditorOpen)
{
    const int id = AddWrittenGoal(0, d(2008, 2, 7));
    cGoal g = Loaded(id);
    frmGoal w(g, EditorMode::Edit);
    w.show();
    // Starts on another page than the date's, so that finding tab 1 after the refusal proves the
    // editor brought the field into view.
    w.tabGoal->setCurrentIndex(frmGoal::TabParent);
    // "Jaz" is no month, so the first text is refused, and the callback looks at that state:
    // nothing stored, 7 February still in the file. The second text reads as 5 March and is what
    // the checks below find.
    TypedDate::RefusedThenRead(messages, w, *w.btnOK, *w.dtpADate, QStringLiteral("Due Date"),
                               QStringLiteral("05 Jaz 2008"), QStringLiteral("05 Mar 2008"), [&] {
                                   EXPECT_EQ(w.tabGoal->currentIndex(), 1) << "the field is shown on its tab";
                                   EXPECT_TRUE(g.WasCancelled);
                                   EXPECT_EQ(GoalDate(id), d(2008, 2, 7));
                               });
    EXPECT_EQ(GoalDate(id), d(2008, 3, 5));
    EXPECT_EQ(Loaded(id).ADatePreset, DatePreset::Custom) << "a typed date is a date by hand";
}

TEST_F(GoalEditor, TheParentTreeAndTheParentRules)
{
    // A chain of objective, goal and sub-goal with dates that never run past the parent's (31
    // December, 30 June, 1 June), and a second objective apart from it. Moving the goal back under
    // the first objective thus raises no question about dates.
    const int objective = AddWrittenGoal(0, d(2008, 12, 31));
    const int goal = AddWrittenGoal(objective, d(2008, 6, 30));
    const int below = AddWrittenGoal(goal, d(2008, 6, 1));
    const int other = AddWrittenGoal(0, d(2008, 3, 1));

    {
        cGoal g = Loaded(goal);
        frmGoal w(g, EditorMode::Edit);
        EXPECT_NE(node(w, QStringLiteral("G%1").arg(objective)), nullptr);
        // A parent picked from the goal's own branch would close a circle, so neither the goal nor
        // anything below it may have a node.
        EXPECT_EQ(node(w, QStringLiteral("G%1").arg(goal)), nullptr) << "the edited goal is not offered";
        EXPECT_EQ(node(w, QStringLiteral("G%1").arg(below)), nullptr) << "nor its branch";
        EXPECT_EQ(w.lblWriteGoal->text(), words("frmGoal.lblWriteGoalMaj"));
        // The label follows the selection at once, before OK, because the same window writes an
        // objective or a goal depending on the chosen parent.
        selectNode(w, QStringLiteral("H0"));
        EXPECT_EQ(w.lblWriteGoal->text(), words("frmGoal.lblWriteGoalObj"));
        w.btnOK->click();
        EXPECT_EQ(Loaded(goal).ParentId, 0) << "the root makes an objective";
    }
    {
        // Loaded afresh after the goal became an objective, so this block checks the way back
        // through the file.
        cGoal g = Loaded(goal);
        frmGoal w(g, EditorMode::Edit);
        selectNode(w, QStringLiteral("G%1").arg(objective));
        EXPECT_EQ(w.lblWriteGoal->text(), words("frmGoal.lblWriteGoalMaj"));
        w.btnOK->click();
        EXPECT_EQ(Loaded(goal).ParentId, objective) << "a goal node makes a goal";
    }

    // Refused: an active goal under a parent that is not active.
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET Status = 3 WHERE Id = ?"), {other});
    }
    {
        messages.clear();
        cGoal g = Loaded(goal);
        frmGoal w(g, EditorMode::Edit);
        w.show();
        selectNode(w, QStringLiteral("G%1").arg(other));
        w.btnOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.tabGoal->currentIndex(), int(frmGoal::TabParent));
        EXPECT_EQ(w.focusWidget(), w.tvwParents);
        EXPECT_EQ(Loaded(goal).ParentId, objective) << "nothing stored";
        EXPECT_EQ(messages.count(), 1) << "only the parent rules' own message";
        EXPECT_TRUE(g.WasCancelled);
    }

    // A goal due 30 June (with a child due 20 June) moved under a parent due
    // 1 March: the rules ask; Yes carries the goal's date up (3), No takes
    // the parent's date and carries it down the branch (2).
    struct Case {
        const char* name;
        MsgAnswer answer;
        DayNumber goalDate, childDate, parentDate;
    };
    const Case cases[] = {
        {"Yes extends the dates above", MsgAnswer::Yes, d(2008, 6, 30), d(2008, 6, 20), d(2008, 6, 30)},
        {"No shortens the dates below", MsgAnswer::No, d(2008, 3, 1), d(2008, 3, 1), d(2008, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds its own branch, because the answer rewrites stored dates: after Yes
        // the parent is due 30 June, after No the goal and its child are due 1 March.
        const int moving = AddWrittenGoal(objective, d(2008, 6, 30));
        const int child = AddWrittenGoal(moving, d(2008, 6, 20));
        const int parent = AddWrittenGoal(0, d(2008, 3, 1));
        messages.clear();
        messages.script({c.answer});
        cGoal g = Loaded(moving);
        frmGoal w(g, EditorMode::Edit);
        selectNode(w, QStringLiteral("G%1").arg(parent));
        w.btnOK->click();
        EXPECT_EQ(messages.count(), 1);
        EXPECT_FALSE(g.WasCancelled);
        EXPECT_EQ(Loaded(moving).ParentId, parent);
        EXPECT_EQ(GoalDate(moving), c.goalDate);
        EXPECT_EQ(GoalDate(child), c.childDate);
        EXPECT_EQ(GoalDate(parent), c.parentDate);
        // The former parent keeps its date under either answer; only the goal's own branch and the
        // new parent are adjusted.
        EXPECT_EQ(GoalDate(objective), d(2008, 12, 31));
    }
}

TEST_F(GoalEditor, ViewSelectedParentOpensASecondEditorTheRootBeeps)
{
    const int objective = AddWrittenGoal(0, d(2008, 12, 31));
    const int goal = AddWrittenGoal(objective, d(2008, 6, 30));
    cGoal g = Loaded(goal);
    frmGoal w(g, EditorMode::Edit);

    editors.steps.push_back([&](frmGoal& second) {
        EXPECT_EQ(second.pubGoal->Id, objective);
        EXPECT_EQ(second.pubMode, EditorMode::Edit);
        second.txtNotes->setPlainText(QStringLiteral("Seen from below"));
        second.btnOK->click();
    });
    w.btnViewParent->click();
    // The first editor was built directly and did not pass through Run, so the single title
    // belongs to the parent's editor.
    EXPECT_EQ(editors.titles.size(), 1u);
    EXPECT_EQ(Loaded(objective).Notes, QStringLiteral("Seen from below"));
    EXPECT_TRUE(g.WasCancelled) << "the first editor is still open";

    selectNode(w, QStringLiteral("H0"));
    // The counter runs on through the test, so the beep is measured as a difference. The root
    // stands for no goal, and the unchanged number of titles shows that no editor opened.
    const int beeps = feedback.beeps;
    w.btnViewParent->click();
    EXPECT_EQ(feedback.beeps, beeps + 1);
    EXPECT_EQ(editors.titles.size(), 1u);
}

TEST_F(GoalEditor, AColourPickedThroughThePickerIsStoredAsBgr)
{
    ScriptedColorPicker picker;
    ColorPickerPort::Override installed(picker);
    const int id = AddWrittenGoal(0, d(2008, 12, 31));
    cGoal g = Loaded(id);
    frmGoal w(g, EditorMode::Edit);
    // All three bytes differ, so a store that swapped red and blue would leave 0x004488CC in the
    // column.
    picker.answer = 0x00CC8844;
    w.btnColor->otherColorAction()->trigger();
    w.btnOK->click();
    // Read straight from the column and not through cGoal, so a conversion on loading could not
    // hide a wrong byte order.
    EXPECT_EQ(Column(QStringLiteral("Goals"), id, QStringLiteral("ItemColor")).toInt(), 0x00CC8844);
}

} // namespace

// Escape asks before it throws away what the user changed, and only then;
// No (the default) keeps the editor open with the changes. The real key
// goes to the field the user is in.
TEST_F(GoalEditor, EscapeAsksBeforeDiscardingChangesAndOnlyThen)
{
    const int id = AddWrittenGoal(0, d(2008, 6, 1));
    const QByteArray before = FileBytes();
    struct Case {
        const char* name;
        Step change;
        bool asks;
    };
    // The letter typed and taken back shows that the contents are compared, not whether a field
    // was ever touched. The priority case steps to the next entry and wraps at the end of the
    // list, so with two or more entries the choice always changes.
    const Case cases[] = {
        {"nothing changed", [](frmGoal&) {}, false},
        {"a letter typed and taken back",
         [](frmGoal& w) {
             // Without End the x would replace the whole selected title and Backspace would leave
             // it empty, which is a real change.
             QTest::keyClick(w.txtTitle, Qt::Key_End);  // the opened title is selected
             QTest::keyClicks(w.txtTitle, QStringLiteral("x"));
             QTest::keyClick(w.txtTitle, Qt::Key_Backspace);
         },
         false},
        {"a title typed", [](frmGoal& w) { QTest::keyClicks(w.txtTitle, QStringLiteral(" now")); }, true},
        {"a note", [](frmGoal& w) { w.txtNotes->setPlainText(QStringLiteral("Ask the club")); }, true},
        {"a colour", [](frmGoal& w) { w.btnColor->setColor(0x000000FF); }, true},
        {"a tick", [](frmGoal& w) { w.chkExpand->toggle(); }, true},
        {"a priority", [](frmGoal& w) { w.cboPriority->setCurrentIndex((w.cboPriority->currentIndex() + 1) % w.cboPriority->count()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGoal g = Loaded(id);
        frmGoal w(g, EditorMode::Edit);
        w.show();
        c.change(w);
        // Messages pile up over the cases, so a question is recognised by the count growing. With
        // no answer scripted, the first Escape gets the default.
        const int asked = messages.count();
        QTest::keyClick(w.txtTitle, Qt::Key_Escape);
        EXPECT_EQ(messages.count() > asked, c.asks);
        EXPECT_EQ(w.isVisible(), c.asks) << "No, the default, keeps the user editing";
        if (c.asks) {
            EXPECT_TRUE(messages.last().question);
            EXPECT_EQ(messages.last().defaultAnswer, MsgAnswer::No);
            // The second Escape is answered Yes, which shows that the refused one left the editor
            // able to close and the changes still counted as unsaved.
            messages.script({MsgAnswer::Yes});
            QTest::keyClick(w.txtTitle, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
        }
        EXPECT_TRUE(g.WasCancelled);
    }
    EXPECT_EQ(FileBytes(), before);
}

// Tab runs down the properties page as it is laid out, from the title
// through the text and the dates to the numbers; the colour button beside
// the title comes last.
TEST_F(GoalEditor, TabFollowsThePropertiesPageWithTheColourLast)
{
    cGoal g = Loaded(AddWrittenGoal(0, d(2008, 6, 1)));
    frmGoal w(g, EditorMode::Edit);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.tabGoal->setCurrentIndex(frmGoal::TabProperties);
    w.txtTitle->setFocus();

    std::vector<QWidget*> expected = {w.txtTitle, w.txtGoal};
    // A hidden button takes no Tab focus, so it belongs in the expected order only where the page
    // shows it.
    if (w.btnSpellCheckGoal->isVisibleTo(&w))
        expected.push_back(w.btnSpellCheckGoal);
    for (QWidget* field : std::initializer_list<QWidget*>{w.cboADatePreset, w.dtpADate, w.cboPriority, w.txtNotice,
                                                          w.txtGoalSupport, w.txtEventSupport, w.btnColor})
        expected.push_back(field);
    // The field that holds the focus, as one of the page's controls (a
    // date field's inner text box stands for the date field).
    const auto focused = [&expected]() -> QWidget* {
        // Climbs from the focused widget to the first ancestor in the list. Something outside the
        // list is returned as it is, so a stray stop turns up in the names and fails the
        // comparison instead of being skipped.
        for (QWidget* at = QApplication::focusWidget(); at; at = at->parentWidget())
            if (std::find(expected.begin(), expected.end(), at) != expected.end())
                return at;
        return QApplication::focusWidget();
    };
    // A date field takes a Tab per section of its own before it passes the
    // focus on: each control counts once in the order reached.
    std::vector<QWidget*> reached = {focused()};
    // Stops when as many stops were reached as expected; the limit of 40 presses ends the loop if
    // the focus gets stuck in one control.
    for (int presses = 0; reached.size() < expected.size() && presses < 40; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Compared only with the last stop, so going back to an earlier control is recorded again
        // and shows as a wrong order.
        if (focused() != reached.back())
            reached.push_back(focused());
    }
    std::vector<QString> names, expectedNames;
    // Names and classes are compared in place of pointers, so a failure prints an order that can
    // be read. A stop without a focused widget becomes an empty name.
    for (QWidget* at : reached)
        names.push_back(at ? at->objectName() + QLatin1Char(' ') + QLatin1String(at->metaObject()->className()) : QString());
    for (QWidget* at : expected)
        expectedNames.push_back(at->objectName() + QLatin1Char(' ') + QLatin1String(at->metaObject()->className()));
    EXPECT_EQ(names, expectedNames);
}
