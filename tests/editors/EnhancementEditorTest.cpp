// The creed and stimulant editor and the question editor, headless, behind
// cEnhancement::Add and cEnhancement::Edit: what OK stores and refuses, the
// question's parent, the tab each opens on, the ways out, the weekly and
// monthly schedules with their pickers, Help and View Selected Parent.

#include "editors/frmEnhancement.h"
#include "editors/frmQuestion.h"

#include "editors/EnhancementEditorRules.h"
#include "editors/ui/AttachmentsFrame.h"
#include "ui/ColorButton.h"
#include "items/EnhancementEditorPort.h"
#include "items/EventEditorPort.h"
#include "items/GoalEditorPort.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cMonthly.h"
#include "items/cWeekly.h"
#include "platform/AppError.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "platform/SpellPort.h"
#include "selection/cCurItem.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "ui/ModalDialogPort.h"

#include "../items/GoalTestSupport.h"
#include "testsupport/TriggersRun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

namespace {

using goaltest::d;
using Step = std::function<void(EnhancementDialog&)>;
namespace Rules = EnhancementEditorRules;

// Runs every enhancement editor shown modally through the next step, as a
// user would; a dialog the step left open is closed with its close box.
class ScriptedEditors : public ModalDialogPort {
public:
    // Stands in for the modal loop: it records how the dialog was opened, shows it, runs one step
    // on it and returns the dialog's result. All of this happens inside the caller's Add or Edit,
    // so the step has finished when those return.
    int Run(QDialog& dialog) override
    {
        // A reference cast, so a dialog of another kind throws std::bad_cast instead of being
        // passed over.
        auto& editor = dynamic_cast<EnhancementDialog&>(dialog);
        // Taken before the step runs, so tab and title are those the editor chose for itself and
        // not what the step left behind.
        opened.push_back({editor.kind(), editor.tabs->currentIndex(), editor.windowTitle()});
        dialog.show();
        // Each dialog uses up one step, in the order they were pushed. A test must push its step
        // before the call that opens the editor; with no step left the dialog is only shown and
        // closed.
        if (next < steps.size())
            steps[next++](editor);
        // Keeps a step that failed to close its dialog from leaving it open. A test that cares
        // whether the step itself closed the dialog must check that within the step.
        if (dialog.isVisible())
            dialog.close();
        return dialog.result();
    }
    struct Opened {
        EnhancementEditorKind kind;
        int tab;
        QString title;
    };
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<Opened> opened;
};

// The day pickers: each records the days it was shown with and answers
// the scripted days, or cancels.
class ScriptedWeekPicker : public WeekPicker {
public:
    bool Pick(std::array<bool, 7>& days) override
    {
        // Recorded before the cancel check, so a cancelled pick counts in shownWith as well.
        shownWith.push_back(days);
        if (cancel)
            return false;
        // Reached only when the pick is confirmed. On a cancel the caller's days stay as they came
        // in.
        days = answer;
        return true;
    }
    std::vector<std::array<bool, 7>> shownWith;
    std::array<bool, 7> answer{};
    bool cancel = false;
};

// The monthly twin of the picker above, with 32 flags: index n stands for day n + 1, so 0 is "01"
// and 14 is "15", while index 31 is the last day of the month.
class ScriptedMonthPicker : public MonthPicker {
public:
    bool Pick(std::array<bool, 32>& days) override
    {
        shownWith.push_back(days);
        if (cancel)
            return false;
        days = answer;
        return true;
    }
    std::vector<std::array<bool, 32>> shownWith;
    std::array<bool, 32> answer{};
    bool cancel = false;
};

// The parents' editors that View Selected Parent opens.
class RecordingParentEditors : public GoalEditorPort, public EventEditorPort {
public:
    // Copies what the tests compare at the moment of the call, so no reference to the parent item
    // is kept. The letter tells which of the two ports was used, 'G' for a goal and 'E' for an
    // event.
    void Show(cGoal& goal, EditorMode mode) override { shown.push_back({'G', goal.Id, goal.FileName, mode}); }
    void Show(cEvent& event, EditorMode mode) override { shown.push_back({'E', event.Id, event.FileName, mode}); }
    struct Shown {
        char editor;
        qint32 id;
        QString file;
        EditorMode mode;
    };
    std::vector<Shown> shown;

private:
    // The object puts itself behind both ports for as long as it lives. These members come after
    // the list they fill, so the list is built before them and destroyed after them.
    GoalEditorPort::Override m_goals{*this};
    EventEditorPort::Override m_events{*this};
};

// Replaces each word asked about, or fails as a broken dictionary would.
class ScriptedSpelling : public SpellPort {
public:
    // Notes the word first and fails afterwards, so a failed check still shows what was asked.
    SpellAnswer ask(const QString& word, const QStringList&) override
    {
        asked << word;
        if (fail)
            throw AppError(5, QStringLiteral("The dictionary cannot be read."));
        return {SpellAnswer::Replace, replacement};
    }
    QStringList asked;
    QString replacement;
    bool fail = false;
};

// The text under a key as the strings hold it, without the routine's own terms put in. Use
// termWords for a text that names a term.
QString words(const QString& key)
{
    return cTranslator().GetContents(key);
}

// The text under a key with the routine's terms in place, so with the terms set in SetUp a
// question's message says "Query".
QString termWords(const QString& key)
{
    return cTranslator().GetTranslatedContents(key);
}

// Walks the whole tree, nested nodes included, and compares the key kept under the second user
// role, such as "G12" for goal 12. Returns null when no node has the key.
QTreeWidgetItem* node(frmQuestion& w, const QString& key)
{
    for (QTreeWidgetItemIterator it(w.tvwParents); *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toString() == key)
            return *it;
    return nullptr;
}

// The assertion leaves only this helper, not the test that called it: with a missing node the test
// is marked failed but runs on with the old selection.
void selectNode(frmQuestion& w, const QString& key)
{
    QTreeWidgetItem* item = node(w, key);
    ASSERT_NE(item, nullptr) << key.toStdString();
    w.tvwParents->setCurrentItem(item);
}

// A label has no click() of its own, so a press and a release are sent to it. sendEvent delivers
// at once, so whatever the click opens has already run when this returns.
void clickLabel(QLabel* label)
{
    const QPointF at(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QApplication::sendEvent(label, &release);
}

// Puts the real enhancement editors on top of the goal routine's temporary file, while the modal
// loop, the shell and the day pickers are scripted. A test drives the editors through cEnhancement
// or builds a window itself, then compares the dialog, the item and the stored row, which are
// three separate things.
class EnhancementEditors : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        // The base comes first: it prepares the routine and the program state that the lines below
        // change.
        GoalRoutine::SetUp();
        ProgramState::current().TodayDate = d(2008, 1, 31);
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
        cRoutine& routine = cRoutine::instance();
        // Words of the tests' own, so a caption or message that shows one must have taken it from
        // the routine's terms.
        routine.CreedTerm = QStringLiteral("Belief");
        routine.QuestionTerm = QStringLiteral("Query");
        routine.StimulantTerm = QStringLiteral("Spark");
        InstallEnhancementEditors();
    }
    // Takes the editors off the port again, so they do not stay installed after the test.
    void TearDown() override { EnhancementEditorPort::install(nullptr); }

