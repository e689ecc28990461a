// The journal's writes killed (SIGKILL) at each of their file-changing
// calls in turn: adding an entry, deleting a topic with entries on three
// dates and adding a scratch pad page; and the stores the two windows make
// as the user works: the journal's after a format and after a spell check,
// the scratch pad's at a key, at a page deleted and at highlighted text
// turned into a goal. Afterwards the routine opens as the user would,
// without a message, and holds the action whole or not at all.

#include "JournalFixture.h"

#include "routine/cRoutine.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"

namespace {

const QString kChild = QStringLiteral(VANTREL_JOURNAL_KILL_CHILD);
const QString kWindowsChild = QStringLiteral(VANTREL_JOURNAL_WINDOWS_KILL_CHILD);
constexpr int kBudget = 40;

class JournalKill : public journaltest::JournalRoutine {
protected:
    void TearDown() override { cRoutine::instance().FileName.clear(); }

    // Runs the action under kills at each of its calls. The table's rows
    // afterwards are `before` or `after`; the routine opens.
    void expectWholeOrNothing(const QStringList& arguments, const QStringList& tables,
                              const QString& program = kChild)
    {
        const QString path = tmp.file(QStringLiteral("Killed.vtr"));
        const auto contents = [&] {
            QStringList all;
            for (const QString& table : tables)
                all << table << rowsOf(path, table);
            return all;
        };
        KillPoint::ExpectRoutineWholeOrNothing(program, QStringList{arguments.first(), path} + arguments.mid(1), file,
                                               path, kBudget, contents, &lastAfter);
    }

    // The tables as the last action left them when it ran to its end.
    QStringList lastAfter;

    QStringList rowsOf(const QString& path, const QString& table)
    {
        const QString kept = file;
        file = path;
        const QStringList found = rows(table);
        file = kept;
        return found;
    }
};

TEST_F(JournalKill, AddingAnEntry)
{
    exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, '', 'older', 0)"),
         {kToday});
    expectWholeOrNothing({QStringLiteral("entry"), QString::number(kToday)}, {QStringLiteral("Journal")});
}

TEST_F(JournalKill, DeletingATopicWithEntriesOnThreeDates)
{
    for (const char* name : {"Work", "Health"})
        exec(QStringLiteral("INSERT INTO JournalTopics (Topic, ParentId, ParentType) VALUES (?, 0, 10)"),
             {QString::fromLatin1(name)});
    const QString insert =
        QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, '', 'text', ?)");
    for (const DayNumber day : {kToday - 40, kToday - 3, kToday})
        exec(insert, {day, 1});
    exec(insert, {kToday, 2});
    exec(insert, {kToday, 0});
    expectWholeOrNothing({QStringLiteral("deletetopic"), QStringLiteral("1")},
                         {QStringLiteral("JournalTopics"), QStringLiteral("Journal")});
}

TEST_F(JournalKill, TheWindowsStoreAtADateChange)
{
    exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, '', 'other', 0)"),
         {kToday - 1});
    exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, '', 'Ran', 0)"),
         {kToday});
    for (const char* action : {"save", "blank"}) {
        SCOPED_TRACE(action);
        expectWholeOrNothing({QString::fromLatin1(action), QString::number(kToday)}, {QStringLiteral("Journal")});
    }
}

