// The export links of a routine made by the program's own creation code:
// both lookups as one table on one set of links, the row operations, a
// routine without the table, and the Outlook contacts probe on a recorded
// automation server.

#include "ExportFixture.h"

#include "items/cExportLink.h"
#include "platform/AutomationPort.h"
#include "services/OpenRoutinePort.h"
#include "testsupport/RecordingAutomation.h"

#include <functional>

using namespace exporttest;

namespace {

// The lookup tests start some objects with an ADate of 1 instead, so finding this day afterwards
// proves that it was read from the row.
constexpr DayNumber kDay = 45000;

// Rows are written and read back here with plain SQL, so what cExportLink did to the table is
// judged without using cExportLink itself.
class ExportLinks : public ExportRoutine {
protected:
    // The QVariant parameters let a test store Null in a column. Id is not given, so the table
    // numbers the rows in the order of the calls, and the expected Ids rest on that order.
    void addLink(const QVariant& key, const QVariant& date, const QVariant& type, const QVariant& exportKey)
    {
        exec(QStringLiteral("INSERT INTO ExportLinks (VantrelId, ADate, ExportType, ExportKey) VALUES (?, ?, ?, ?)"),
             {key, date, type, exportKey});
    }
    // FileName is set after Clear, so that clearing cannot undo it. The object comes back with Id
    // 0, which later tests use to tell an untouched Id from the -1 of a lookup that found nothing.
    cExportLink link()
    {
        cExportLink l;
        l.Clear();
        l.FileName = OpenRoutinePort::current().FileName();
        return l;
    }
    QStringList links() const
    {
        return rowsOf(QStringLiteral("SELECT Id, VantrelId, ADate, ExportType, ExportKey FROM ExportLinks ORDER BY Id"));
    }
};

TEST_F(ExportLinks, BothLookupsFindTheOldestLinkOfTheWholeKeyOnBoundValues)
{
    const QVariant null;
    addLink("R12", kDay, 1, "first");        // 1
    addLink("R123", kDay, 2, "other");       // 2
    addLink("R7", kDay, 2, "older");         // 3
    addLink("R7", kDay, 2, "newer");         // 4
    addLink("R'5", kDay, 2, "quoted");       // 5
    addLink("R9", kDay, 2, null);            // 6: no key
    addLink("R10", null, 3, "undated");      // 7: no date

    struct Case {
        const char* name;
        const char* key;
        short type;
        // The two expected Ids differ where the date decides: row 7 has no date, so the lookup on
        // kDay gives -1 while the lookup by key and type gives 7.
        qint32 byDate;      // Id found by LoadFromVantrelIdAdate on kDay
        qint32 byKey;       // Id found by LoadFromVantrelId
        const char* exportKey;  // ExportKey afterwards (by key)
        DayNumber date;     // ADate afterwards (by key)
    };
    // Rows 3 and 4 share key, date and type, so expecting 3 pins the lowest Id. For R9 the row is
    // found, yet its Null ExportKey leaves "mine" in the object.
    const Case cases[] = {
        {"a link found", "R12", 1, 1, 1, "first", kDay},
        {"none: Id -1 and the object as it was", "R12", 3, -1, -1, "mine", 1},
        {"ExportType 0 finds nothing", "R12", 0, -1, -1, "mine", 1},
        {"event 12 is not event 123", "R12", 2, -1, -1, "mine", 1},
        {"of two links the older", "R7", 2, 3, 3, "older", kDay},
        {"Null columns keep the object's values", "R9", 2, 6, 6, "mine", kDay},
        {"a Null date keeps the object's", "R10", 3, -1, 7, "undated", 1},
        {"blanks around the key are cut", "  R12 ", 1, 1, 1, "first", kDay},
        {"a quote is matched literally", "R'5", 2, 5, 5, "quoted", kDay},
        {"a quote does not open the statement", "R' OR '1'='1", 2, -1, -1, "mine", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cExportLink byDate = link();
        byDate.VantrelId = QString::fromUtf8(c.key);
        byDate.ADate = kDay;
        byDate.ExportType = c.type;
        byDate.ExportKey = QStringLiteral("mine");
        byDate.LoadFromVantrelIdAdate();
        EXPECT_EQ(byDate.Id, c.byDate);
        // The key stays as the caller wrote it, even when a row was found: "  R12 " finds the row
        // of "R12" and keeps its blanks, so the trimming reaches the search only.
        EXPECT_EQ(byDate.VantrelId, QString::fromUtf8(c.key));
        EXPECT_EQ(byDate.ExportType, c.type);

        cExportLink byKey = link();
        byKey.VantrelId = QString::fromUtf8(c.key);
        // No row carries this date, so a lookup that compared ADate would find nothing here. A
        // found row replaces it with 45000, and a miss or a Null date leaves the 1.
        byKey.ADate = 1;
        byKey.ExportType = c.type;
        byKey.ExportKey = QStringLiteral("mine");
        byKey.LoadFromVantrelId();
        EXPECT_EQ(byKey.Id, c.byKey);
        EXPECT_EQ(byKey.ExportKey, QString::fromUtf8(c.exportKey));
        EXPECT_EQ(byKey.ADate, c.date);
    }
    // Finding nothing is an ordinary answer for both lookups and stays silent, unlike LoadFromId,
    // which beeps for a missing Id.
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ExportLinks, TheRowOperations)
{
    struct Case {
        const char* name;
        std::function<void(cExportLink&)> act;
        QStringList rowsAfter;  // Id|VantrelId|ADate|ExportType|ExportKey
        qint32 idAfter;
        int beeps;
    };
    // Rows 1 and 2 differ in Id alone, which shows exactly which duplicate a deletion took. Row 3
    // shares their key under another date and type, and row 4 has a key that deleting R7 must
    // spare.
    const QStringList fixture = {QStringLiteral("1|R7|45000|2|"), QStringLiteral("2|R7|45000|2|"),
                                 QStringLiteral("3|R7|45001|1|"), QStringLiteral("4|R8|45000|2|")};
    const Case cases[] = {
        {"LoadFromId of a missing Id beeps and gives -1",
         [](cExportLink& l) {
             l.Id = 99;
             l.LoadFromId();
         },
         fixture, -1, 1},
        {"LoadFromId reads the row",
         [](cExportLink& l) {
             l.Id = 3;
             l.LoadFromId();
             EXPECT_EQ(l.VantrelId, QStringLiteral("R7"));
             EXPECT_EQ(l.ADate, 45001);
             EXPECT_EQ(l.ExportType, 1);
         },
         fixture, 3, 0},
        {"Update of a missing Id beeps and writes nothing",
         [](cExportLink& l) {
             l.Id = 99;
             l.VantrelId = QStringLiteral("R1");
             l.Update();
         },
         fixture, 99, 1},
        {"Update writes the object into its row",
         [](cExportLink& l) {
             l.Id = 4;
             // Loading first fills in the key and date that Update then writes back, so
             // 4|R8|45000|2| becomes 4|R8|45000|3|k with only the two changed fields different.
             l.LoadFromId();
             l.ExportType = 3;
             l.ExportKey = QStringLiteral("k");
             l.Update();
         },
         {fixture[0], fixture[1], fixture[2], QStringLiteral("4|R8|45000|3|k")}, 4, 0},
        {"Delete after a lookup that found nothing deletes nothing",
         [](cExportLink& l) {
             l.VantrelId = QStringLiteral("R9");
             l.ADate = 45000;
             l.ExportType = 2;
             // The miss sets Id to -1, which no row has, so the Delete that follows matches
             // nothing and, unlike Update on a missing Id, does not beep.
             l.LoadFromVantrelIdAdate();
             l.Delete();
         },
         fixture, -1, 0},
        {"Delete removes the one of two duplicates that was found",
         [](cExportLink& l) {
             l.VantrelId = QStringLiteral("R7");
             l.ADate = 45000;
             l.ExportType = 2;
             // Rows 1 and 2 both match and the lookup settles on 1. Delete then goes by that Id
             // and not by the key, so row 2 survives; the object still holds Id 1 afterwards.
             l.LoadFromVantrelIdAdate();
             l.Delete();
         },
         {fixture[1], fixture[2], fixture[3]}, 1, 0},
        {"DeleteFromVantrelId removes every date and target of the key",
         [](cExportLink& l) {
             // The blanks are cut before comparing, so rows 1 to 3 go whatever their date or type.
             // No lookup runs, hence the Id stays 0.
             l.VantrelId = QStringLiteral(" R7 ");
             l.DeleteFromVantrelId();
         },
         {fixture[3]}, 0, 0},
        {"AddToDatabase takes the new row's Id",
         [](cExportLink& l) {
             l.VantrelId = QStringLiteral("R'9");
             l.ADate = 45002;
             l.ExportType = 3;
             l.AddToDatabase();
         },
         fixture + QStringList{QStringLiteral("5|R'9|45002|3|")}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM ExportLinks"));
        // SQLite keeps the last number given out even when the table is emptied. Without this
        // reset the second case would number its rows from 5 and miss the expected Ids 1 to 4.
        exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'ExportLinks'"));
        // The export key is an empty string and not a null QString, which would be stored as Null.
        for (const auto& [key, date, type] : {std::tuple{"R7", 45000, 2}, std::tuple{"R7", 45000, 2},
                                              std::tuple{"R7", 45001, 1}, std::tuple{"R8", 45000, 2}})
            addLink(key, date, type, QString(""));
        feedback.beeps = 0;
        cExportLink l = link();
        c.act(l);
        EXPECT_EQ(links(), c.rowsAfter);
        EXPECT_EQ(l.Id, c.idAfter);
        EXPECT_EQ(feedback.beeps, c.beeps);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(ExportLinks, ALookupWithoutTheTableFailsToItsCallerWithoutABox)
{
    exec(QStringLiteral("DROP TABLE ExportLinks"));
    for (const bool withDate : {true, false}) {
        SCOPED_TRACE(withDate);
        cExportLink l = link();
        l.VantrelId = QStringLiteral("R1");
        l.ExportType = 1;
        EXPECT_ANY_THROW(withDate ? l.LoadFromVantrelIdAdate() : l.LoadFromVantrelId());
        // An Id of 0 shows that the lookup threw before setting a result; -1 would claim that the
        // table was searched and held no such link.
        EXPECT_EQ(l.Id, 0);
    }
    EXPECT_EQ(messages.count(), 0);
}

// Outlook's contacts folder, as the recorded server answers it: three
// items whose entry ids are "a", "b " and "c", read from the last.
class OutlookContacts : public ExportLinks {
protected:
    void SetUp() override
    {
        ExportLinks::SetUp();
        server.Answers[QStringLiteral("Count")] = [](const AutomationArgs&) { return AutomationValue(qint32(3)); };
        // Each EntryId read answers the next id in asking order: item 3, 2, 1.
        server.Answers[QStringLiteral("EntryId")] = [this](const AutomationArgs&) {
            return AutomationValue(m_ids.at(m_item++));
        };
    }
    // The walk's log up to item i, from the last item down.
    static QStringList WalkTo(int lowest)
    {
        QStringList log = {QStringLiteral("create \"Outlook.Application\" #1"),
                           QStringLiteral("call #1.GetNamespace(\"MAPI\") #2"),
                           QStringLiteral("call #2.GetDefaultFolder(10) #3"), QStringLiteral("get #3.Items #4"),
                           QStringLiteral("get #4.Count")};
        // Objects 1 to 4 are taken by the calls above, and Count returns a number, not an object.
        // WalkTo(2) therefore logs items 3 and 2 as #5 and #6, nine entries in all; WalkTo(1) logs
        // eleven.
        int object = 5;
        for (int i = 3; i >= lowest; --i) {
            log << QStringLiteral("call #4.Item(%1) #%2").arg(i).arg(object)
                << QStringLiteral("get #%1.EntryId").arg(object);
            ++object;
        }
        return log;
    }
    RecordingAutomation server;
    // Declared after the server it refers to, so it is built later and destroyed earlier.
    AutomationPort::Override installed{server};
    QStringList m_ids = {QStringLiteral("c"), QStringLiteral("b "), QStringLiteral("a")};  // in asking order
    int m_item = 0;
};

TEST_F(OutlookContacts, TheWalkFromTheLastItemComparesTheUntrimmedKey)
{
    // A key of blanks is answered before Outlook is even created, as the empty log shows.
    EXPECT_FALSE(link().DoesThisAppExistInOutlook(QStringLiteral("   ")));
    EXPECT_TRUE(server.Log.isEmpty());

    // The second id read matches, so the walk stops at item 2 and item 1 is never asked for.
    EXPECT_TRUE(link().DoesThisAppExistInOutlook(QStringLiteral("b ")));
    EXPECT_EQ(server.Log, WalkTo(2));

    // The first walk left the position at 2; the copied answers start again from "c" only after
    // this reset. The fresh server gives an empty log and object numbers from #1.
    m_item = 0;
    RecordingAutomation fresh;
    fresh.Answers = server.Answers;
    AutomationPort::Override again(fresh);
    // The stored id is "b " with a trailing blank, so "b" matches none and the walk goes through
    // to item 1. Not finding the contact is no failure and shows no box.
    EXPECT_FALSE(link().DoesThisAppExistInOutlook(QStringLiteral("b")));
    EXPECT_EQ(fresh.Log, WalkTo(1));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(OutlookContacts, AFailureAtAnyCallSaysOutlookIsNotRespondingOnce)
{
    // A walk without a match makes the most calls, eleven for three items, so failing each in turn
    // covers every step from creating the application to the last EntryId.
    const int calls = WalkTo(1).size();
    for (int failAt = 1; failAt <= calls; ++failAt) {
        SCOPED_TRACE(failAt);
        RecordingAutomation failing;
        failing.Answers[QStringLiteral("Count")] = [](const AutomationArgs&) { return AutomationValue(qint32(3)); };
        // "x" never equals the key sought, so no early match can end the walk before the call that
        // is due to fail.
        failing.Answers[QStringLiteral("EntryId")] = [](const AutomationArgs&) { return AutomationValue("x"); };
        failing.FailAt = failAt;
        AutomationPort::Override installedHere(failing);
        messages.clear();
        feedback.beeps = 0;
        EXPECT_FALSE(link().DoesThisAppExistInOutlook(QStringLiteral("key")));
        // The failing call is itself logged and must be the last entry: nothing more is asked of
        // Outlook after a failure.
        EXPECT_EQ(failing.Log.size(), failAt);
        // An assertion that ends the test, because the lines below read the last message and need
        // one to exist.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("Microsoft® Outlook does not seem to be responding?"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Microsoft® Outlook Not Responding"));
        EXPECT_EQ(feedback.beeps, 1);
    }
}

// Here the program's real automation replaces the recorded server. On Linux the probe must end in
// the same box and a plain false, without an exception reaching the caller.
TEST_F(OutlookContacts, TheProgramsOwnServerIsNotThereOnLinux)
{
    ProgramAutomation program;
    AutomationPort::Override installedHere(program);
    EXPECT_FALSE(link().DoesThisAppExistInOutlook(QStringLiteral("key")));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Microsoft® Outlook Not Responding"));
}

} // namespace