    // An item in memory only, bound to the test's file. It has no row until something stores it.
    cEnhancement Fresh(qint16 type)
    {
        cEnhancement e;
        e.SetDefaults();
        e.FileName = file;
        e.EnhancementType = type;
        return e;
    }
    // Gives an item that has its row already. Changes made to the returned item afterwards stay in
    // memory, and several tests use that to tell the item from the row.
    cEnhancement Stored(qint16 type, const QString& text = QStringLiteral("Stored text"))
    {
        cEnhancement e = Fresh(type);
        e.Enhancement = text;
        e.AddToDatabase();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GT(e.Id, 0);
        return e;
    }
    // Reads the item anew from the file, so the test sees what is stored and not what a dialog or
    // an earlier item holds.
    cEnhancement LoadedItem(qint32 id)
    {
        cEnhancement e = Fresh(ItemTypeCode::Creed);
        e.Id = id;
        e.Load();
        return e;
    }
    int Enhancements() { return Count(QStringLiteral("Enhancements")); }
    // Reads one column of the row directly, past the item's own Load, so a fault in loading cannot
    // hide one in storing.
    QVariant Field(qint32 id, const char* column)
    {
        return Column(QStringLiteral("Enhancements"), id, QString::fromLatin1(column));
    }

    ScriptedEditors editors;
    ModalDialogPort::Override modal{editors};
    RecordingShellPort shell;
    ScriptedWeekPicker weeks;
    WeekPicker::Override weeksInstalled{weeks};
    ScriptedMonthPicker months;
    MonthPicker::Override monthsInstalled{months};
};

