// The export links' writes killed (SIGKILL) at each of their file-changing
// calls in turn: adding a link, and deleting a key's three links. After
// every kill the routine opens as the user would, without a message, and
// holds the write whole or not at all. The handheld export killed, or run
// on a full disk, and then run again; and its second sending of the same
// items killed or run on a full disk, then run again and moved on by the
// add-in; and the first export with its syncs failing, then run again.

#include "ExportFixture.h"

#include "AddinTestHost.h"

#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"
#include "services/cTranslator.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

const QString kChild = QStringLiteral(VANTREL_EXPORT_KILL_CHILD);
constexpr int kBudget = 40;

class ExportKill : public exporttest::ExportRoutine {
protected:
    // Runs the write under kills at each of its calls; the links afterwards
    // are those before or those after, and the routine opens.
    void expectWholeOrNothing(const QString& action)
    {
        const QString path = tmp.file(QStringLiteral("Killed.vtr"));
        const auto links = [&] {
            const QString kept = file;
            file = path;
            const QStringList found =
                rowsOf(QStringLiteral("SELECT Id, VantrelId, ADate, ExportType FROM ExportLinks ORDER BY Id"));
            file = kept;
            return found;
        };
        KillPoint::ExpectRoutineWholeOrNothing(kChild, {action, path}, file, path, kBudget, links);
    }
};

TEST_F(ExportKill, AddingALink)
{
    expectWholeOrNothing(QStringLiteral("add"));
}

TEST_F(ExportKill, DeletingAKeysThreeLinks)
{
    const QString insert =
        QStringLiteral("INSERT INTO ExportLinks (VantrelId, ADate, ExportType, ExportKey) VALUES (?, ?, ?, '')");
    exec(insert, {QStringLiteral("R5"), 45000, 1});
    exec(insert, {QStringLiteral("R6"), 45000, 1});
    exec(insert, {QStringLiteral("R5"), 45001, 2});
    exec(insert, {QStringLiteral("R5"), 45003, 3});
    expectWholeOrNothing(QStringLiteral("deletekey"));
}

// Three rows of a day exported to the handheld, ended by a kill at each
// call or by a full disk from each call on, then exported again as the
// user would (the rows not marked): both files open with whole rows, no row
// is marked without its exchange row, a full disk is told in one message,
// and after the second export the exchange database holds each row once,
// every one marked.
class HandheldKill : public ExportKill {
protected:
    void SetUp() override
    {
        ExportKill::SetUp();
        for (const auto& [style, text] : {std::pair{4, "Dentist"}, std::pair{3, "Call Ann"}, std::pair{4, "Gym"}})
            exec(QStringLiteral("INSERT INTO Events (EventStyle, Event, ADate, ADatePreset, SDatePreset, Status, STime, "
                                "Duration, PriorityId, IsArchived, IsRecurrence, ExportedToPalm, ExportedToOutlook, "
                                "ExportedToAct, ArchiveDate, CreateDate, SDate, ParentId, ParentType, ItemColor) "
                                "VALUES (?, ?, 45000, 17, 0, 1, 37, 30, 5, 0, 0, 0, 0, 0, 45000, 45000, 45000, 0, 0, 0)"),
                 {style, QString::fromLatin1(text)});
        cRoutine::instance().FileName.clear();
        path = tmp.file(QStringLiteral("Killed.vtr"));
        exchange = tmp.file(QStringLiteral("Killed.vtp"));
        Restore();
    }

