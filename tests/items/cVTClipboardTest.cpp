// The program's clipboard through the selected item's commands: storing
// and its redraws, moves within a file, copies within and across files,
// cuts across files that keep or remove their source, refusals with the
// warning beep, whole files, and a read-only import file.

#include "GoalBranchFixture.h"

#include "routine/cVTClipboard.h"
#include "selection/cCurItem.h"
#include "services/ProgramState.h"
#include "services/ReadOnlyFilePort.h"
#include "services/cTranslator.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInMainWindow.h"

#include <QDir>
#include <functional>

namespace {

// Stands in for the main window and counts the redraws asked for, so a test can tell a command
// that changed something on screen from one that did not. It installs itself for as long as it
// lives.
class CountingRefresh : public StandInMainWindow {
public:
    void UpdateInterface() override { ++count; }
    int count = 0;

private:
    Override m_installed{*this};
};

// Answers by comparing the path text with one chosen path, so a test can make a file read-only
// without touching the attributes on disk.
class ReadOnlyFiles : public ReadOnlyFilePort {
public:
    bool IsReadOnly(const QString& path) const override { return path == readOnly; }
    QString readOnly;

private:
    Override m_installed{*this};
};

using Command = void (cCurItem::*)();

class Clipboard : public goalbranch::GoalBranch {
protected:
    void SetUp() override
    {
        // The base builds the routine file and its items first, since the naming after it and the
        // import file work on what it made.
        GoalBranch::SetUp();
        NameItems();
        // The clipboard is one object for the whole program and outlives a test. It is emptied
        // here and again in TearDown, so that a path into a test folder already gone is not
        // carried over.
        cVTClipboard::instance().Clear();
        // An import file with one active goal IG in it.
        import = ImportFile("Shared.vti");
        IG = RoutineBuilder::AddObjective(import, {.title = QStringLiteral("IG"), .status = ItemStatus::Active,
                                                   .due = goalbranch::kToday, .preset = DatePreset::None,
                                                   .archived = false});
    }
    void TearDown() override { cVTClipboard::instance().Clear(); }

    // The routine and the import file as SetUp left them, for the next row
    // of a table: copied once, then copied back for each row, in place of
    // building the fixture again.
    void Restore()
    {
        // The spare copies are made on the first call, so that call has to come before anything
        // changes the files. The table's loop does this by calling Restore ahead of a row's steps.
        const std::pair<QString, QString> files[] = {{file, file + QStringLiteral(".set-up")},
                                                     {import, import + QStringLiteral(".set-up")}};
        for (const auto& [path, kept] : files) {
            if (!QFile::exists(kept)) {
                // A failed ASSERT leaves Restore alone, not the test that called it; the test is
                // marked as failed but its loop goes on.
                ASSERT_TRUE(QFile::copy(path, kept));
                continue;
            }
            // QFile::copy does not overwrite an existing file, so the used one has to go first.
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::copy(kept, path));
        }
        // The clipboard and the messages are reset here. Beeps and redraws are not, so the caller
        // sets those to zero itself.
        cVTClipboard::instance().Clear();
        messages.clear();
    }

    // Marks the import goal as completed. An active goal can then not be copied under it, which
    // gives the tests a paste that the target refuses.
    void CompleteIG()
    {
        db::Database db = db::Database::open(import);
        db.execute(QStringLiteral("UPDATE Goals SET Status = 3 WHERE Id = ?"), {IG});
    }

    // Selects an item of a file and runs one command on it.
    void Run(Command command, qint32 type, qint32 id, const QString& inFile)
    {
        // The commands take no arguments and work on the selected item, so the selection is set in
        // full before each one: type, Id, file and kind of file.
        cCurItem& item = cCurItem::instance();
        item.SetCurType(type);
        item.SetId(id);
        item.SetFileName(inFile);
        // The kind follows from the path's text: the routine's own spelling gives 1 and anything
        // else gives 2.
        item.SetFiletype(inFile == file ? 1 : 2);
        (item.*command)();
    }

    // What the clipboard holds: "action type id file", the file as R
    // (routine), I (import file) or the path.
    std::string Held() const
    {
        const cVTClipboard& c = cVTClipboard::instance();
        // Short letters keep the expected strings free of temporary paths. An empty clipboard has
        // no file name, so its text is three zeros and a trailing blank.
        const QString where = c.FileName == file ? QStringLiteral("R") : c.FileName == import ? QStringLiteral("I") : c.FileName;
        return QStringLiteral("%1 %2 %3 %4").arg(c.ClipboardAction).arg(c.ItemType).arg(c.ItemId).arg(where).toStdString();
    }