// Fills in every control once for each kind of item, stores it through Add and compares the row
// column by column. Trimming, cutting to the column's length and the values a new item always gets
// are checked in the same pass.
TEST_F(EnhancementEditors, ACreedAStimulantAndAQuestionAddedStoreTheRowAsTheRecordWritesIt)
{
    const int goal = AddGoal(0, d(2008, 12, 31));
    // 7 characters, 150 spaces and an x make 158. The row keeps the first 140, so it still begins
    // with a space and ends in spaces, which shows that the schedule is cut but not trimmed.
    const QString longSchedule = QStringLiteral(" 01, 02") + QString(150, QLatin1Char(' ')) + QStringLiteral("x");
    struct Case {
        const char* name;
        qint16 type;
        const char* parentKey;  // question only
        qint32 parentId;
        qint16 parentType;
    };
    const Case cases[] = {
        {"a creed", ItemTypeCode::Creed, nullptr, 0, 0},
        {"a stimulant", ItemTypeCode::Stimulant, nullptr, 0, 0},
        {"a question under a goal", ItemTypeCode::Question, "G", goal, ItemTypeCode::Goal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The step runs inside item.Add() further down, so the loop variable it captures by
        // reference is still alive.
        editors.steps.push_back([&](EnhancementDialog& w) {
            w.txtItem->setPlainText(QStringLiteral("  I finish what I start \n"));
            w.cboPriority->setCurrentIndex(w.cboPriority->findData(3));
            w.btnColor->setColor(0x00336699);
            w.chkAMSession->setChecked(false);
            w.chkWeekendSession->setChecked(false);
            // Clicked as the user would do it. It is what makes the stored ScheduleType 3.
            w.rdoMonthly->click();
            // Written straight into the label, since no picker would give a schedule this long.
            w.lblSchedule->setText(longSchedule);
            // The hidden day boxes are stored too.
            for (size_t day = 0; day < 7; ++day)
                w.chkDays[day]->setChecked(day % 2 == 1);
            // The blanks around the image and sound paths must be gone from the row. The empty
            // video box must be stored as an empty text.
            w.fraAttachments->row(AttachmentKind::Image).box->setText(QStringLiteral("  /pics/summit.png "));
            w.fraAttachments->row(AttachmentKind::Sound).box->setText(QStringLiteral(" /snd/bell.ogg"));
            w.fraAttachments->row(AttachmentKind::Video).box->setText(QString());
            // The box holds no more than the column does.
            w.fraAttachments->row(AttachmentKind::Link).box->setText(QString(300, QLatin1Char('l')));
            // Only the question editor has answers and a parent tree; for the other kinds the row
            // must keep no answers and a parent of 0.
            if (auto* q = dynamic_cast<frmQuestion*>(&w)) {
                q->txtAnswers->setPlainText(QStringLiteral("\n Every morning  "));
                selectNode(*q, QStringLiteral("G%1").arg(goal));
            }
            w.btnOK->click();
        });
        cEnhancement item = Fresh(c.type);
        // Set wrong on purpose, as is the date below: Add has to replace them with status 1 and
        // today's date, which SetUp made 31 January 2008.
        item.Status = ItemStatus::Completed;  // a new item is stored active
        item.CreateDate = d(2007, 1, 1);
        ASSERT_TRUE(item.Add());
        ASSERT_GT(item.Id, 0);

        EXPECT_EQ(Field(item.Id, "Enhancement").toString(), QStringLiteral("I finish what I start"));
        EXPECT_EQ(Field(item.Id, "EnhancementType").toInt(), c.type);
        EXPECT_EQ(Field(item.Id, "CreateDate").toInt(), d(2008, 1, 31));
        EXPECT_EQ(Field(item.Id, "Status").toInt(), 1);
        EXPECT_EQ(Field(item.Id, "PriorityId").toInt(), 3);
        EXPECT_EQ(Field(item.Id, "ItemColor").toInt(), 0x00336699);
        EXPECT_EQ(Field(item.Id, "ScheduleType").toInt(), 3);
        // The row and the item differ here by design: 140 characters in the file, all 158 in
        // memory.
        EXPECT_EQ(Field(item.Id, "Schedule").toString(), longSchedule.left(140)) << "untrimmed, cut to the column";
        EXPECT_EQ(item.Schedule, longSchedule) << "the item keeps the whole schedule";
        EXPECT_FALSE(Field(item.Id, "AMReview").toBool());
        EXPECT_TRUE(Field(item.Id, "PMReview").toBool());
        EXPECT_FALSE(Field(item.Id, "WeekendReview").toBool());
        const char* const days[] = {"DoSun", "DoMon", "DoTue", "DoWed", "DoThu", "DoFri", "DoSat"};
        // Odd days were ticked, so Monday, Wednesday and Friday are true and the rest false,
        // although the schedule is monthly.
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(Field(item.Id, days[day]).toBool(), day % 2 == 1) << days[day];
        EXPECT_EQ(Field(item.Id, "Image").toString(), QStringLiteral("/pics/summit.png"));
        EXPECT_EQ(Field(item.Id, "Sound").toString(), QStringLiteral("/snd/bell.ogg"));
        EXPECT_EQ(Field(item.Id, "Video").toString(), QString());
        // 300 letters were offered and 255 arrive.
        EXPECT_EQ(Field(item.Id, "Link").toString(), QString(255, QLatin1Char('l')));
        EXPECT_EQ(Field(item.Id, "Answers").toString(),
                  c.type == ItemTypeCode::Question ? QStringLiteral("Every morning") : QString());
        EXPECT_EQ(Field(item.Id, "ParentId").toInt(), c.parentId);
        EXPECT_EQ(Field(item.Id, "ParentType").toInt(), c.parentType);
    }
    // Counted over all three kinds, so no store along the way showed a message box.
    EXPECT_EQ(messages.count(), 0);
}

// Types real keys instead of setting the text, because the outcome depends on what is selected and
// where the cursor stands when the editor opens.
TEST_F(EnhancementEditors, TypingReplacesTheTextANewItemCameWithAndRunsOnAfterAStoredOnes)
{
    // A sample opens the editor on a new item with its text; the user who
    // types a creed of their own wants theirs, not the two run together.
    const QString sample = QStringLiteral("I finish what I start.");
    struct Case {
        const char* name;
        qint16 type;
        bool stored;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"a sample creed", ItemTypeCode::Creed, false, "My family is close", "My family is close"},
        {"a sample stimulant", ItemTypeCode::Stimulant, false, "My family is close", "My family is close"},
        {"a stored creed", ItemTypeCode::Creed, true, " My family is close",
         "I finish what I start. My family is close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editors.steps.push_back([&c](EnhancementDialog& w) {
            // The keys below are sent to this box whatever has the focus, so the focus is checked
            // separately.
            EXPECT_EQ(w.focusWidget(), w.txtItem);
            QTest::keyClicks(w.txtItem, QString::fromLatin1(c.typed));
            w.btnOK->click();
        });
        cEnhancement item = Fresh(c.type);
        item.Enhancement = sample;
        // A stored item is opened by Edit and a new one by Add, and only the new one's text may be
        // replaced. The stored case types a leading blank, so the old sentence and the new one end
        // up parted by a space.
        if (c.stored) {
            item = Stored(c.type, sample);
            ASSERT_TRUE(item.Edit(false));
        } else {
            ASSERT_TRUE(item.Add());
        }
        EXPECT_EQ(Field(item.Id, "Enhancement").toString(), QString::fromLatin1(c.expected));
    }
}