    void Restore()
    {
        // A killed child leaves its hold on the routine behind.
        for (const QString& f : {path, path + QStringLiteral("-journal"), path + QStringLiteral(".lock"), exchange,
                                 exchange + QStringLiteral("-journal")})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(file, path));
    }

    // Marked rows of the routine, and the texts in the exchange database,
    // a text as often as it is there.
    void State(QStringList& marked, QStringList& sent)
    {
        const QString kept = file;
        file = path;
        marked = rowsOf(QStringLiteral("SELECT Event FROM Events WHERE ExportedToPalm <> 0 ORDER BY Event"));
        file = kept;
        sent.clear();
        if (!QFileInfo::exists(exchange))
            return;
        db::Database d = db::Database::open(exchange);
        for (const char* table : {"tblDateBook", "tblToDo"}) {
            if (!d.hasTable(QString::fromLatin1(table)))
                continue;
            db::Query q(d, QStringLiteral("SELECT Description FROM %1").arg(QLatin1String(table)));
            while (q.next())
                sent << q.text(0);
        }
        sent.sort();
    }

    // The exchange database, the journal a run left beside it and the work
    // file a creation left are readable by the user alone. Before anything opens the file, which
    // would roll the journal back.
    void ExpectPrivate()
    {
        for (const QString& f : {exchange, exchange + QStringLiteral("-journal"), exchange + QStringLiteral(".create~")})
            if (QFileInfo::exists(f))
                EXPECT_EQ(QFileInfo(f).permissions() & 0x0077, QFileDevice::Permissions()) << f.toStdString();
    }

    // The run's answer, its first line, against what the files hold: told
    // exported, every row is sent and marked; told not, one message (into
    // `message`) and nothing marked (rows left waiting unmarked are
    // replaced by the next export). Answers whether it was told exported.
    bool ExpectMarkedAsTold(const KillPoint::Outcome& outcome, QString& message)
    {
        EXPECT_EQ(outcome.exitCode, 0);
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList marked;
        QStringList sent;
        State(marked, sent);
        if (!lines.isEmpty() && lines.first() == QLatin1String("exported")) {
            EXPECT_EQ(lines.size(), 2) << outcome.output.toStdString();
            EXPECT_EQ(marked, kAll);
            EXPECT_EQ(sent, kAll);
            return true;
        }
        EXPECT_EQ(lines.value(0), QStringLiteral("open"));
        EXPECT_EQ(lines.size(), 3) << "one message: " << outcome.output.toStdString();
        message = lines.value(1);
        EXPECT_EQ(marked, QStringList()) << "nothing marked on a run that said it failed";
        return false;
    }

    // No row marked without its exchange row; the routine opens without a
    // box; a second export leaves each row once, all marked.
    void ExpectOnceAfterASecondExport(KillPoint::Runner& child)
    {
        QStringList marked;
        QStringList sent;
        State(marked, sent);
        for (const QString& text : marked)
            EXPECT_TRUE(sent.contains(text)) << text.toStdString() << " marked without its row";
        // The exchange database is there whole or not at all.
        if (QFileInfo::exists(exchange)) {
            db::Database d = db::Database::open(exchange);
            for (const char* table : {"tblDateBook", "tblToDo"})
                EXPECT_TRUE(d.hasField(QString::fromLatin1(table), QStringLiteral("ExportKey"))) << table;
        }
        messages.clear();
        cRoutine::instance().OpenThisRoutine(path);
        EXPECT_EQ(cRoutine::instance().FileName, path);
        EXPECT_EQ(messages.count(), 0);
        // Let go, for the child's second export.
        cRoutine::instance().CloseRoutine();
        cRoutine::instance().FileName.clear();

        const KillPoint::Outcome second = child.RunKilledAt(0);
        EXPECT_EQ(second.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  (QStringList{QStringLiteral("exported"), QStringLiteral("done")}));
        State(marked, sent);
        EXPECT_EQ(sent, kAll);
        EXPECT_EQ(marked, kAll);
        // The file holds the user's plans: readable by the user alone.
        EXPECT_EQ(QFileInfo(exchange).permissions() & 0x0077, QFileDevice::Permissions());
    }

    // The add-in's transfer into host, which may hold rows already.
    void Transfer(addintest::FakeHost& host)
    {
        host.categories = {QStringLiteral("Vantrel")};
        host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = exchange;
        const addintest::AddinObject addin = addintest::InitialisedAddin(host);
        host.Command(QStringLiteral("DateBookCommand")).OnCommand();
        EXPECT_TRUE(host.messages.empty()) << host.MessageTexts().join(QLatin1Char('|')).toStdString();
    }

    static QStringList HostTexts(const addintest::FakeHost& host)
    {
        QStringList texts;
        for (const addintest::ToDoItem& item : host.toDo)
            texts << item.Description;
        for (const addintest::DateBookRecord& record : host.dateBook)
            texts << record.Description;
        texts.sort();
        return texts;
    }

    const QStringList kAll{QStringLiteral("Call Ann"), QStringLiteral("Dentist"), QStringLiteral("Gym")};
    QString path;
    QString exchange;
};

