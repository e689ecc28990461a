// The goal editor's resources, challenges and requirements: histories of
// entries written by OK, the shared temporary ids, Cancel, a new goal's
// entries, rows without a goal, the writers' failures, and the entry
// dialog itself.

#include "editors/GoalLists.h"
#include "editors/frmGoal.h"
#include "editors/frmROR.h"
#include "editors/ui/NumericEdit.h"

#include "../items/GoalTestSupport.h"
#include "../ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

namespace {

using goaltest::d;

// Holds both an apostrophe and double quotes, which would end an SQL literal early if the text
// were pasted into a statement.
const QString kQuoted = QStringLiteral("Mary's \"best\" help");

// One row as read back from the file. The defaulted comparison covers all three fields, so
// comparing two vectors of rows checks ids, owners, texts and order at once.
struct StoredRow {
    qint32 id;
    qint32 goalId;
    QString contents;
    bool operator==(const StoredRow&) const = default;
};

// Lets GoogleTest print a readable row when a comparison of rows fails.
std::ostream& operator<<(std::ostream& out, const StoredRow& r)
{
    return out << "{" << r.id << ", " << r.goalId << ", \"" << r.contents.toStdString() << "\"}";
}

QString tableOf(GoalList list)
{
    return GoalListRow::Columns(list).table().name();
}

// Stored rows go into the file directly, while the Add, Edit and Remove helpers act only through
// the editor's buttons. Rows and FileBytes then read the file back independently of the window, so
// a test can compare what the user did with what was written.
class GoalListEditor : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        ProgramState::current().TodayDate = d(2008, 1, 31);
    }

    // Writes past the editor on a connection that closes on return, and gives back the new row's
    // id for use in expectations.
    int StoreRow(GoalList list, int goalId, const QString& text)
    {
        db::Database db = db::Database::open(file);
        return int(GoalListRow::Columns(list).insert(db, GoalListRow{goalId, text}));
    }

    // Reads the rows of all goals, not just the edited one, so a write that touches another goal's
    // row shows up too. Ordering by Id makes the result comparable with rows listed in the order
    // they were inserted.
    std::vector<StoredRow> Rows(GoalList list)
    {
        std::vector<StoredRow> rows;
        db::Database db = db::Database::open(file);
        db::Query q(db, QStringLiteral("SELECT Id, GoalId, Contents FROM %1 ORDER BY Id").arg(tableOf(list)));
        while (q.next())
            rows.push_back({q.toInt(0), q.toInt(1), q.text(2)});
        return rows;
    }

    // Comparing the whole file is stricter than comparing the lists' tables: a change to any other
    // table would show as well.
    QByteArray FileBytes()
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // A goal with its text written and a support target, so OK's checks pass.
    int WrittenGoal()
    {
        const int id = AddGoal(0, d(2008, 12, 1));
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET Goal = 'Written', GoalSupport = 1 WHERE Id = ?"), {id});
        return id;
    }

    // The user's steps on a list, each through the list's buttons and frmROR.
    void Add(frmGoal& w, GoalList list, const QString& text)
    {
        // The steps are queued before the click, because the click runs the dialog to its end
        // before returning. The cast to a reference throws if a dialog of another type comes up.
        modal.then([text](QDialog& dlg) {
            auto& ror = dynamic_cast<frmROR&>(dlg);
            ror.setText(text);
            ror.btnOK->click();
        });
        w.listTab(list).add->click();
    }
    // Finds the first item with exactly this text, so texts within one list must differ for a test
    // to reach the right row. A miss is recorded as a failure and returns null.
    QTreeWidgetItem* Item(frmGoal& w, GoalList list, const QString& text)
    {
        QTreeWidget* view = w.listTab(list).view;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            if (view->topLevelItem(i)->text(0) == text)
                return view->topLevelItem(i);
        }
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    void Edit(frmGoal& w, GoalList list, const QString& from, const QString& to)
    {
        w.listTab(list).view->setCurrentItem(Item(w, list, from));
        modal.then([from, to](QDialog& dlg) {
            auto& ror = dynamic_cast<frmROR&>(dlg);
            // The dialog has to open with the text the list shows now, including text from an
            // earlier edit that has not been stored yet.
            EXPECT_EQ(ror.text(), from);
            // The padding must be trimmed on the way in: callers look the item up, and compare the
            // stored row, by the bare text.
            ror.setText(QStringLiteral("  ") + to + QStringLiteral(" "));
            ror.btnOK->click();
        });
        w.listTab(list).edit->click();
    }
    // Queues no dialog steps, since removing an entry is not expected to ask anything.
    void Remove(frmGoal& w, GoalList list, const QString& text)
    {
        w.listTab(list).view->setCurrentItem(Item(w, list, text));
        w.listTab(list).remove->click();
    }

    uitest::ScriptedModal modal;
};