// Each case spoils one entry of an otherwise complete dialog and clicks OK, in Add and in Edit.
// The check must show its message, turn to the tab of the control at fault, focus it, leave the
// dialog open and leave the file as it was.
TEST_F(EnhancementEditors, ChecksInOrderShowTheirMessageTabAndFocusAndStoreNothing)
{
    using Entries = std::function<void(EnhancementDialog&)>;
    // Blanks alone count as no text.
    const Entries blankText = [](EnhancementDialog& w) { w.txtItem->setPlainText(QStringLiteral("   ")); };
    const Entries noSession = [](EnhancementDialog& w) {
        for (QCheckBox* box : {w.chkAMSession, w.chkPMSession, w.chkWeekendSession})
            box->setChecked(false);
    };
    // Only blanks in the schedule count as no days, even though the label is not empty.
    const Entries emptyMonthly = [](EnhancementDialog& w) {
        w.rdoMonthly->click();
        w.lblSchedule->setText(QStringLiteral("  "));
    };
    // The cast is unchecked, so this entry may be used only in cases whose type is Question.
    const Entries noNode = [](EnhancementDialog& w) { static_cast<frmQuestion&>(w).tvwParents->clearSelection(); };
    // Two faults at once: the text's message must win, and only one message may be shown.
    const Entries textAndSession = [&](EnhancementDialog& w) {
        blankText(w);
        noSession(w);
    };
    struct Case {
        const char* name;
        qint16 type;
        Entries entries;
        const char* messageKey;
        // True when the message names one of the routine's terms and so has to be compared with
        // termWords instead of words.
        bool messageTerms;
        const char* titleKey;
        int tab;
        const char* focus;
    };
    // The question editor has its parent tab in front, so its text is on tab 1 and its review on
    // tab 2, where the creed editor has them on 0 and 1. Kind 9 is neither creed nor stimulant and
    // gets the stimulant's message.
    const Case cases[] = {
        {"a creed without text", ItemTypeCode::Creed, blankText, "frmEnhancement.VerifyMsgNoContents", true,
         "InformationMissing", 0, "txtEnhancement"},
        {"a stimulant without text", ItemTypeCode::Stimulant, blankText, "frmEnhancement.VerifyMsgNoStimContents",
         true, "InformationMissing", 0, "txtEnhancement"},
        {"another kind in the creed editor", 9, blankText, "frmEnhancement.VerifyMsgNoStimContents", true,
         "InformationMissing", 0, "txtEnhancement"},
        {"a question without text", ItemTypeCode::Question, blankText, "frmQuestion.VerifyMsgNoContents", true,
         "InformationMissing", 1, "txtQuestion"},
        {"a creed in no review", ItemTypeCode::Creed, noSession, "VerifyMsgNoSession", false, "InformationMissing", 1,
         "chkAMSession"},
        {"a question in no review", ItemTypeCode::Question, noSession, "VerifyMsgNoSession", false,
         "InformationMissing", 2, "chkAMSession"},
        {"monthly without days", ItemTypeCode::Stimulant, emptyMonthly, "VerifyMsgNoSchedule", false,
         "InformationMissing", 1, "btnSchedule"},
        {"a question monthly without days", ItemTypeCode::Question, emptyMonthly, "VerifyMsgNoSchedule", false,
         "InformationMissing", 2, "btnSchedule"},
        {"a question without a parent", ItemTypeCode::Question, noNode, "frmEnhancement.VerifyNoParentMsg", true,
         "frmEnhancement.VerifyNoParentTitle", 0, "tvwParents"},
        {"the text before the sessions", ItemTypeCode::Creed, textAndSession, "frmEnhancement.VerifyMsgNoContents",
         true, "InformationMissing", 0, "txtEnhancement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const EditorMode mode : {EditorMode::Add, EditorMode::Edit}) {
            SCOPED_TRACE(int(mode));
            messages.clear();
            cEnhancement item = mode == EditorMode::Add ? Fresh(c.type) : Stored(c.type);
            // Counted after Stored has added its own row, so any difference later comes from the
            // dialog.
            const int rows = Enhancements();
            const QVariant before = item.Id > 0 ? Field(item.Id, "Enhancement") : QVariant();
            std::unique_ptr<EnhancementDialog> w;
            if (c.type == ItemTypeCode::Question)
                w = std::make_unique<frmQuestion>(item, mode, false);
            else
                w = std::make_unique<frmEnhancement>(item, mode);
            // Shown without a modal loop, so the test keeps control after OK and can look at a
            // dialog that stayed open.
            w->show();
            // A good text first, so that only the fault of the case is left to find.
            w->txtItem->setPlainText(QStringLiteral("Text"));
            // Starts from the last tab, so a check whose control lies on an earlier one has to
            // turn to it.
            w->tabs->setCurrentIndex(w->tabs->count() - 1);
            c.entries(*w);
            w->btnOK->click();

            ASSERT_EQ(messages.count(), 1);
            const QString key = QString::fromLatin1(c.messageKey);
            EXPECT_EQ(messages.last().prompt, c.messageTerms ? termWords(key) : words(key));
            EXPECT_EQ(messages.last().title, words(QString::fromLatin1(c.titleKey)));
            EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
            EXPECT_EQ(w->tabs->currentIndex(), c.tab);
            ASSERT_NE(w->focusWidget(), nullptr);
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.focus));
            EXPECT_TRUE(w->isVisible()) << "the dialog stays open";
            // The flag reads as cancelled from the start and changes only when OK has stored.
            EXPECT_TRUE(w->pubWasCancelled);
            EXPECT_EQ(Enhancements(), rows);
            // Only Edit has a row to compare; for a new item the row count above is the whole
            // proof.
            if (item.Id > 0) {
                EXPECT_EQ(Field(item.Id, "Enhancement"), before);
            }
        }
    }
    // The messages name the routine's terms.
    EXPECT_TRUE(termWords(QStringLiteral("frmQuestion.VerifyMsgNoContents")).contains(QStringLiteral("Query")));
}

