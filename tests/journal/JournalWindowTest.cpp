// The journal window, headless, on routines made by the program: which
// entry it shows and when it stores, adds or deletes it; the date buttons;
// the day colours under the filter; the topic buttons with their question
// and guards; a refresh after a paste; View Entry and the main window's and
// the coach's openers.

#include "JournalWindowFixture.h"

#include "services/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "journal/DefaultJournalName.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QTableView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <functional>

using namespace journaltest;

namespace {

class JournalWindow : public JournalWindowRoutine {};

// Each case fills a fresh routine, opens the window, checks what it shows, acts as the user would
// and then picks the next day. That pick is what stores the editor, so the file is compared only
// after it.
TEST_F(JournalWindow, TheEntryShownAndWhatAStoreKeeps)
{
    const DayNumber next = kToday + 1;
    struct Case {
        const char* name;
        // The routine before the window opens: returns the ids it made.
        std::function<void(JournalWindow&, QList<qint32>&)> setUp;
        // A null string here stands for an empty editor, since QString compares null and empty as
        // equal.
        QString shownAtOpen;
        // What the user does once the window shows; the date then moves
        // to the next day, which stores the editor's contents.
        std::function<void(JournalWindow&, const QList<qint32>&)> act;
        // The expected rows are made by a function because the topic ids are known only once setUp
        // has run.
        std::function<QStringList(const QList<qint32>&)> expected;
    };
    const std::vector<Case> cases = {
        {"a date without entries: typing adds an entry of the default topic",
         [](JournalWindow&, QList<qint32>&) {}, QString(),
         [](JournalWindow& t, const QList<qint32>&) { t.type(QStringLiteral("Ran 5 km")); },
         [](const QList<qint32>&) { return QStringList{entry(kToday, 0, QStringLiteral("Ran 5 km"))}; }},
        {"a date with entries shows the first row's that has one",
         [](JournalWindow& t, QList<qint32>& ids) {
             // ids[0] is Work and ids[1] is Health. The Health entry is stored first, yet "Met
             // Ann" must show, because the order of the topic list decides and not the order in
             // which entries were added.
             ids << t.addTopic(QStringLiteral("Work")) << t.addTopic(QStringLiteral("Health"));
             t.addEntry(kToday, ids[1], QStringLiteral("Walked"));
             t.addEntry(kToday, ids[0], QStringLiteral("Met Ann"));
         },
         QStringLiteral("Met Ann"),
         [](JournalWindow& t, const QList<qint32>&) { t.type(QStringLiteral("Met Ann and Bob")); },
         [](const QList<qint32>& ids) {
             // The edited entry keeps its place behind "Walked": the store changes the row it was
             // read from and adds no new one.
             return QStringList{entry(kToday, ids[1], QStringLiteral("Walked")),
                                entry(kToday, ids[0], QStringLiteral("Met Ann and Bob"))};
         }},
        {"a topic without an entry shows an empty editor and takes the typing",
         [](JournalWindow& t, QList<qint32>& ids) {
             ids << t.addTopic(QStringLiteral("Work"));
             t.addEntry(kToday, 0, QStringLiteral("Mine"));
         },
         QStringLiteral("Mine"),
         [](JournalWindow& t, const QList<qint32>&) {
             // Row 0 is the default topic, so row 1 is Work. "Mine" must come through the change
             // of topic untouched.
             t.window->TopicSelected(1);
             EXPECT_EQ(t.shown(), QString());
             t.type(QStringLiteral("Plan"));
             // Its mark comes with the next list update, not while typing.
             EXPECT_FALSE(t.window->Topics().Rows[1].HasEntry);
         },
         [](const QList<qint32>& ids) {
             return QStringList{entry(kToday, 0, QStringLiteral("Mine")), entry(kToday, ids[0], QStringLiteral("Plan"))};
         }},
        {"blanks only delete the stored entry",
         [](JournalWindow& t, QList<qint32>&) { t.addEntry(kToday, 0, QStringLiteral("Mine")); },
         QStringLiteral("Mine"), [](JournalWindow& t, const QList<qint32>&) { t.type(QStringLiteral("   ")); },
         [](const QList<qint32>&) { return QStringList{}; }},
        {"line breaks alone are text and are kept",
         [](JournalWindow& t, QList<qint32>&) { t.addEntry(kToday, 0, QStringLiteral("Mine")); },
         QStringLiteral("Mine"), [](JournalWindow& t, const QList<qint32>&) { t.type(QStringLiteral("\n\n")); },
         [](const QList<qint32>&) { return QStringList{entry(kToday, 0, QStringLiteral("\n\n"))}; }},
        {"two entries of one topic on a date: the later one is shown and edited",
         [](JournalWindow& t, QList<qint32>&) {
             // Both entries have the same date and topic, so only their order tells them apart.
             // The first must stay as it was when the second is edited.
             t.addEntry(kToday, 0, QStringLiteral("First"));
             t.addEntry(kToday, 0, QStringLiteral("Second"));
         },
         QStringLiteral("Second"), [](JournalWindow& t, const QList<qint32>&) { t.type(QStringLiteral("Second, edited")); },
         [](const QList<qint32>&) {
             return QStringList{entry(kToday, 0, QStringLiteral("First")), entry(kToday, 0, QStringLiteral("Second, edited"))};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFreshRoutine();
        // The program's current routine has to be the fresh one before the window opens on it.
        cRoutine::instance().FileName = file;
        ProgramState::current().JournalCurrentDate = kToday;
        QList<qint32> ids;
        c.setUp(*this, ids);
        frmJournal& w = open();
        // Opening shows an entry without selecting its row, so the entry shown and the row
        // selected are separate states.
        EXPECT_EQ(w.SelectedRow(), -1);
        EXPECT_EQ(shown(), c.shownAtOpen);
        EXPECT_EQ(w.lblJournalTitle->text(), QStringLiteral("Journal Entry For: Wed. Mar. 12, 2025"));
        EXPECT_EQ(w.windowTitle(), w.lblJournalTitle->text());
        c.act(*this, ids);
        // SetDay only moves the calendar. DayPicked is the step that stores the editor and moves
        // JournalCurrentDate, so both are needed to act out a user's pick.
        w.ctCurDate->SetDay(next);
        w.DayPicked();
        EXPECT_EQ(ProgramState::current().JournalCurrentDate, next);
        EXPECT_EQ(entries(), c.expected(ids));
        // The window is closed before the next case puts another routine in place.
        window.reset();
    }
}

TEST_F(JournalWindow, TheListShowsTheDefaultTopicThenTheTopicsWithMarksAndPictures)
{
    const qint32 work = addTopic(QStringLiteral("Work"));
    // Parent type 2 has the goal's picture and 0 has none. Work, added without a type, is expected
    // as a free topic.
    const qint32 goal = addTopic(QStringLiteral("Run"), 2);
    const qint32 odd = addTopic(QStringLiteral("Odd"), 0);
    const qint32 onWork = addEntry(kToday, work, QStringLiteral("Busy"));
    // An entry whose topic has gone marks nothing and stays in the file.
    addEntry(kToday, 99, QStringLiteral("Orphan"));
    frmJournal& w = open();
    // Four rows are the default topic and the three added ones. The orphan's topic 99 must not
    // bring a row of its own.
    ASSERT_EQ(w.ctJournalEntries->topLevelItemCount(), 4);
    const struct {
        QString name;
        qint32 topic;
        int picture;
        bool marked;
        // The id of the row's entry on this date, kept as text, with "0" where there is none.
        QString entryId;
    } rows[] = {
        {QStringLiteral("James' Journal"), 0, JournalTopicsList::FreeTopic, false, QStringLiteral("0")},
        {QStringLiteral("Work"), work, JournalTopicsList::FreeTopic, true, QString::number(onWork)},
        {QStringLiteral("Run"), goal, JournalTopicsList::Goal, false, QStringLiteral("0")},
        {QStringLiteral("Odd"), odd, JournalTopicsList::NoPicture, false, QStringLiteral("0")},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The model's rows and the list's items run in step, so one index serves both.
        const JournalTopicRow& row = w.Topics().Rows[size_t(i)];
        EXPECT_EQ(w.ctJournalEntries->topLevelItem(i)->text(2), rows[i].name);
        // Column 0 carries the hidden data: the topic's id under UserRole and the entry's id under
        // the role after it. Column 1 holds the picture and column 2 the name.
        EXPECT_EQ(w.ctJournalEntries->topLevelItem(i)->data(0, Qt::UserRole).toInt(), rows[i].topic);
        EXPECT_EQ(w.ctJournalEntries->topLevelItem(i)->icon(1).isNull(), rows[i].picture == 0);
        EXPECT_EQ(row.TopicPicture, rows[i].picture);
        EXPECT_EQ(row.HasEntry, rows[i].marked);
        EXPECT_EQ(w.ctJournalEntries->topLevelItem(i)->data(0, Qt::UserRole + 1).toString(), rows[i].entryId);
    }
    // The default topic has no entry today, so the first marked row, Work, gives the text.
    EXPECT_EQ(shown(), QStringLiteral("Busy"));
}

// Each case starts on 29 February 2008, with an entry already waiting on the day the button should
// reach. Seeing that entry shows that the target day was loaded and not only that the date
// changed.
TEST_F(JournalWindow, TheDateButtonsStoreTheEntryAndMoveTheDate)
{
    const DayNumber leapDay = Days::Make(2008, 2, 29);
    struct Case {
        frmJournal::DateButton button;
        DayNumber expected;
    };
    // The years 2003, 2007, 2009 and 2013 are not leap years, so their steps end on the 28th.
    // Today does not depend on the date shown before.
    const Case cases[] = {
        {frmJournal::DateButton::YearBack, Days::Make(2007, 2, 28)},
        {frmJournal::DateButton::FiveYearsBack, Days::Make(2003, 2, 28)},
        {frmJournal::DateButton::FiveYearsNext, Days::Make(2013, 2, 28)},
        {frmJournal::DateButton::YearNext, Days::Make(2009, 2, 28)},
        {frmJournal::DateButton::Today, kToday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        openFreshRoutine();
        cRoutine::instance().FileName = file;
        ProgramState::current().JournalCurrentDate = leapDay;
        // This entry is added before the typed one is stored, which is why it comes first in the
        // list compared below.
        addEntry(c.expected, 0, QStringLiteral("There"));
        frmJournal& w = open();
        type(QStringLiteral("Leap"));
        // No separate save is made: the click itself has to store "Leap" under the leap day before
        // the date moves.
        w.DateButtonClick(c.button);
        EXPECT_EQ(ProgramState::current().JournalCurrentDate, c.expected);
        EXPECT_EQ(w.ctCurDate->Day(), c.expected);
        EXPECT_EQ(shown(), QStringLiteral("There"));
        EXPECT_EQ(entries(), (QStringList{entry(c.expected, 0, QStringLiteral("There")), entry(leapDay, 0, QStringLiteral("Leap"))}));
        window.reset();
    }
}

// The filter narrows the colours only when it is on and a row is selected. In every other case the
// days of all topics are coloured.
TEST_F(JournalWindow, TheDayColoursFollowTheFilterAndTheSelectedTopic)
{
    const qint32 work = addTopic(QStringLiteral("Work"));
    addEntry(Days::Make(2025, 3, 3), 0, QStringLiteral("a"));
    addEntry(Days::Make(2025, 3, 5), 0, QStringLiteral("b"));
    // The 5th has an entry in both topics, so it must stay coloured whichever of them is filtered.
    // The 3rd belongs to the default topic alone and the 9th to Work alone.
    addEntry(Days::Make(2025, 3, 5), work, QStringLiteral("c"));
    addEntry(Days::Make(2025, 3, 9), work, QStringLiteral("d"));
    // This entry lies outside March and is there for the move to April at the end.
    addEntry(Days::Make(2025, 4, 2), work, QStringLiteral("e"));
    frmJournal& w = open();
    struct Case {
        const char* name;
        bool filter;
        int row;
        QList<int> days;
    };
    const Case cases[] = {
        {"filter off, no row", false, -1, {3, 5, 9}},
        {"filter off, a topic", false, 1, {3, 5, 9}},
        {"filter on, no row", true, -1, {3, 5, 9}},
        {"filter on, a topic", true, 1, {5, 9}},
        {"filter on, the default topic", true, 0, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row -1 clears the selection. TopicSelected is called only for a real row, as there is no
        // topic to load without one.
        w.SelectRow(c.row);
        if (c.row >= 0)
            w.TopicSelected(c.row);
        // One window serves all the cases, so the box keeps its state between them and is changed
        // only where it differs. setChecked does not send the clicked signal, so FilterClick is
        // called by hand.
        if (w.chkFilter->isChecked() != c.filter) {
            w.chkFilter->setChecked(c.filter);
            w.FilterClick();
        }
        EXPECT_EQ(colouredDays(), c.days);
    }

    // A date set on the calendar from outside refreshes the colours alone.
    w.chkFilter->setChecked(false);
    type(QStringLiteral("unsaved"));
    // April has only Work's entry on the 2nd, while the default topic is still the one selected.
    // Day 2 is therefore coloured only because the filter is now off.
    w.ctCurDate->SetDay(Days::Make(2025, 4, 20));
    EXPECT_EQ(colouredDays(), QList<int>{2});
    EXPECT_EQ(ProgramState::current().JournalCurrentDate, kToday);
    EXPECT_EQ(shown(), QStringLiteral("unsaved"));
    // Today has no entry, so storing the unsaved text would have made a sixth.
    EXPECT_EQ(entries().size(), 5);
}

// This goes through the calendar's own key handling and calls no method of the window to pick the
// day, so it also checks that the calendar is connected to the store.
TEST_F(JournalWindow, ADayPickedWithTheKeysStoresAndMovesTheJournalDate)
{
    frmJournal& w = open();
    type(QStringLiteral("Today's"));
    // The calendar's day grid is a table view inside it and is found by its type. The key has to
    // go to the grid, which handles the arrows.
    QTableView* grid = w.ctCurDate->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(grid, &right);
    // Lets events queued by the key run before the results are checked.
    QApplication::processEvents();
    EXPECT_EQ(ProgramState::current().JournalCurrentDate, kToday + 1);
    EXPECT_EQ(entries(), QStringList{entry(kToday, 0, QStringLiteral("Today's"))});
    EXPECT_EQ(shown(), QString());
}

TEST_F(JournalWindow, TopicsAreAddedRenamedAndDeletedWithTheirEntries)
{
    // The name is stored with blanks around it, so that "[Work]" in the question further down
    // shows the trimming.
    const qint32 work = addTopic(QStringLiteral("  Work  "));
    // An entry 30 days back shows that deleting the topic reaches beyond the date on screen.
    addEntry(kToday - 30, work, QStringLiteral("old"));
    addEntry(kToday, work, QStringLiteral("now"));
    addEntry(kToday, 0, QStringLiteral("mine"));
    frmJournal& w = open();

    // Add: stores the editor first, selects the new topic on an empty editor.
    type(QStringLiteral("mine, more"));
    topicDialog.names = {QStringLiteral("Health")};
    w.AddTopic();
    const qint32 health = lastId(QStringLiteral("JournalTopics"));
    ASSERT_EQ(w.ctJournalEntries->topLevelItemCount(), 3);
    EXPECT_EQ(w.SelectedRow(), 2);
    EXPECT_EQ(w.pubJournal.JournalTopicId, health);
    // An id of -1 marks an entry that is not in the file yet, so a store would add it and not
    // update a row.
    EXPECT_EQ(w.pubJournal.Id, -1);
    EXPECT_EQ(shown(), QString());
    EXPECT_TRUE(entries().contains(entry(kToday, 0, QStringLiteral("mine, more"))));
    // A cancelled dialog changes nothing.
    w.AddTopic();
    EXPECT_EQ(w.ctJournalEntries->topLevelItemCount(), 3);

    // Rename: the list rebuilt with the row selected; the editor stays.
    type(QStringLiteral("typed"));
    // SelectRow only moves the selection. Without TopicSelected the entry in the editor is not
    // changed, so the typed text can be checked after the rename.
    w.SelectRow(2);
    topicDialog.names = {QStringLiteral("Fitness")};
    w.EditTopic();
    EXPECT_EQ(w.ctJournalEntries->topLevelItem(2)->text(2), QStringLiteral("Fitness"));
    EXPECT_EQ(w.SelectedRow(), 2);
    EXPECT_EQ(shown(), QStringLiteral("typed"));

    // Delete: the question names the topic trimmed; No keeps it, Yes removes
    // it with its entries on every date and shows the first remaining entry.
    w.SelectRow(1);
    // The answers are used in order: the first DeleteTopic gets No and the second gets Yes.
    messages.script({MsgAnswer::No, MsgAnswer::Yes});
    w.DeleteTopic();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("Are you sure you want to delete this topic?\r\n\r\n[Work]\r\n\r\n"
                                                     "Its entries on every date will be deleted with it."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Delete Topic"));
    EXPECT_EQ(messages.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.last().defaultAnswer, MsgAnswer::No);
    // After No, both of Work's entries and the default topic's one are still there.
    EXPECT_EQ(entries().size(), 3);
    w.DeleteTopic();
    EXPECT_EQ(entries(), QStringList{entry(kToday, 0, QStringLiteral("mine, more"))});
    EXPECT_EQ(rows(QStringLiteral("JournalTopics")).size(), 1);
    // The default topic and the renamed one remain. The default topic is the first with an entry
    // today, so its text is shown although no row is selected.
    EXPECT_EQ(w.ctJournalEntries->topLevelItemCount(), 2);
    EXPECT_EQ(w.SelectedRow(), -1);
    EXPECT_EQ(shown(), QStringLiteral("mine, more"));
}

// Both commands act on the selected row, and each must stop with one message when that is no row
// or row 0, the user's own journal.
TEST_F(JournalWindow, EditAndDeleteNeedATopicOfTheUsersOwn)
{
    addTopic(QStringLiteral("Work"));
    frmJournal& w = open();
    struct Case {
        const char* name;
        int row;
        // A pointer to the command, so that one loop can run both commands through the same
        // checks.
        void (frmJournal::*command)();
        QString prompt;
        QString title;
    };
    const QString own = QStringLiteral("Your own journal cannot be renamed or deleted. Select one of the topics you added.");
    const Case cases[] = {
        {"edit, nothing selected", -1, &frmJournal::EditTopic, QStringLiteral("Please select the topic you want to rename."),
         QStringLiteral("No Topic Selected")},
        {"delete, nothing selected", -1, &frmJournal::DeleteTopic,
         QStringLiteral("Please select the topic you want to delete."), QStringLiteral("No Topic Selected")},
        {"edit, own journal", 0, &frmJournal::EditTopic, own, QStringLiteral("Your Own Journal")},
        {"delete, own journal", 0, &frmJournal::DeleteTopic, own, QStringLiteral("Your Own Journal")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a count of 1 means this command's message alone.
        messages.clear();
        w.SelectRow(c.row);
        (w.*c.command)();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        EXPECT_EQ(messages.last().prompt, c.prompt);
        EXPECT_EQ(messages.last().title, c.title);
        // The refusal has to come before the name dialog is opened, and the one topic in the file
        // must stay.
        EXPECT_EQ(topicDialog.shown, 0);
        EXPECT_EQ(rows(QStringLiteral("JournalTopics")).size(), 1);
    }
}

TEST_F(JournalWindow, ARefreshAfterAPasteKeepsThePastedText)
{
    addEntry(kToday, 0, QStringLiteral("Ran"));
    frmJournal& w = open();
    QApplication::clipboard()->setText(QStringLiteral(" 5 km"));
    // The paste goes in at the cursor, so it is moved to the end for " 5 km" to follow "Ran".
    w.rtfJournal->moveCursor(QTextCursor::End);
    w.rtfJournal->paste();
    // The refresh comes with no store asked for first. The pasted text must still be in the editor
    // afterwards and in the file, in the same single entry.
    cWindow::instance().RefreshAllWindows(0);
    EXPECT_EQ(shown(), QStringLiteral("Ran 5 km"));
    EXPECT_EQ(entries(), QStringList{entry(kToday, 0, QStringLiteral("Ran 5 km"))});
}

TEST_F(JournalWindow, TheOpenersViewEntryAndTheCoachShowTheJournal)
{
    MainWindowParts parts;
    // The overrides put these local objects in place while the test runs. They have to stand
    // before InstallOpeners, so that the openers it sets are the ones checked here.
    MainWindowParts::Override partsInstalled{parts};
    CoachWindows coach;
    CoachWindows::Override coachInstalled{coach};
    frmJournal::InstallOpeners();
    ASSERT_TRUE(parts.ChildWindows[QStringLiteral("Journal")]);
    ASSERT_TRUE(parts.ViewJournalEntry);
    ASSERT_TRUE(coach.ShowJournal);

    const qint32 work = addTopic(QStringLiteral("Work"));
    const DayNumber earlier = kToday - 10;
    addEntry(earlier, 0, QStringLiteral("Mine"));
    const qint32 viewed = addEntry(earlier, work, QStringLiteral("Viewed"));
    // The cast gives null when the current window is not a journal, which is why each use is
    // followed by a check.
    const auto current = [] { return dynamic_cast<frmJournal*>(cWindow::instance().CurrentWindow()); };

    parts.ChildWindows[QStringLiteral("Journal")](std::nullopt);
    frmJournal* w = current();
    ASSERT_NE(w, nullptr);
    // The fixture's pointer takes the window over at once, so that it is deleted even if a later
    // assertion ends the test.
    window.reset(w);
    EXPECT_EQ(cWindow::instance().CurrentKey(), QStringLiteral("Journal"));
    EXPECT_EQ(w->pubType, cWindow::DataWindow);
    EXPECT_TRUE(w->isVisible());

    // View Entry on the search hit: the entry shown whatever the marks say.
    ProgramState::current().JournalCurrentDate = earlier;
    // On this date the default topic's "Mine" is what the list order would choose. "Viewed" can
    // show only if the entry is taken by its id.
    parts.ViewJournalEntry(viewed);
    EXPECT_EQ(current(), w);
    EXPECT_EQ(w->SelectedRow(), -1);
    EXPECT_EQ(shown(), QStringLiteral("Viewed"));
    EXPECT_EQ(w->ctCurDate->Day(), earlier);
    EXPECT_EQ(w->pubJournal.Id, viewed);

    // The coach: today's journal.
    ProgramState::current().JournalCurrentDate = earlier;
    // The fixture gives the window up before Unload closes it, so that it is not deleted a second
    // time. From here w must not be used until current() sets it again.
    window.release();
    w->Unload();
    QApplication::processEvents();
    // The test sets the current date itself, and the opener is expected to show the journal on it.
    ProgramState::current().JournalCurrentDate = kToday;
    coach.ShowJournal();
    w = current();
    ASSERT_NE(w, nullptr);
    window.reset(w);
    EXPECT_EQ(w->ctCurDate->Day(), kToday);
    // Both entries lie ten days back, so today's editor is empty.
    EXPECT_EQ(shown(), QString());
}

} // namespace