TEST_F(JournalKill, AfterStoresAtKeysFailInTheirSyncsTheEntryIsStoredOnceWithWhatWasTypedSince)
{
    // The journal's stores at two keys and a close with the syncs failing,
    // or the disk gone, from each of their syncs on, then, with the disk
    // back, the next key, more words and a key, and closing, as the user
    // goes on: the entry is there once at the end, with all that was typed.
    // A failed store at a key is told over the entry, never in a box; the
    // close is refused while the entry is held, after one box. With the
    // disk gone a store whose commit cannot be read back is found out at
    // the next store, never made a second time.
    const QString path = tmp.file(QStringLiteral("Typed.vtr"));
    const auto layOut = [&] { KillPoint::LayOutCopy(file, path); };
    const auto journal = [&] { return rowsOf(path, QStringLiteral("Journal")); };
    layOut();
    const QStringList before = journal();
    KillPoint::Runner child(kWindowsChild, {QStringLiteral("keys"), path, QString::number(kToday)});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = journal();
    ASSERT_EQ(after.size(), before.size() + 1);
    ASSERT_TRUE(after.last().contains(QLatin1String("|Ran 10 km today, 50 min|"))) << after.last().toStdString();

    int refused = 0;
    // Runs in which the store at the first key may have been in the file,
    // and the second key could not find out either.
    int foundOutLater = 0;
    const auto check = [&](const KillPoint::Outcome& outcome) {
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_TRUE(lines.contains(QLatin1String("done"))) << outcome.output.toStdString();
        const qsizetype unsure = lines.count(QLatin1String("notice perhaps"));
        const qsizetype notices = lines.count(QLatin1String("notice")) + unsure;
        if (unsure == 2)
            ++foundOutLater;
        const bool closeRefused = lines.contains(QLatin1String("refused"));
        const qsizetype boxes = lines.size() - notices - (closeRefused ? 1 : 0) - 1;
        EXPECT_EQ(boxes, closeRefused ? 1 : 0) << outcome.output.toStdString();
        if (closeRefused)
            ++refused;
        const QStringList now = journal();
        ASSERT_EQ(now.size(), before.size() + 1) << outcome.output.toStdString();
        EXPECT_TRUE(now.last().contains(QLatin1String("|Ran 10 km today, 50 min|"))) << now.last().toStdString();
    };
    KillPoint::SyncsFailingFromEachSync(child, calls, layOut, check);
    EXPECT_GT(refused, 0);
    refused = 0;
    KillPoint::DiskGoneFromEachSync(child, calls, layOut, check);
    EXPECT_GT(refused, 0);
    EXPECT_GT(foundOutLater, 0);
}

TEST_F(JournalKill, AddingAPage)
{
    expectWholeOrNothing({QStringLiteral("page"), QStringLiteral("Ideas")}, {QStringLiteral("ScratchPad")});
}

TEST_F(JournalKill, TheJournalsStoreAfterAFormatAndAfterASpellCheck)
{
    exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, 0)"),
         {kToday, QStringLiteral("<p>ran farr today</p>"), QStringLiteral("ran farr today")});
    const QString day = QString::number(kToday);
    {
        SCOPED_TRACE("format");
        expectWholeOrNothing({QStringLiteral("format"), day}, {QStringLiteral("Journal")}, kWindowsChild);
        EXPECT_TRUE(lastAfter.join(QLatin1Char('\n')).contains(QLatin1String("font-weight")));
    }
    const QString aff = tmp.file(QStringLiteral("tiny.aff"));
    const QString dic = tmp.file(QStringLiteral("tiny.dic"));
    for (const auto& [path, text] : {std::pair{aff, QByteArray("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n")},
                                     std::pair{dic, QByteArray("3\nran\nfar\ntoday\n")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    SCOPED_TRACE("spell check");
    expectWholeOrNothing({QStringLiteral("spell"), day, aff, dic}, {QStringLiteral("Journal")}, kWindowsChild);
    EXPECT_TRUE(lastAfter.join(QLatin1Char('\n')).contains(QLatin1String("|ran far today|")));
}

TEST_F(JournalKill, TheScratchPadsStores)
{
    exec(QStringLiteral("UPDATE ScratchPad SET Contents = 'call the bank\nrenew the passport'"));
    exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Errands', 'stamps', 0)"));
    const QString day = QString::number(kToday);
    {
        SCOPED_TRACE("a key released");
        expectWholeOrNothing({QStringLiteral("typed"), day}, {QStringLiteral("ScratchPad")}, kWindowsChild);
    }
    {
        SCOPED_TRACE("a page deleted");
        expectWholeOrNothing({QStringLiteral("deletepage"), day, QStringLiteral("Errands")},
                             {QStringLiteral("ScratchPad")}, kWindowsChild);
        EXPECT_FALSE(lastAfter.join(QLatin1Char('\n')).contains(QLatin1String("Errands")));
    }
    SCOPED_TRACE("text turned into a goal");
    // Whole or nothing over both tables: the goal is there with the text
    // gone from the page, or the page still holds it and there is no goal.
    expectWholeOrNothing({QStringLiteral("convert"), day}, {QStringLiteral("Goals"), QStringLiteral("ScratchPad")},
                         kWindowsChild);
    const QString after = lastAfter.join(QLatin1Char('\n'));
    EXPECT_TRUE(after.contains(QLatin1String("|call the bank|"))) << "the goal stored";
}

} // namespace