// Each history runs on every list in one editor; the table afterwards holds
// the stored rows by their histories and the added rows in the order added.
TEST_F(GoalListEditor, EveryHistoryOfAnEntryReachesItsTableOnOK)
{
    enum class Op { Edit, Remove };
    struct History {
        const char* name;
        bool stored;                       // a row in the file when the editor opens
        std::vector<std::pair<Op, QString>> ops;
        std::optional<QString> expected;   // the row's text after OK; none: no row
    };
    // The name is also the entry's first text, in the file or typed through Add, so the names must
    // be distinct. Five histories start from a stored row and three from Add.
    const History histories[] = {
        {"loaded, untouched", true, {}, QStringLiteral("loaded, untouched")},
        {"added", false, {}, QStringLiteral("added")},
        {"added and edited", false, {{Op::Edit, kQuoted}}, kQuoted},
        {"added and removed", false, {{Op::Remove, {}}}, std::nullopt},
        {"loaded and edited", true, {{Op::Edit, kQuoted + QStringLiteral(" 2")}}, kQuoted + QStringLiteral(" 2")},
        {"edited twice", true, {{Op::Edit, QStringLiteral("once")}, {Op::Edit, QStringLiteral("twice")}},
         QStringLiteral("twice")},
        {"edited then removed", true, {{Op::Edit, QStringLiteral("gone")}, {Op::Remove, {}}}, std::nullopt},
        {"removed", true, {{Op::Remove, {}}}, std::nullopt},
    };
    const int goal = WrittenGoal();
    const int other = WrittenGoal();
    std::map<GoalList, std::vector<StoredRow>> expected;
    for (const GoalList list : GoalListRow::AllLists) {
        // Another goal's row sits in the same table and must come through OK unchanged.
        expected[list].push_back({StoreRow(list, other, QStringLiteral("another goal's")), other,
                                  QStringLiteral("another goal's")});
        for (const History& h : histories) {
            if (!h.stored)
                continue;
            const int id = StoreRow(list, goal, QString::fromLatin1(h.name));
            // Expected rows are appended in the order they are stored, which is also id order. A
            // history that ends in removal adds none.
            if (h.expected)
                expected[list].push_back({id, goal, *h.expected});
        }
    }

    cGoal g = Loaded(goal);
    frmGoal w(g, EditorMode::Edit);
    for (const GoalList list : GoalListRow::AllLists) {
        SCOPED_TRACE(tableOf(list).toStdString());
        // Takes the id after the highest one stored, read before OK. If ids start at 1, the other
        // goal's row and the five stored histories take 1 to 6, so "added" is expected at 7 and
        // "added and edited" at 8. Rows 5 and 6 are removed, yet their ids are not reused, and
        // "added and removed" uses up no id.
        int nextId = 0;
        for (const auto& row : Rows(list))
            nextId = std::max(nextId, row.id + 1);
        for (const History& h : histories) {
            SCOPED_TRACE(h.name);
            // Follows the entry's current text through the history, because Edit and Remove find
            // the item by what the list shows.
            QString text = QString::fromLatin1(h.name);
            if (!h.stored)
                Add(w, list, text);
            for (const auto& [op, to] : h.ops) {
                if (op == Op::Edit) {
                    Edit(w, list, text, to);
                    text = to;
                } else {
                    Remove(w, list, text);
                }
            }
            // Added rows are inserted in the order they were added.
            if (!h.stored && h.expected)
                expected[list].push_back({nextId++, goal, *h.expected});
        }
    }
    const QByteArray untouched = FileBytes();
    EXPECT_EQ(FileBytes(), untouched);
    w.btnOK->click();
    EXPECT_FALSE(g.WasCancelled);
    // A row that was added and then removed, or edited and then removed, must not make a writer
    // report an error either.
    EXPECT_EQ(messages.count(), 0);
    for (const GoalList list : GoalListRow::AllLists) {
        SCOPED_TRACE(tableOf(list).toStdString());
        EXPECT_EQ(Rows(list), expected[list]);
    }
}