// Follows the parent both ways: from a node's key to an id and type, from the item's stored parent
// to the highlighted node, and from the node chosen to the row written by OK.
TEST_F(EnhancementEditors, TheQuestionsParentComesFromTheNodeAndOpeningHighlightsTheStoredOne)
{
    struct KeyCase {
        const char* key;
        qint32 id;
        qint16 type;
    };
    // The letter gives the type and the digits the id: "T7" is id 7 of type 3. A letter that names
    // no parent type keeps its number but gets type 0, as "P5" does.
    const KeyCase keys[] = {{"G12", 12, 2}, {"T7", 7, 3}, {"A3", 3, 4}, {"H0", 0, 0}, {"P5", 5, 0}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.key);
        const Rules::ParentChoice parent = Rules::ParentOf(QString::fromLatin1(k.key));
        EXPECT_EQ(parent.ParentId, k.id);
        EXPECT_EQ(parent.ParentType, k.type);
    }

    const int goal = AddGoal(0, d(2008, 12, 31));
    const int task = AddEvent(goal, ItemTypeCode::Goal, d(2008, 3, 1));
    const int appointment = RoutineBuilder::AddAppointment(
        file, {.parentId = 0, .parentType = 0, .due = d(2008, 3, 1), .preset = DatePreset::Custom,
               .status = ItemStatus::Active, .archived = false, .recurring = false});
    struct OpenCase {
        const char* name;
        qint32 parentId;
        qint16 parentType;
        QString highlighted;  // empty: no node
    };
    // An id of 0 leads to the root node H0, with or without the routine's type. A parent type that
    // the tree does not offer highlights nothing, even though the id is that of a real goal.
    const OpenCase opens[] = {
        {"no parent", 0, 0, QStringLiteral("H0")},
        {"moved to the routine's root", 0, ItemTypeCode::Routine, QStringLiteral("H0")},
        {"a goal", goal, ItemTypeCode::Goal, QStringLiteral("G%1").arg(goal)},
        {"a task", task, ItemTypeCode::Task, QStringLiteral("T%1").arg(task)},
        {"an appointment", appointment, ItemTypeCode::Appointment, QStringLiteral("A%1").arg(appointment)},
        {"another parent type with an id", goal, ItemTypeCode::Creed, QString()},
    };
    for (const OpenCase& c : opens) {
        SCOPED_TRACE(c.name);
        cEnhancement q = Stored(ItemTypeCode::Question);
        // Set on the item only, after it was stored without a parent. The highlight therefore
        // comes from the item handed to the window and not from the row.
        q.ParentId = c.parentId;
        q.ParentType = c.parentType;
        frmQuestion w(q, EditorMode::Edit, false);
        EXPECT_EQ(w.selectedParentKey(), c.highlighted);
    }

    // The node chosen is stored, by its letter.
    const std::pair<QString, std::pair<qint32, qint16>> chosen[] = {
        {QStringLiteral("T%1").arg(task), {task, ItemTypeCode::Task}},
        {QStringLiteral("A%1").arg(appointment), {appointment, ItemTypeCode::Appointment}},
        {QStringLiteral("H0"), {0, 0}},
    };
    for (const auto& [key, expected] : chosen) {
        SCOPED_TRACE(key.toStdString());
        cEnhancement q = Stored(ItemTypeCode::Question);
        frmQuestion w(q, EditorMode::Edit, false);
        selectNode(w, key);
        w.btnOK->click();
        EXPECT_FALSE(w.pubWasCancelled);
        EXPECT_EQ(Field(q.Id, "ParentId").toInt(), expected.first);
        EXPECT_EQ(Field(q.Id, "ParentType").toInt(), expected.second);
        // The window works on the caller's item by reference and brings it in line with the row
        // after a store.
        EXPECT_EQ(q.ParentId, expected.first) << "the item holds what was stored";
    }
}