TEST_F(HandheldKill, AKilledExportThenASecondOneSendsEachRowOnce)
{
    KillPoint::Runner child(kChild, {QStringLiteral("handheld"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    QStringList marked;
    QStringList sent;
    State(marked, sent);
    ASSERT_EQ(marked, kAll);
    ASSERT_EQ(sent, kAll);

    // Kills fell before any row was sent and after rows were sent and not
    // yet marked.
    int none = 0;
    int unmarked = 0;
    int journals = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { Restore(); }, [&] {
        journals += QFileInfo::exists(exchange + QStringLiteral("-journal")) ? 1 : 0;
        ExpectPrivate();
        State(marked, sent);
        ++(sent.isEmpty() ? none : marked.isEmpty() ? unmarked : none);
        ExpectOnceAfterASecondExport(child);
    });
    EXPECT_GT(none, 0);
    EXPECT_GT(unmarked, 0);
    EXPECT_GT(journals, 0);
}

TEST_F(HandheldKill, AFullDiskIsToldOnceAndASecondExportSendsEachRowOnce)
{
    KillPoint::Runner child(kChild, {QStringLiteral("handheld"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QString notExported = cTranslator().GetContents(QStringLiteral("frmExporter.HandheldNotSentTitle"));
    const QString notSaved = cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle"));
    const QString notMarked = cTranslator().GetContents(QStringLiteral("frmExporter.HandheldNotMarkedTitle"));
    int refused = 0;
    KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { Restore(); }, [&](const KillPoint::Outcome& full) {
        ExpectPrivate();
        QString message;
        // Told exported: the disk filled after the run's last write.
        if (!ExpectMarkedAsTold(full, message)) {
            ++refused;
            QStringList marked;
            QStringList sent;
            State(marked, sent);
            const QString title = message.section(QLatin1Char('\t'), 0, 0);
            // Rows that reached the exchange database are told as waiting
            // there, never as not stored.
            EXPECT_EQ(title, sent.isEmpty() ? title : notMarked) << message.toStdString();
            EXPECT_TRUE(title == notExported || title == notSaved || title == notMarked) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("full"))) << message.toStdString();
        }
        ExpectOnceAfterASecondExport(child);
    });
    EXPECT_GT(refused, 0);
}

TEST_F(HandheldKill, AFailingSyncIsToldAsTheFilesHoldTheExportAndASecondExportSendsEachRowOnce)
{
    KillPoint::Runner child(kChild, {QStringLiteral("handheld"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    int exported = 0;
    int refused = 0;
    KillPoint::SyncsFailingFromEachSync(child, calls, [&] { Restore(); }, [&](const KillPoint::Outcome& outcome) {
        QString message;
        ++(ExpectMarkedAsTold(outcome, message) ? exported : refused);
        ExpectOnceAfterASecondExport(child);
    });
    EXPECT_GT(exported, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(HandheldKill, WithTheDiskGoneMarksThatMayBeStoredAreNeverToldAsMissing)
{
    // When the routine cannot be read back after its marks' commit failed,
    // the marks may be there: the plain message says so, never that the
    // rows only wait unmarked. When the exchange database cannot be read
    // back after its rows' commit failed, the rows may be there: never told
    // as not sent.
    KillPoint::Runner child(kChild, {QStringLiteral("handheld"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QString mayBe = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    const QString mayBeSent = cTranslator().GetContents(QStringLiteral("frmExporter.HandheldMayBeSentTitle"));
    const QString notExported = cTranslator().GetContents(QStringLiteral("frmExporter.HandheldNotSentTitle"));
    int unsure = 0;
    int stored = 0;
    int unsureSent = 0;
    KillPoint::DiskGoneFromEachSync(child, calls, [&] { Restore(); }, [&](const KillPoint::Outcome& outcome) {
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList marked;
        QStringList sent;
        State(marked, sent);
        if (lines.value(0) == QLatin1String("exported")) {
            EXPECT_EQ(marked, kAll);
            return;
        }
        ASSERT_EQ(lines.size(), 3) << outcome.output.toStdString();
        const QString title = lines.at(1).section(QLatin1Char('\t'), 0, 0);
        if (title == mayBe) {
            ++unsure;
            stored += marked == kAll ? 1 : 0;
        } else {
            EXPECT_EQ(marked, QStringList()) << lines.at(1).toStdString();
            // "No item was sent" only where the exchange database holds none;
            // rows it may hold are told as perhaps sent.
            if (title == notExported)
                EXPECT_EQ(sent, QStringList()) << lines.at(1).toStdString();
            unsureSent += title == mayBeSent ? 1 : 0;
        }
    });
    EXPECT_GT(unsure, 0);
    EXPECT_GT(stored, 0);
    EXPECT_GT(unsureSent, 0);
}

// A routine of the version before routines had an identity: its opening
// gives it one and stores it before anything else; the first export,
// killed at each call and run again, then moved by the add-in, leaves each
// row once at the handheld, never under two identities.
TEST_F(HandheldKill, AnOlderRoutinesFirstExportKilledThenRetriedLeavesEachRowOnceAtTheHandheld)
{
    exec(QStringLiteral("ALTER TABLE Preferences DROP COLUMN RoutineIdentity"));
    exec(QStringLiteral("PRAGMA user_version = 9"));
    cRoutine::instance().FileName.clear();
    Restore();
    KillPoint::Runner child(kChild, {QStringLiteral("handheld"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    int unmarked = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { Restore(); }, [&] {
        QStringList marked;
        QStringList sent;
        State(marked, sent);
        unmarked += !sent.isEmpty() && marked.isEmpty() ? 1 : 0;
        QFile::remove(path + QStringLiteral(".lock"));
        const KillPoint::Outcome retry = child.RunKilledAt(0);
        EXPECT_EQ(retry.output, QStringLiteral("exported\ndone\n"));
        addintest::FakeHost host;
        Transfer(host);
        EXPECT_EQ(HostTexts(host), kAll);
    });
    // Kills fell after the rows were sent and before they were marked.
    EXPECT_GT(unmarked, 0);
}

TEST_F(HandheldKill, WithTheDiskGoneTheNextExportFindsOutAndLeavesEachRowOnce)
{
    // Once the disk is back, the window's next export first finds out what
    // an export told "perhaps" left: marks stored, and nothing is sent
    // again; rows waiting unmarked, and they are put in their place.
    const QString mayBe = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    const QString mayBeSent = cTranslator().GetContents(QStringLiteral("frmExporter.HandheldMayBeSentTitle"));
    KillPoint::Runner child(kChild, {QStringLiteral("handheldagain"), path});
    KillPoint::ExpectDiskGoneThenStoredOnce(
        child, [&] { Restore(); },
        [&] {
            QStringList marked;
            QStringList sent;
            State(marked, sent);
            return QStringList(marked) << QStringLiteral("--") << sent;
        },
        [&](const KillPoint::Outcome& outcome) {
            EXPECT_TRUE(outcome.output.startsWith(QLatin1String("exported"))
                        || outcome.output.contains(QLatin1String("finally exported")))
                << outcome.output.toStdString();
            return outcome.output.contains(mayBe) || outcome.output.contains(mayBeSent);
        });
}

TEST_F(HandheldKill, MarksFoundStoredLeaveTheNextExportWhatWasSelectedSinceOrSayNothingMoreWasSent)
{
    // The disk gone from each sync of a run, then back: where the run's
    // marks were in doubt and turn out stored, the window's next export
    // sends none of that run's rows again, sends the row selected since
    // ("handheldmore"), and with none selected since says that nothing more
    // was sent ("handheldagain"). Every row ends marked and sent once.
    const QString mayBe = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    const QString nothingMore = cTranslator().GetContents(QStringLiteral("frmExporter.HandheldNothingMoreTitle"));
    for (const char* mode : {"handheldagain", "handheldmore"}) {
        SCOPED_TRACE(mode);
        const bool more = QLatin1String(mode) == QLatin1String("handheldmore");
        Restore();
        KillPoint::Runner child(kChild, {QString::fromLatin1(mode), path});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        QStringList firstRun;
        QStringList sent;
        State(firstRun, sent);
        ASSERT_EQ(firstRun.size(), more ? 2 : 3);
        int inDoubt = 0;
        int toldNothingMore = 0;
        KillPoint::DiskGoneFromEachSync(child, calls, [&] { Restore(); }, [&](const KillPoint::Outcome& outcome) {
            const QString& out = outcome.output;
            EXPECT_FALSE(out.contains(QLatin1String("finally open"))) << out.toStdString();
            QStringList marked;
            State(marked, sent);
            const bool retried = out.contains(QLatin1String("finally exported"));
            EXPECT_EQ(marked, retried ? kAll : firstRun) << out.toStdString();
            EXPECT_EQ(sent, marked) << out.toStdString();
            const bool told = out.contains(nothingMore);
            toldNothingMore += told ? 1 : 0;
            // Told only after marks in doubt, and only with nothing new.
            EXPECT_TRUE(!told || (out.contains(mayBe) && !more)) << out.toStdString();
            inDoubt += out.contains(mayBe) ? 1 : 0;
        });
        EXPECT_GT(inDoubt, 0);
        EXPECT_EQ(toldNothingMore > 0, !more);
    }
}

// The three rows sent and moved to the handheld once, then sent again (the
// items marked) and ended by a kill at each call, or by a full disk from
// each call on, then sent again as the user would and moved: the handheld
// holds each item exactly twice, whether the add-in ran between the failed
// export and its retry or not. Rows that reached the exchange database
// before a full disk are told as waiting there.
class HandheldResend : public HandheldKill {
protected:
    void SetUp() override
    {
        HandheldKill::SetUp();
        KillPoint::Runner first(kChild, {QStringLiteral("handheld"), path});
        ASSERT_EQ(first.RunKilledAt(0).output, QStringLiteral("exported\ndone\n"));
        addintest::FakeHost host;
        Transfer(host);
        ASSERT_EQ(HostTexts(host), kAll);
        for (const addintest::ToDoItem& item : host.toDo)
            held.push_back({QStringLiteral("ToDo"), item.Key, item.Description});
        for (const addintest::DateBookRecord& record : host.dateBook)
            held.push_back({QStringLiteral("DateBook"), record.Key, record.Description});
        sentOnce = tmp.file(QStringLiteral("SentOnce.vtr"));
        sentOnceExchange = tmp.file(QStringLiteral("SentOnce.vtp"));
        ASSERT_TRUE(QFile::copy(path, sentOnce));
        ASSERT_TRUE(QFile::copy(exchange, sentOnceExchange));
    }

    // The routine and its exchange database as the first sending left them.
    void LayOut()
    {
        KillPoint::LayOutCopy(sentOnce, path);
        QFile::remove(path + QStringLiteral(".lock"));
        KillPoint::LayOutCopy(sentOnceExchange, exchange);
    }

    // The export sent again as the user would, then moved to the handheld;
    // where the failed one did not store its marks, the add-in also ran in
    // between when asked. (A sending whose marks were stored was whole:
    // one more after the add-in moved its rows is a third, as asked.)
    void ExpectEachTwiceAtTheHost(KillPoint::Runner& again, bool transferBetween)
    {
        addintest::FakeHost host;
        for (const auto& [list, key, description] : held)
            host.Hold(list, key, description);
        const QString kept = file;
        file = path;
        const bool whole = rowsOf(QStringLiteral("SELECT Id FROM ExportLinks WHERE ExportKey LIKE '%#2'")).size() == 3;
        file = kept;
        if (transferBetween && !whole)
            Transfer(host);
        const KillPoint::Outcome retry = again.RunKilledAt(0);
        EXPECT_EQ(retry.output, QStringLiteral("exported\ndone\n"));
        Transfer(host);
        QStringList twice;
        for (const QString& text : kAll)
            twice << text << text;
        EXPECT_EQ(HostTexts(host), twice);
    }

    // The rows waiting in the exchange database.
    int Waiting()
    {
        db::Database d = db::Database::open(exchange);
        return d.scalar(QStringLiteral("SELECT (SELECT count(*) FROM tblDateBook WHERE RecordAdded = 0) + "
                                       "(SELECT count(*) FROM tblToDo WHERE RecordAdded = 0)"))
            .toInt();
    }

    struct Held {
        QString list;
        QString key;
        QString description;
    };
    std::vector<Held> held;
    QString sentOnce;
    QString sentOnceExchange;
};

TEST_F(HandheldResend, AKilledSecondSendingThenItsRetryLeaveEachRowTwiceAtTheHandheld)
{
    KillPoint::Runner again(kChild, {QStringLiteral("handheldall"), path});
    LayOut();
    const std::vector<KillPoint::Call> calls = again.CountCalls();
    ASSERT_FALSE(calls.empty());
    int point = 0;
    int waiting = 0;
    KillPoint::KillAtEachPoint(again, calls, kBudget, [&] { LayOut(); }, [&] {
        waiting += Waiting() > 0 ? 1 : 0;
        ExpectEachTwiceAtTheHost(again, ++point % 2 == 0);
    });
    // Kills fell after the rows were sent and before they were marked.
    EXPECT_GT(waiting, 0);
}

TEST_F(HandheldResend, AFullDiskInASecondSendingThenItsRetryLeaveEachRowTwiceAtTheHandheld)
{
    KillPoint::Runner again(kChild, {QStringLiteral("handheldall"), path});
    LayOut();
    const std::vector<KillPoint::Call> calls = again.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QString notMarked = cTranslator().GetContents(QStringLiteral("frmExporter.HandheldNotMarkedTitle"));
    int point = 0;
    int toldWaiting = 0;
    KillPoint::DiskFullFromEachPoint(again, calls, kBudget, [&] { LayOut(); }, [&](const KillPoint::Outcome& full) {
        const QStringList lines = full.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2);
        if (lines.first() == QLatin1String("open")) {
            ASSERT_EQ(lines.size(), 3) << "one message: " << full.output.toStdString();
            EXPECT_TRUE(lines.at(1).contains(QStringLiteral("full"))) << lines.at(1).toStdString();
            // Rows sent and not marked are told as waiting, and only they.
            const bool rowsWait = Waiting() > 0;
            EXPECT_EQ(lines.at(1).startsWith(notMarked + QLatin1Char('\t')), rowsWait) << lines.at(1).toStdString();
            toldWaiting += rowsWait ? 1 : 0;
        }
        ExpectEachTwiceAtTheHost(again, ++point % 2 == 0);
    });
    EXPECT_GT(toldWaiting, 0);
}

// The store after a successful export to Outlook, killed at each call: the
// event's flag and the predicted occurrence's link are there or not, and
// the routine opens.
TEST_F(ExportKill, StoringOutlooksMarks)
{
    exec(QStringLiteral("INSERT INTO Events (EventStyle, Event, ADate, ADatePreset, SDatePreset, Status, STime, "
                        "Duration, PriorityId, IsArchived, IsRecurrence, ExportedToPalm, ExportedToOutlook, "
                        "ExportedToAct, ArchiveDate, CreateDate, SDate, ParentId, ParentType, ItemColor) "
                        "VALUES (4, 'Dentist', 45000, 17, 0, 1, 37, 30, 5, 0, 0, 0, 0, 0, 45000, 45000, 45000, 0, 0, 0)"));
    cRoutine::instance().FileName.clear();
    const QString path = tmp.file(QStringLiteral("Killed.vtr"));
    const auto setUp = [&] {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::remove(path + QStringLiteral(".lock"));
        ASSERT_TRUE(QFile::copy(file, path));
    };
    const auto marks = [&] {
        const QString kept = file;
        file = path;
        const QStringList found =
            rowsOf(QStringLiteral("SELECT Event, ExportedToOutlook FROM Events")) +
            rowsOf(QStringLiteral("SELECT VantrelId, ADate, ExportType, ExportKey FROM ExportLinks"));
        file = kept;
        return found;
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("outlook"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = marks();
    ASSERT_EQ(after, (QStringList{QStringLiteral("Dentist|-1"), QStringLiteral("R1|45001|2|")}));
    const QStringList flagOnly{QStringLiteral("Dentist|-1")};
    const QStringList none{QStringLiteral("Dentist|0")};
    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        const QStringList found = marks();
        EXPECT_TRUE(found == none || found == flagOnly || found == after) << found.join(QLatin1Char('\n')).toStdString();
        messages.clear();
        cRoutine::instance().OpenThisRoutine(path);
        EXPECT_EQ(cRoutine::instance().FileName, path);
        cRoutine::instance().FileName.clear();
    });
}

} // namespace