// The three lists draw temporary ids from one counter, so an id is unique across the whole editor
// until OK. Cancel must drop pending adds, edits and removals alike.
TEST_F(GoalListEditor, AddsTakeConsecutiveTemporaryIdsAcrossTheListsAndCancelLeavesTheFile)
{
    const int goal = WrittenGoal();
    for (const GoalList list : GoalListRow::AllLists)
        StoreRow(list, goal, QStringLiteral("stored"));
    const QByteArray before = FileBytes();
    cGoal g = Loaded(goal);
    frmGoal w(g, EditorMode::Edit);
    // Returns to Resources after Challenges, so a separate counter for each list would give
    // different ids.
    const GoalList order[] = {GoalList::Resources, GoalList::Challenges, GoalList::Resources,
                              GoalList::Requirements};
    for (size_t i = 0; i < std::size(order); ++i)
        Add(w, order[i], QStringLiteral("entry %1").arg(i));
    std::vector<std::pair<GoalList, qint32>> ids;
    for (const GoalList list : GoalListRow::AllLists) {
        for (const RORRow& row : w.Lists.of(list).rows()) {
            // The stored row is in the list as well, under its real id, and is skipped here.
            if (row.State == RORRowState::Added)
                ids.emplace_back(list, row.Id);
        }
        // The item shown carries the row's id.
        QTreeWidget* view = w.listTab(list).view;
        // Added entries go to the end of both the view and the rows, so the last of each must be
        // the same entry.
        EXPECT_EQ(view->topLevelItem(view->topLevelItemCount() - 1)->data(0, Qt::UserRole).toInt(),
                  w.Lists.of(list).rows().back().Id);
    }
    // Grouped by list, not by time: entries 0 and 2 went to Resources and so have 9000000 and
    // 9000002, entry 1 went to Challenges and entry 3 to Requirements. The counter is left one
    // past the last id given out.
    const std::vector<std::pair<GoalList, qint32>> expected{{GoalList::Resources, 9000000},
                                                            {GoalList::Resources, 9000002},
                                                            {GoalList::Challenges, 9000001},
                                                            {GoalList::Requirements, 9000003}};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(w.Lists.pubTMPId, 9000004);

    // With the four adds above, every kind of pending change is waiting when Cancel is pressed.
    Edit(w, GoalList::Challenges, QStringLiteral("stored"), kQuoted);
    Remove(w, GoalList::Requirements, QStringLiteral("stored"));
    w.btnCancel->click();
    EXPECT_TRUE(g.WasCancelled);
    EXPECT_EQ(FileBytes(), before);
}

// The new goal gets its id only when OK stores it, so its entries have to be written after that
// and under that id. Rows whose goal id is 0 must be neither shown in the new goal's lists nor
// taken over by it.
TEST_F(GoalListEditor, ANewGoalsEntriesCarryItsIdAndRowsWithoutAGoalAreLeftAlone)
{
    std::map<GoalList, std::vector<StoredRow>> orphans;
    for (const GoalList list : GoalListRow::AllLists) {
        const int id = StoreRow(list, 0, QStringLiteral("without a goal"));
        orphans[list].push_back({id, 0, QStringLiteral("without a goal")});
    }
    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    frmGoal w(g, EditorMode::Add);
    for (const GoalList list : GoalListRow::AllLists) {
        EXPECT_EQ(w.listTab(list).view->topLevelItemCount(), 0) << "a new goal opens with empty lists";
        Add(w, list, kQuoted);
    }
    w.txtTitle->setText(QStringLiteral("New"));
    w.txtGoal->setPlainText(QStringLiteral("Written"));
    w.txtGoalSupport->setValue(QStringLiteral("1"));
    w.btnOK->click();
    // The rows checked below carry g.Id, so the test stops here if OK was refused or no id came
    // back.
    ASSERT_FALSE(g.WasCancelled);
    ASSERT_GT(g.Id, 0);
    for (const GoalList list : GoalListRow::AllLists) {
        SCOPED_TRACE(tableOf(list).toStdString());
        std::vector<StoredRow> expected = orphans[list];
        // The orphan is the last row so far, so the new entry takes the id after it: orphan 1,
        // entry 2.
        expected.push_back({expected.back().id + 1, g.Id, kQuoted});
        EXPECT_EQ(Rows(list), expected);
    }
}