// Looks at what the caller of an editor can see: the tab and title it opens with, and the answer
// it gives. A cancellation must leave the row and the item alone for every kind, and so must a
// mode that is neither Add nor Edit.
TEST_F(EnhancementEditors, EachOpensOnItsTabAndOnlyAStoredOKConfirms)
{
    // The answers through the selected item's command, as the menu runs it.
    cEnhancement question = Stored(ItemTypeCode::Question);
    // The selection is shared by the whole program, so it is filled here for one command and
    // cleared right after it.
    cCurItem& selection = cCurItem::instance();
    selection.SetCurType(ItemTypeCode::Question);
    selection.SetId(question.Id);
    selection.SetFileName(file);
    selection.SetFiletype(1);
    editors.steps.push_back([](EnhancementDialog& w) {
        auto& q = dynamic_cast<frmQuestion&>(w);
        EXPECT_TRUE(q.pubShowAnswers);
        EXPECT_EQ(q.focusWidget(), q.txtAnswers);
        q.txtAnswers->setPlainText(QStringLiteral("Seen"));
        q.btnOK->click();
    });
    // Returns only when the scripted step has finished, so the answers are already stored when the
    // lines below read them.
    selection.ViewAnswers();
    selection.Clear();
    ASSERT_EQ(editors.opened.size(), 1u);
    EXPECT_EQ(editors.opened.back().kind, EnhancementEditorKind::Question);
    EXPECT_EQ(editors.opened.back().tab, Rules::QuestionTab::Answers);
    EXPECT_EQ(Field(question.Id, "Answers").toString(), QStringLiteral("Seen"));

    struct Case {
        const char* name;
        qint16 type;
        bool add;
        bool showAnswers;
        int tab;
        QString title;
    };
    // The creed opened for its answers still starts on tab 0, since it has no answers tab to go
    // to.
    const Case cases[] = {
        {"a question added", ItemTypeCode::Question, true, false, 1, termWords(QStringLiteral("frmQuestion.Caption"))},
        {"a question edited", ItemTypeCode::Question, false, false, 1, termWords(QStringLiteral("frmQuestion.Caption"))},
        {"a creed added", ItemTypeCode::Creed, true, false, 0, termWords(QStringLiteral("frmEnhancement.CreedCaption"))},
        {"a creed's answers", ItemTypeCode::Creed, false, true, 0,
         termWords(QStringLiteral("frmEnhancement.CreedCaption"))},
        {"a stimulant edited", ItemTypeCode::Stimulant, false, false, 0,
         termWords(QStringLiteral("frmEnhancement.StimulantCaption"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEnhancement item = c.add ? Fresh(c.type) : Stored(c.type);
        editors.steps.push_back([](EnhancementDialog& w) { w.btnCancel->click(); });
        // Cancel was clicked, so both ways in must answer false.
        EXPECT_FALSE(c.add ? item.Add() : item.Edit(c.showAnswers));
        EXPECT_EQ(editors.opened.back().tab, c.tab);
        EXPECT_EQ(editors.opened.back().title, c.title);
    }
    // The last case was the stimulant, so its title must carry the routine's own word for it.
    EXPECT_TRUE(editors.opened.back().title.contains(QStringLiteral("Spark")));

    // Every way out but a stored OK answers a cancellation and stores nothing.
    struct Leave {
        const char* name;
        Step step;
    };
    const Leave leaves[] = {
        {"Cancel", [](EnhancementDialog& w) { w.btnCancel->click(); }},
        {"the close box", [](EnhancementDialog& w) { w.close(); }},
        {"Escape",
         [this](EnhancementDialog& w) {
             // Scripted before the key is sent, because the question comes up while the key is
             // being handled.
             messages.script({MsgAnswer::Yes});  // discard the changes
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &escape);
         }},
    };
    for (const qint16 type : {ItemTypeCode::Creed, ItemTypeCode::Question, ItemTypeCode::Stimulant}) {
        for (const Leave& leave : leaves) {
            SCOPED_TRACE(leave.name);
            SCOPED_TRACE(type);
            const int rows = Enhancements();
            // Changes a text and an attachment before leaving, so there is something that could
            // wrongly be stored.
            const Step change = [&leave](EnhancementDialog& w) {
                w.txtItem->setPlainText(QStringLiteral("Changed"));
                w.fraAttachments->row(AttachmentKind::Image).box->setText(QStringLiteral("/pics/new.png"));
                leave.step(w);
                // Checked inside the step, because Run closes a dialog that is still open and
                // would hide a way out that did not work.
                EXPECT_FALSE(w.isVisible());
            };
            cEnhancement fresh = Fresh(type);
            editors.steps.push_back(change);
            EXPECT_FALSE(fresh.Add());
            // Compared before Stored adds a row of its own below.
            EXPECT_EQ(Enhancements(), rows);
            cEnhancement stored = Stored(type, QStringLiteral("Kept"));
            editors.steps.push_back(change);
            EXPECT_FALSE(stored.Edit(false));
            EXPECT_EQ(Field(stored.Id, "Enhancement").toString(), QStringLiteral("Kept"));
            EXPECT_EQ(stored.Enhancement, QStringLiteral("Kept")) << "the item takes nothing";
            EXPECT_TRUE(stored.Image.isEmpty());
        }
    }

    // A mode that neither adds nor edits stores nothing and confirms nothing.
    for (const qint16 type : {ItemTypeCode::Creed, ItemTypeCode::Question}) {
        SCOPED_TRACE(type);
        cEnhancement item = Stored(type, QStringLiteral("Kept"));
        const int rows = Enhancements();
        std::unique_ptr<EnhancementDialog> w;
        // 3 is neither Add nor Edit. Unlike a failed check, OK closes the window here, yet it
        // still reads as cancelled.
        if (type == ItemTypeCode::Question)
            w = std::make_unique<frmQuestion>(item, EditorMode(3), false);
        else
            w = std::make_unique<frmEnhancement>(item, EditorMode(3));
        w->show();
        w->txtItem->setPlainText(QStringLiteral("Changed"));
        w->btnOK->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->pubWasCancelled);
        EXPECT_EQ(Enhancements(), rows);
        EXPECT_EQ(Field(item.Id, "Enhancement").toString(), QStringLiteral("Kept"));
    }
}

// Lets the database itself refuse the write, after all the dialog's own checks have passed. The
// entries must survive in the open window, and neither the item nor the file may take a part of
// them.
TEST_F(EnhancementEditors, AStoreTheFileRefusesKeepsTheDialogOpenWithTheEntries)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    // Has to be stored before the triggers exist, since they refuse every insert from then on.
    const cEnhancement stored = Stored(ItemTypeCode::Creed, QStringLiteral("Kept"));
    {
        // The inner scope ends this connection before a dialog writes to the file.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("CREATE TRIGGER RefuseUpdate BEFORE UPDATE ON Enhancements "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db.execute(QStringLiteral("CREATE TRIGGER RefuseInsert BEFORE INSERT ON Enhancements "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    const int rows = Enhancements();
    for (const qint16 type : {ItemTypeCode::Creed, ItemTypeCode::Question}) {
        for (const EditorMode mode : {EditorMode::Add, EditorMode::Edit}) {
            SCOPED_TRACE(int(mode));
            SCOPED_TRACE(type);
            // A fresh copy for each pass, with the kind changed in memory only. Id 0 makes it a
            // new item for Add, while Edit keeps the Id of the real row.
            cEnhancement item = stored;
            item.EnhancementType = type;
            if (mode == EditorMode::Add)
                item.Id = 0;
            std::unique_ptr<EnhancementDialog> w;
            if (type == ItemTypeCode::Question)
                w = std::make_unique<frmQuestion>(item, mode, false);
            else
                w = std::make_unique<frmEnhancement>(item, mode);
            w->show();
            w->txtItem->setPlainText(QStringLiteral("A new text"));
            messages.clear();
            w->btnOK->click();
            EXPECT_EQ(messages.count(), 1) << "the record's own error box";
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->pubWasCancelled);
            EXPECT_EQ(w->txtItem->toPlainText(), QStringLiteral("A new text"));
            EXPECT_EQ(item.Enhancement, QStringLiteral("Kept")) << "the item takes nothing";
            // A refused insert must not leave an Id behind, or the item would pass for a stored
            // one.
            EXPECT_EQ(item.Id, mode == EditorMode::Add ? 0 : stored.Id);
        }
    }
    EXPECT_EQ(Enhancements(), rows);
    EXPECT_EQ(Field(stored.Id, "Enhancement").toString(), QStringLiteral("Kept"));
}