    // The top-level goals of a file with their branches.
    std::string Goals(const QString& inFile)
    {
        // The Ids are gathered first and the connection closed at the end of the block, because
        // Branch reads the file again for each of them. Ordering by Id puts newly copied goals
        // after the older ones.
        std::vector<int> ids;
        {
            db::Database db = db::Database::open(inFile);
            for (db::Query q(db, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = 0 ORDER BY Id")); q.next();)
                ids.push_back(q.toInt(0));
        }
        QStringList out;
        for (int id : ids)
            out << QString::fromStdString(Branch(inFile, id));
        return out.join(QLatin1Char(' ')).toStdString();
    }

    QString import;
    int IG = 0;
    CountingRefresh refresh;
    ReadOnlyFiles readOnly;
    ProgramStateGuard state;
};

// Children stand in brackets after their parent, goals and tasks ahead of questions, so one string
// compares a whole tree. This is the routine before any command.
const std::string kRoutine = "O(G(C1(GG E1 Q1) C1c T(TT(TTa) QT) Tn QG QGc) S(QS) QO)";
// G as it looks after a copy. TTa is missing: it is active under the completed task TT, and a copy
// refuses it there. A move keeps it, so the two strings also tell a copy from a move.
const std::string kCopied = "G(C1(GG E1 Q1) C1c T(TT QT) Tn QG QGc)";

TEST_F(Clipboard, Scenarios)
{
    struct Case {
        const char* name;
        std::function<void()> steps;
        // Beeps and redraws are totals over the steps of a row, not per command.
        int beeps;
        int refreshes;
        std::string held;  // the clipboard afterwards
        // Called after the steps, so it reads the files as they are then.
        std::function<std::string()> observe;
        std::string expected;
    };
    using C = cCurItem;
    const auto routineGoals = [this] { return Goals(file); };
    const auto importGoals = [this] { return Goals(import); };
    const std::string holdsNothing = "0 0 0 ";
    // The numbers given to Run are item types: 2 a goal, 3 a task, 5 a creed, 6 a question, 8 the
    // root of a routine and 9 that of an import file. Roots have no row and go by Id 0. In the
    // held text the first number is the action, 1 after Cut and 2 after Copy.
    const Case cases[] = {
        {"paste with an empty clipboard", [&] { Run(&C::Paste, 2, S, file); }, 0, 0, holdsNothing, routineGoals,
         kRoutine},
        {"storing: a cut redraws, a copy after it redraws, a copy after a copy does not",
         [&] {
             // Two redraws from four commands: the cut marks an item, and the first copy takes
             // that mark away again. The last two copies replace a copy and have nothing to
             // redraw.
             Run(&C::Cut, 2, G, file);
             Run(&C::Copy, 2, S, file);
             Run(&C::CopyItem, 2, S, file);
             Run(&C::CopyBranch, 3, T, file);
         },
         0, 2, "4 3 " + std::to_string(T) + " R", routineGoals, kRoutine},
        {"a cut goal pasted on its routine's root becomes an objective and empties the clipboard",
         [&] {
             // The second paste shows that a move uses up the cut: it finds an empty clipboard and
             // adds neither a beep nor a redraw. G keeps its row, so it still sorts after O by Id.
             Run(&C::Cut, 2, G, file);
             Run(&C::Paste, 8, 0, file);
             Run(&C::Paste, 8, 0, file);
         },
         0, 2, holdsNothing, routineGoals,
         "O(S(QS) QO) G(C1(GG E1 Q1) C1c T(TT(TTa) QT) Tn QG QGc)"},
        {"a cut goal pasted onto another goal of its file moves under it",
         [&] {
             Run(&C::Cut, 2, C1, file);
             Run(&C::Paste, 2, S, file);
         },
         0, 2, holdsNothing, routineGoals, "O(G(C1c T(TT(TTa) QT) Tn QG QGc) S(C1(GG E1 Q1) QS) QO)"},
        {"a cut goal pasted onto itself beeps and keeps the cut",
         [&] {
             Run(&C::Cut, 2, G, file);
             Run(&C::Paste, 2, G, file);
         },
         1, 1, "1 2 " + std::to_string(G) + " R", routineGoals, kRoutine},
        {"a cut goal pasted onto its own sub-goal beeps and moves nothing",
         [&] {
             // GG lies below G, in C1. Moving G under it would close the branch into a ring that
             // no longer hangs from any top-level goal.
             Run(&C::Cut, 2, G, file);
             Run(&C::Paste, 2, GG, file);
         },
         1, 1, "1 2 " + std::to_string(G) + " R", routineGoals, kRoutine},
        {"a cut task pasted onto a task below it beeps",
         [&] {
             Run(&C::Cut, 3, T, file);
             Run(&C::Paste, 3, TTa, file);
         },
         1, 1, "1 3 " + std::to_string(T) + " R", routineGoals, kRoutine},
        {"a cut task pasted onto another task of its file moves under it",
         [&] {
             Run(&C::Cut, 3, Tn, file);
             Run(&C::Paste, 3, TT, file);
         },
         0, 2, holdsNothing, routineGoals, "O(G(C1(GG E1 Q1) C1c T(TT(TTa Tn) QT) QG QGc) S(QS) QO)"},
        {"a cut question pasted on the routine's root leaves its goal",
         [&] {
             // Branch shows that S has lost its question, and the question's own ParentType shows
             // where it went: 8, the routine's root.
             Run(&C::Cut, 6, QS, file);
             Run(&C::Paste, 8, 0, file);
         },
         0, 2, holdsNothing, [this] { return Branch(file, S) + " " + Stored(QStringLiteral("Enhancements"), QS, QStringLiteral("ParentType")).toString().toStdString(); },
         "S 8"},
        {"a cut goal pasted on the root of its own import file beeps",
         [&] {
             Run(&C::Cut, 2, IG, import);
             Run(&C::Paste, 9, 0, import);
         },
         1, 1, "1 2 " + std::to_string(IG) + " I", importGoals, "IG"},
        {"a copied goal pasted on the root of its own import file is copied there",
         [&] {
             // A copy stays on the clipboard after its paste and can be pasted again, unlike a cut
             // that moved. The single redraw is the paste's.
             Run(&C::Copy, 2, IG, import);
             Run(&C::Paste, 9, 0, import);
         },
         0, 1, "2 2 " + std::to_string(IG) + " I", importGoals, "IG IG"},
        {"a cut creed pasted in its own file does nothing and keeps the cut",
         [&] {
             // Unlike the refused goals and tasks above, this makes no beep; the one redraw is
             // from the cut.
             Run(&C::Cut, 5, Creed, file);
             Run(&C::Paste, 2, S, file);
         },
         0, 1, "1 5 " + std::to_string(Creed) + " R", routineGoals, kRoutine},
        {"copy item: the goal alone; copy branch and copy: the goal with its branch",
         [&] {
             // Three pastes under the same goal, so the results stand side by side in the order
             // they were made: the bare G, then two full branches. Storing a copy over a copy
             // redraws nothing, which leaves one redraw per paste.
             Run(&C::CopyItem, 2, G, file);
             Run(&C::Paste, 2, S, file);
             Run(&C::CopyBranch, 2, G, file);
             Run(&C::Paste, 2, S, file);
             Run(&C::Copy, 2, G, file);
             Run(&C::Paste, 2, S, file);
         },
         0, 3, "2 2 " + std::to_string(G) + " R", [this] { return Branch(file, S); },
         "S(G " + kCopied + " " + kCopied + " QS)"},
        {"a copied goal pasted onto its own sub-goal: the branch once",
         [&] {
             // The target lies inside the branch being copied. The copy has to be of the branch as
             // it was before the paste; otherwise it would meet its own new goals under C1 and go
             // on copying them.
             Run(&C::Copy, 2, G, file);
             Run(&C::Paste, 2, C1, file);
         },
         0, 1, "2 2 " + std::to_string(G) + " R", [this] { return Branch(file, C1); },
         "C1(GG " + kCopied + " E1 Q1)"},
        {"a copied goal pasted onto a task beeps",
         [&] {
             Run(&C::Copy, 2, G, file);
             Run(&C::Paste, 3, T, file);
         },
         1, 0, "2 2 " + std::to_string(G) + " R", routineGoals, kRoutine},
        {"a cut task pasted onto a goal of an import file moves there with its branch",
         [&] {
             // Between two files a cut is a copy followed by removing the source, so the copy's
             // rules apply to it as well.
             Run(&C::Cut, 3, T, file);
             Run(&C::Paste, 2, IG, import);
         },
         0, 2, holdsNothing, [this] { return Goals(import) + " | " + Goals(file); },
         // TTa, active under a completed task, is refused and goes with its source.
         "IG(T(TT QT)) | O(G(C1(GG E1 Q1) C1c Tn QG QGc) S(QS) QO)"},
        {"a cut goal pasted into another file whose copy is refused keeps its source and the cut",
         [&] {
             // The import goal has to be completed before the paste, so that S is refused under
             // it. Removing the source regardless would lose S from both files, so the source and
             // the cut both stay.
             CompleteIG();
             Run(&C::Cut, 2, S, file);
             Run(&C::Paste, 2, IG, import);
         },
         0, 2, "1 2 " + std::to_string(S) + " R", [this] { return Goals(import) + " | " + Goals(file); },
         "IG | " + kRoutine},
        {"a creed pasted into another file onto a goal hangs under it",
         [&] {
             Run(&C::Copy, 5, Creed, file);
             Run(&C::Paste, 2, IG, import);
         },
         0, 1, "2 5 " + std::to_string(Creed) + " R",
         [this] {
             // The creed is the one row in this table of the import file, so the query needs no
             // condition. It joins text, parent and parent type into one string to compare.
             db::Database db = db::Database::open(import);
             return db.scalar(QStringLiteral("SELECT Enhancement || ' ' || ParentId || ' ' || ParentType "
                                             "FROM Enhancements")).toString().toStdString();
         },
         "Creed " + std::to_string(IG) + " 2"},
        {"the routine's root copied onto an item of an import file: the whole routine",
         [&] {
             // A root has no goal of its own to copy, so its objectives are copied, and they hang
             // under the goal pasted onto. The clipboard names the root itself: type 8, Id 0.
             Run(&C::Copy, 8, 0, file);
             Run(&C::Paste, 2, IG, import);
         },
         0, 1, "2 8 0 R", importGoals, "IG O(G(C1(GG E1 Q1) C1c T(TT QT) Tn QG QGc) S(QS) QO)"},
        {"cut, copy item and copy branch of a root do nothing",
         [&] {
             // Each is ignored without a beep. The paste at the end shows that none of them stored
             // anything, as there is nothing to paste.
             Run(&C::Cut, 8, 0, file);
             Run(&C::CopyItem, 9, 0, import);
             Run(&C::CopyBranch, 8, 0, file);
             Run(&C::Paste, 2, S, file);
         },
         0, 0, holdsNothing, routineGoals, kRoutine},
        {"with nothing selected the five commands beep",
         [&] {
             // Type 0 stands for no selection. Paste beeps here although it is silent in the first
             // row, where the clipboard is just as empty but a goal is selected.
             for (Command command : {&C::Cut, &C::Copy, &C::CopyItem, &C::CopyBranch, &C::Paste})
                 Run(command, 0, 0, file);
         },
         5, 0, holdsNothing, routineGoals, kRoutine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes first in each round, so a row never sees files or a clipboard changed by the row
        // before it, and the rows can be reordered.
        Restore();
        feedback.beeps = 0;
        refresh.count = 0;
        c.steps();
        EXPECT_EQ(feedback.beeps, c.beeps);
        EXPECT_EQ(refresh.count, c.refreshes);
        EXPECT_EQ(Held(), c.held);
        EXPECT_EQ(c.observe(), c.expected);
    }
}

// The same routine reached by another spelling of its path is the same
// file: the cut moves, it is not copied and its source removed.
TEST_F(Clipboard, MoveOrCopyIsDecidedByFileIdentity)
{
    // The extra "/./" names the same directory, so the two paths differ as text but lead to one
    // file. Comparing the strings would take this for a paste into another file.
    const QString otherSpelling = QFileInfo(file).absolutePath() + QStringLiteral("/./") + QFileInfo(file).fileName();
    ASSERT_NE(otherSpelling, file);
    const int goals = Count(QStringLiteral("Goals"));
    Run(&cCurItem::Cut, 2, C1, file);
    Run(&cCurItem::Paste, 2, S, otherSpelling);
    // The row with C1's old Id now hangs under S. A copy would have made a new row and removed
    // this one, so the Id is the proof of a move.
    EXPECT_EQ(Loaded(C1).ParentId, S);
    EXPECT_EQ(Count(QStringLiteral("Goals")), goals);
    EXPECT_EQ(Held(), "0 0 0 ");
}

TEST_F(Clipboard, AReadOnlyImportFileRefusesACutAndAPasteAndAllowsACopy)
{
    readOnly.readOnly = import;
    // Refused when cut, not later when pasted: a beep, nothing stored and no redraw.
    Run(&cCurItem::Cut, 2, IG, import);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(Held(), "0 0 0 ");
    EXPECT_EQ(refresh.count, 0);

    // Copying from the routine is allowed, so the second beep belongs to the paste, and the import
    // file still holds its one goal.
    Run(&cCurItem::Copy, 2, G, file);
    Run(&cCurItem::Paste, 9, 0, import);
    EXPECT_EQ(feedback.beeps, 2);
    EXPECT_EQ(Goals(import), "IG");

    Run(&cCurItem::Copy, 2, IG, import);
    Run(&cCurItem::Paste, 2, S, file);
    // Still two: reading from a read-only file is no reason to refuse, and the target here is the
    // writable routine.
    EXPECT_EQ(feedback.beeps, 2);
    EXPECT_EQ(Branch(file, S), "S(IG QS)");
}

// A cut pasted into another file with the copy refused stays on the
// clipboard; pasted once the target accepts it, it moves.
TEST_F(Clipboard, ARefusedCutCanBePastedAgainElsewhere)
{
    CompleteIG();
    Run(&cCurItem::Cut, 2, S, file);
    // Refused, as S is active and IG completed. The next paste cuts nothing again and relies on
    // what is still on the clipboard.
    Run(&cCurItem::Paste, 2, IG, import);
    EXPECT_EQ(Goals(import), "IG");
    // The root of the same file has no completed goal above the pasted one, so S is accepted
    // there. Now the source is removed and the clipboard emptied.
    Run(&cCurItem::Paste, 9, 0, import);
    EXPECT_EQ(Goals(import), "IG S(QS)");
    EXPECT_EQ(Goals(file), "O(G(C1(GG E1 Q1) C1c T(TT(TTa) QT) Tn QG QGc) QO)");
    EXPECT_EQ(Held(), "0 0 0 ");
}

TEST_F(Clipboard, TheSelectedItemShowsTheFirstCopyOfThePaste)
{
    Run(&cCurItem::Copy, 2, G, file);
    Run(&cCurItem::Paste, 2, S, file);
    const cCurItem& item = cCurItem::instance();
    EXPECT_EQ(item.CopyItemType(), ItemTypeCode::Goal);
    // The paste creates many rows, and the one remembered is the top of the new branch. Reading
    // the branch from that Id gives the whole copy, which a child's Id would not.
    EXPECT_EQ(item.CopyItemId(), ProgramState::current().FirstCopy.CopyItemId);
    EXPECT_EQ(Branch(file, item.CopyItemId()), kCopied);
}

} // namespace

// A paste whose source has gone, with the strings database unreadable as
// well (the disk under both gone): one box, which needs no words from the
// strings, the target unchanged, and the program goes on.
TEST_F(Clipboard, APasteFromAFileGoneWithTheStringsUnreadableIsToldInOneBoxAndChangesNothing)
{
    const QString strings = file + QStringLiteral(".strings");
    {
        // The file exists but is no SQLite database, so opening it for strings fails in a
        // different way from a missing file. The block closes it, and so writes it out, before it
        // is used.
        QFile garbage(strings);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    ProgramState& state = ProgramState::current();
    // Both paths are shared by the whole program and are put back before the final checks, since a
    // failing ASSERT would leave the test early.
    const QString stringsBefore = state.StringsDBPath;
    const QString userCopyBefore = cTranslator::UserCopyPath();
    state.StringsDBPath = strings;
    // Nothing exists at this path, so there is no user copy to fall back on for the strings.
    cTranslator::SetUserCopyPath(strings + QStringLiteral(".no-user-copy"));
    const std::string before = Branch(file, S);

    // The clipboard holds a type, an Id and a file name, not the goal's content. Removing the file
    // after the copy therefore goes unnoticed until the paste tries to read it.
    Run(&cCurItem::Copy, 2, IG, import);
    ASSERT_TRUE(QFile::remove(import));
    EXPECT_NO_THROW(Run(&cCurItem::Paste, 2, S, file));
    state.StringsDBPath = stringsBefore;
    cTranslator::SetUserCopyPath(userCopyBefore);

    ASSERT_EQ(messages.count(), 1);
    // The box names the missing file, which it can do without the strings database because the
    // name comes from the path.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("Shared.vti"))) << messages.last().prompt.toStdString();
    EXPECT_EQ(Branch(file, S), before);
}