// The beep count is a running total: two for Edit and Remove with nothing highlighted, still two
// after a removal that works, four after both are tried again, and five after Edit on an empty
// list.
TEST_F(GoalListEditor, EditAndRemoveBeepWithoutAHighlightedItemAndAfterARemoval)
{
    const int goal = WrittenGoal();
    StoreRow(GoalList::Challenges, goal, QStringLiteral("one"));
    StoreRow(GoalList::Challenges, goal, QStringLiteral("two"));
    cGoal g = Loaded(goal);
    frmGoal w(g, EditorMode::Edit);
    const frmGoal::ListTab& tab = w.listTab(GoalList::Challenges);
    ASSERT_EQ(tab.view->topLevelItemCount(), 2);
    EXPECT_TRUE(tab.view->selectedItems().isEmpty()) << "nothing is highlighted after loading";
    tab.edit->click();
    tab.remove->click();
    EXPECT_EQ(feedback.beeps, 2);
    // A refused Edit must not bring up the entry dialog.
    EXPECT_TRUE(modal.shown.empty());

    Remove(w, GoalList::Challenges, QStringLiteral("one"));
    EXPECT_EQ(feedback.beeps, 2);
    // The highlight is cleared and does not move to the next item, so a second press of Remove
    // cannot take "two" as well.
    EXPECT_TRUE(tab.view->selectedItems().isEmpty());
    tab.edit->click();
    tab.remove->click();
    EXPECT_EQ(feedback.beeps, 4);
    ASSERT_EQ(tab.view->topLevelItemCount(), 1);
    EXPECT_EQ(tab.view->topLevelItem(0)->text(0), QStringLiteral("two"));

    // An empty list beeps too, and a cancelled Add adds nothing.
    const frmGoal::ListTab& empty = w.listTab(GoalList::Requirements);
    empty.edit->click();
    EXPECT_EQ(feedback.beeps, 5);
    // The text is set before the dialog is rejected, so the checks below show that typed text
    // alone adds nothing to the view or the rows.
    modal.then([](QDialog& dlg) {
        dynamic_cast<frmROR&>(dlg).setText(QStringLiteral("kept out"));
        dlg.reject();
    });
    empty.add->click();
    EXPECT_EQ(empty.view->topLevelItemCount(), 0);
    EXPECT_TRUE(w.Lists.Requirements.rows().empty());
}

// The writers without the window: nothing to write opens nothing, a failing
// writer reports under its label and leaves, and the others still write.
TEST_F(GoalListEditor, WritersOpenNothingWithoutChangesAndFailAlone)
{
    const int goal = WrittenGoal();
    const int stored = StoreRow(GoalList::Resources, goal, QStringLiteral("stored"));

    GoalLists unchanged;
    unchanged.Load(file, goal);
    ASSERT_EQ(unchanged.Resources.rows().size(), 1u);
    const QString missing = tmp.file(QStringLiteral("no such routine.vtr"));
    // The path names no file, so the writers succeed here only if they have nothing to write and
    // never open it. The exists check below shows that none was created on the way.
    EXPECT_TRUE(unchanged.Write(missing, goal));
    GoalLists addedAndRemoved;
    const RORRow& row = addedAndRemoved.Challenges.Add(QStringLiteral("brief"), addedAndRemoved.pubTMPId);
    // Removing an entry that was never stored cancels the add, leaving nothing to insert and
    // nothing to delete.
    addedAndRemoved.Challenges.Remove(row.Id);
    EXPECT_TRUE(addedAndRemoved.Write(missing, goal));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(QFile::exists(missing));

    // A row removed by someone else since loading: its rewrite is silent.
    GoalLists lists;
    lists.Load(file, goal);
    // The row is deleted from the file after this edit, so the update will match nothing. That
    // must neither raise a message nor put the row back.
    lists.Resources.Edit(stored, QStringLiteral("edited"));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("DELETE FROM Resources WHERE Id = ?"), {stored});
    }
    // A text longer than the column fails the Challenges writer only.
    lists.Challenges.Add(QString(256, QLatin1Char('x')), lists.pubTMPId);
    // This text would fit, but it comes after the failing one in the same writer, which stops at
    // its first failure. The Challenges table therefore stays empty.
    lists.Challenges.Add(QStringLiteral("after the failure"), lists.pubTMPId);
    lists.Requirements.Add(kQuoted, lists.pubTMPId);
    // One failing writer makes the whole result false, yet what the other writers stored stays:
    // the requirement added after the bad challenge is in its table.
    EXPECT_FALSE(lists.Write(file, goal));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("frmGoal - UpdateChallenges")))
        << messages.last().prompt.toStdString();
    EXPECT_TRUE(Rows(GoalList::Resources).empty());
    EXPECT_TRUE(Rows(GoalList::Challenges).empty());
    ASSERT_EQ(Rows(GoalList::Requirements).size(), 1u);
    EXPECT_EQ(Rows(GoalList::Requirements)[0].contents, kQuoted);
}