// Follows one stimulant through the review tab. The day boxes and the schedule text are two
// separate entries: switching between Weekly and Monthly only changes which is shown, the pickers
// write only the text, and OK stores both.
TEST_F(EnhancementEditors, WeeklyAndMonthlyKeepTheirEntriesAndThePickerRunsFromButtonAndLabel)
{
    cEnhancement item = Stored(ItemTypeCode::Stimulant);
    item.ScheduleType = 3;
    item.Schedule = QStringLiteral(" 01, 15 ");
    // Leaves Monday, Wednesday and Friday, the days listed below, on an item that opens as monthly
    // and so hides the boxes.
    item.DoSun = item.DoTue = item.DoThu = item.DoSat = false;
    frmEnhancement w(item, EditorMode::Edit);
    w.show();
    w.tabs->setCurrentIndex(Rules::CreedTab::Review);
    const std::array<bool, 7> days{false, true, false, true, false, true, false};
    // Reads the boxes as they are now, so the same comparison can be made before and after
    // switching.
    auto shownDays = [&w] {
        std::array<bool, 7> shown{};
        for (size_t day = 0; day < 7; ++day)
            shown[day] = w.chkDays[day]->isChecked();
        return shown;
    };
    EXPECT_TRUE(w.rdoMonthly->isChecked());
    EXPECT_TRUE(w.picMonthly->isVisible());
    EXPECT_FALSE(w.picWeekly->isVisible());
    EXPECT_EQ(w.fraSchedule->title(), words(QStringLiteral("fraSchedule.CaptionMonthly")));
    EXPECT_EQ(shownDays(), days) << "the hidden day boxes are filled";
    EXPECT_EQ(w.lblSchedule->text(), QStringLiteral(" 01, 15 "));

    // Twice round, so that an entry lost or trimmed on the way back to Monthly would show.
    for (int round = 0; round < 2; ++round) {
        w.rdoWeekly->click();
        EXPECT_TRUE(w.picWeekly->isVisible());
        EXPECT_FALSE(w.picMonthly->isVisible());
        EXPECT_EQ(w.fraSchedule->title(), words(QStringLiteral("fraSchedule.CaptionWeekly")));
        w.rdoMonthly->click();
        EXPECT_TRUE(w.picMonthly->isVisible());
        EXPECT_FALSE(w.picWeekly->isVisible());
    }
    EXPECT_EQ(shownDays(), days);
    EXPECT_EQ(w.lblSchedule->text(), QStringLiteral(" 01, 15 "));

    // A cancelled picker leaves the schedule trimmed; a click on the label
    // opens the same picker as the button.
    months.cancel = true;
    // The label's " 01, 15 " reaches the picker as flags 0 and 14. Even when cancelled, the text
    // is written back without its outer blanks.
    w.btnSchedule->click();
    ASSERT_EQ(months.shownWith.size(), 1u);
    EXPECT_TRUE(months.shownWith[0][0] && months.shownWith[0][14] && !months.shownWith[0][1]);
    EXPECT_EQ(w.lblSchedule->text(), QStringLiteral("01, 15"));
    months.cancel = false;
    // Clears every flag before two are set: index 2 gives "03" and index 31 the last day's own
    // text.
    months.answer = {};
    months.answer[2] = true;
    months.answer[31] = true;
    clickLabel(w.lblSchedule);
    ASSERT_EQ(months.shownWith.size(), 2u);
    EXPECT_EQ(w.lblSchedule->text(), QStringLiteral("03, ") + cMonthly::LastDayText());
    EXPECT_TRUE(weeks.shownWith.empty());

    // With Weekly chosen the same commands run the weekly picker.
    w.rdoWeekly->click();
    // Sunday comes first, so flags 0 and 6 are Sunday and Saturday, and the label shows their two
    // short names.
    weeks.answer = {true, false, false, false, false, false, true};
    w.btnSchedule->click();
    ASSERT_EQ(weeks.shownWith.size(), 1u);
    const QStringList names = cWeekly::ShortDayNames();
    EXPECT_EQ(w.lblSchedule->text(), names[0] + QStringLiteral(", ") + names[6]);

    w.btnOK->click();
    // 2 is Weekly, where 3 was Monthly.
    EXPECT_EQ(Field(item.Id, "ScheduleType").toInt(), 2);
    EXPECT_EQ(Field(item.Id, "Schedule").toString(), w.lblSchedule->text()) << "stored under Weekly too";
    // The picker answered Sunday and Saturday, but these columns come from the boxes, which still
    // hold Monday, Wednesday and Friday.
    EXPECT_TRUE(Field(item.Id, "DoMon").toBool());
    EXPECT_FALSE(Field(item.Id, "DoSun").toBool());
}

// Checks first the page each kind opens and the rule that turns a key into a parent's editor, then
// the button itself in a dialog over real parents.
TEST_F(EnhancementEditors, HelpByKindAndViewSelectedParentByKeyLetter)
{
    const QString help = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/Vantrel6/");
    struct HelpCase {
        qint16 type;
        const char* page;  // nullptr: no help
    };
    const HelpCase helps[] = {
        {ItemTypeCode::Creed, "What_is_a_Success_Creed.htm"},
        {ItemTypeCode::Stimulant, "What_is_a_Success_Stimulant.htm"},
        {ItemTypeCode::Question, "What_is_a_Success_Question_.htm"},
        {9, nullptr},
    };
    for (const HelpCase& c : helps) {
        SCOPED_TRACE(c.type);
        // The shell is shared by all cases, so the page of the last one is taken out before the
        // next click.
        shell.opened.clear();
        cEnhancement item = Fresh(c.type);
        std::unique_ptr<EnhancementDialog> w;
        if (c.type == ItemTypeCode::Question)
            w = std::make_unique<frmQuestion>(item, EditorMode::Add, false);
        else
            w = std::make_unique<frmEnhancement>(item, EditorMode::Add);
        w->btnHelp->click();
        // A kind without a page must open nothing, and do so without a message.
        const QStringList expected = c.page ? QStringList{help + QString::fromLatin1(c.page)} : QStringList{};
        EXPECT_EQ(shell.files(), expected);
        EXPECT_EQ(messages.count(), 0) << "each page is there";
    }

    struct ViewCase {
        const char* key;
        Rules::ParentEditor editor;
        qint32 id;
    };
    // The letter picks the editor: G the goal's, and T, A and P the event's. The root and an empty
    // key beep; any other letter, as in "C5", does nothing and drops its number.
    const ViewCase views[] = {
        {"G12", Rules::ParentEditor::Goal, 12}, {"T7", Rules::ParentEditor::Event, 7},
        {"A3", Rules::ParentEditor::Event, 3},  {"P4", Rules::ParentEditor::Event, 4},
        {"H0", Rules::ParentEditor::Beep, 0},   {"", Rules::ParentEditor::Beep, 0},
        {"C5", Rules::ParentEditor::Nothing, 0},
    };
    for (const ViewCase& c : views) {
        SCOPED_TRACE(c.key);
        const Rules::ParentView view = Rules::ParentViewOf(QString::fromLatin1(c.key));
        EXPECT_EQ(view.editor, c.editor);
        EXPECT_EQ(view.id, c.id);
    }

    // In the dialog: the selected goal's or task's own editor, on the
    // question's own file; the root and no node beep.
    RecordingParentEditors parents;
    const int goal = AddGoal(0, d(2008, 12, 31));
    const int task = AddEvent(goal, ItemTypeCode::Goal, d(2008, 3, 1));
    const int appointment = RoutineBuilder::AddAppointment(
        file, {.parentId = 0, .parentType = 0, .due = d(2008, 3, 1), .preset = DatePreset::Custom,
               .status = ItemStatus::Active, .archived = false, .recurring = false});
    cEnhancement q = Stored(ItemTypeCode::Question);
    // Set in memory after the question was stored, so the goal's node is highlighted on opening
    // while the row still has no parent.
    q.ParentId = goal;
    q.ParentType = ItemTypeCode::Goal;
    frmQuestion w(q, EditorMode::Edit, false);
    // Nothing has been selected by hand yet: this click views the parent that opening highlighted.
    w.btnViewParent->click();
    selectNode(w, QStringLiteral("T%1").arg(task));
    w.btnViewParent->click();
    selectNode(w, QStringLiteral("A%1").arg(appointment));
    w.btnViewParent->click();
    ASSERT_EQ(parents.shown.size(), 3u);
    EXPECT_EQ(parents.shown[0].editor, 'G');
    EXPECT_EQ(parents.shown[0].id, goal);
    EXPECT_EQ(parents.shown[0].file, file);
    EXPECT_EQ(parents.shown[0].mode, EditorMode::Edit);
    EXPECT_EQ(parents.shown[1].editor, 'E');
    EXPECT_EQ(parents.shown[1].id, task);
    EXPECT_EQ(parents.shown[2].editor, 'E');
    EXPECT_EQ(parents.shown[2].id, appointment);
    // Taken after the three parents were viewed, so only the two clicks below are counted.
    const int beeps = feedback.beeps;
    selectNode(w, QStringLiteral("H0"));
    w.btnViewParent->click();
    // No node at all is a case of its own beside the root, and must beep as well.
    w.tvwParents->clearSelection();
    w.btnViewParent->click();
    EXPECT_EQ(feedback.beeps, beeps + 2);
    EXPECT_EQ(parents.shown.size(), 3u);
    // Nodes were selected and parents viewed, but OK was never clicked, so the row keeps the 0 it
    // was stored with.
    EXPECT_EQ(LoadedItem(q.Id).ParentId, 0) << "the question's own parent is not changed";
}

// Runs each of the three buttons twice, once with a working dictionary and once with a failing
// one. The question editor has two such buttons side by side, so a mix-up between its boxes or its
// error names would show here.
TEST_F(EnhancementEditors, EachSpellCheckButtonChecksItsOwnTextAndTrapsUnderItsOwnName)
{
    ScriptedSpelling spelling;
    SpellPort::Override spellingInstalled(spelling);
    cEnhancement creed = Fresh(ItemTypeCode::Creed);
    cEnhancement question = Fresh(ItemTypeCode::Question);
    frmEnhancement creedWindow(creed, EditorMode::Add);
    frmQuestion questionWindow(question, EditorMode::Add, false);
    struct Case {
        const char* name;
        QPushButton* button;
        QPlainTextEdit* box;
        // The second text box of the same dialog, filled with a word that must not be asked about;
        // null for the creed, which has only one.
        QPlainTextEdit* other;
        const char* tipKey;
        const char* traceLabel;
    };
    const Case cases[] = {
        {"the creed", creedWindow.btnSpellCheck, creedWindow.txtEnhancement, nullptr, "frmGoal.btnSpellCheckGoal.Tips",
         "frmEnhancement - btnSpellCheck_Click"},
        {"the question", questionWindow.btnSpellCheck, questionWindow.txtQuestion, questionWindow.txtAnswers,
         "frmGoal.btnSpellCheckGoal.Tips", "frmQuestion - btnSpellCheck_Click"},
        {"the answers", questionWindow.btnSpellCheckAnswers, questionWindow.txtAnswers, questionWindow.txtQuestion,
         "frmQuestion.btnSpellCheckAnswers.Tips", "frmQuestion - btnSpellCheckAnswers_Click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->toolTip(), words(QString::fromLatin1(c.tipKey)));
        c.box->setPlainText(QStringLiteral("I wrtie daily"));
        if (c.other)
            c.other->setPlainText(QStringLiteral("fine"));
        spelling.asked.clear();
        // The case before ended with a failing dictionary, so it has to be made to work again.
        spelling.fail = false;
        spelling.replacement = QStringLiteral("write");
        messages.clear();
        c.button->click();
        // Exactly one word is asked about: "I" and "daily" pass without a question, and nothing
        // from the other box is added.
        EXPECT_EQ(spelling.asked, QStringList{QStringLiteral("wrtie")});
        EXPECT_EQ(c.box->toPlainText(), QStringLiteral("I write daily"));
        // The finished check shows a single box of its own, under the spell check title.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, words(QStringLiteral("SpellCheckTitle")));

        // A failure of the check is reported under the button's own name.
        c.box->setPlainText(QStringLiteral("wrtie"));
        spelling.fail = true;
        messages.clear();
        c.button->click();
        ASSERT_EQ(messages.count(), 1);
        // The prompt has to carry the name of the very button clicked, so the two buttons of the
        // question editor can be told apart in an error report.
        EXPECT_TRUE(messages.last().prompt.contains(QString::fromLatin1(c.traceLabel))) << messages.last().prompt.toStdString();
    }
}

} // namespace