// Adds nothing to the base fixture, whose beep counter the tests read, and keeps the dialog's
// tests under a name of their own.
class EntryDialog : public goaltest::GoalRoutine {};

TEST_F(EntryDialog, CaptionsByStyleBlankOKAndEveryWayOfCancelling)
{
    struct Caption {
        int style;
        QString window;
        QString frame;
    };
    // Styles 1 to 3 take their window and frame captions from the string resources, one pair for
    // each list. Style 0 matches no list and keeps the plain "ROR" in both places.
    const Caption captions[] = {
        {0, QStringLiteral("ROR"), QStringLiteral("ROR")},
        {1, uitest::text("frmROR.LoadCaptionResource"), uitest::text("frmROR.LoadFrameResource")},
        {2, uitest::text("frmROR.LoadCaptionChallenge"), uitest::text("frmROR.LoadFrameChallenge")},
        {3, uitest::text("frmROR.LoadCaptionRequirement"), uitest::text("frmROR.LoadFrameRequirement")},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.style);
        frmROR dialog(c.style, 1);
        EXPECT_EQ(dialog.windowTitle(), c.window);
        EXPECT_EQ(dialog.fraROR->title(), c.frame);
        // The dialog starts out as cancelled and only an accepted OK changes that, so every other
        // way out reports a cancel.
        EXPECT_TRUE(dialog.pubWasCancelled);
    }

    // Delivers the key straight to the widget and returns once it is handled, so no focus or
    // active window is needed. The event can live on the stack because sendEvent does not take
    // ownership of it.
    auto press = [](QWidget& target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    };
    {
        frmROR dialog(1, 1);
        dialog.show();
        // Spaces and a tab count as blank: OK beeps, the dialog stays open and still stands as
        // cancelled.
        dialog.setText(QStringLiteral("  \t "));
        dialog.btnOK->click();
        EXPECT_EQ(feedback.beeps, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.pubWasCancelled);
        // Enter in the box is OK.
        dialog.setText(QStringLiteral("Ready"));
        press(*dialog.txtROR, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.pubWasCancelled);
    }
    struct Leave {
        const char* name;
        std::function<void(frmROR&)> leave;
    };
    // Escape is sent to the text box, where the user would be typing, so the box must not swallow
    // it.
    const Leave leaves[] = {
        {"Cancel", [](frmROR& d) { d.btnCancel->click(); }},
        {"Escape", [&press](frmROR& d) { press(*d.txtROR, Qt::Key_Escape); }},
        {"the close box", [](frmROR& d) { d.close(); }},
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.name);
        frmROR dialog(2, 2);
        dialog.show();
        dialog.setText(QStringLiteral("Typed"));
        l.leave(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.pubWasCancelled);
    }
}

// The limit has to hold for typing as well as for text set from code. A text of 256 characters
// fails in the Challenges writer above, so the box must cut it before it gets that far.
TEST_F(EntryDialog, TheBoxTakesTwoHundredFiftyFiveCharacters)
{
    frmROR dialog(3, 1);
    const QString full(frmROR::MaxLength, QLatin1Char('a'));
    dialog.setText(full);
    EXPECT_EQ(dialog.text(), full);
    // With the cursor at the end, the two extra characters are the ones over the limit, so the
    // text must come back as it was.
    dialog.txtROR->moveCursor(QTextCursor::End);
    dialog.txtROR->insertPlainText(QStringLiteral("bc"));
    EXPECT_EQ(dialog.text(), full);
    // Thirteen characters too many, cut from the end so that the first part is kept.
    dialog.setText(full + QStringLiteral("pasted beyond"));
    EXPECT_EQ(dialog.text(), full);
    // A full box is still a valid entry, so OK accepts it.
    dialog.btnOK->click();
    EXPECT_FALSE(dialog.pubWasCancelled);
}

} // namespace
