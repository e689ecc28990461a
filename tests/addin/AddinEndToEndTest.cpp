// The add-in on an exchange database the program made: created by the
// routine code's own creator and filled with the rows its handheld export
// writes for a fixture routine's tasks and appointments, each moved into
// the test host's To Do list or Date Book as the export meant it, and the
// file still the program's to read afterwards; and the same from the export
// manager's own export of a day.

#include "AddinTestHost.h"
#include "ExchangeFixture.h"

#include "export/ExportManager.h"
#include "export/ItemExports.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/ExchangeDatabase.h"
#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "testsupport/SuiteRoutineFixture.h"
#include "testsupport/TemplateRoutine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace addintest;

namespace {

constexpr double kDay = 45736;  // 18 March 2025

struct Task {
    QString text;
    short status;
    short priority;
    QString notes;
};

struct Appointment {
    QString text;
    int startSlot;  // 15-minute slots from 1 at midnight
    int minutes;
    QString notes;
};

QString noteOf(const QString& notes)
{
    return notes.trimmed().isEmpty() ? QStringLiteral(" ") : notes;
}

// The rows the handheld export appends for each item.
void exportAsTheProgramDoes(const QString& file, const std::vector<Task>& tasks, const std::vector<Appointment>& appointments)
{
    db::Database d = db::Database::open(file);
    for (const Task& t : tasks) {
        ExchangeDatabase::ToDoRow row;
        row.Category = QStringLiteral("Vantrel");
        row.Completed = t.status != 1;
        row.Description = t.text.left(255);
        row.DueDate = kDay;
        row.Note = noteOf(t.notes);
        row.Priority = t.priority < 6 ? t.priority : 5;
        ExchangeDatabase::ToDoRow::Columns().insert(d, row);
    }
    for (const Appointment& a : appointments) {
        ExchangeDatabase::DateBookRow row;
        row.Description = a.text.left(255);
        row.StartTime = kDay + (a.startSlot * 15 - 15) / 1440.0;
        row.EndTime = row.StartTime + a.minutes / 1440.0;
        row.Note = noteOf(a.notes);
        row.RepeatEndDate = kDay;
        row.ExceptionDate = kDay;
        ExchangeDatabase::DateBookRow::Columns().insert(d, row);
    }
}

class AddinOnTheProgramsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        exchange = ExchangeDatabase::PathFor(tmp.file(QStringLiteral("Plans.vtr")));
        cRoutine::instance().CreatePalmDB(exchange);
        host.categories = {QStringLiteral("Vantrel")};
        host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = exchange;
        addin = InitialisedAddin(host);
    }

    TempFolder tmp;
    QString exchange;
    FakeHost host;
    AddinObject addin;
};

TEST_F(AddinOnTheProgramsFile, EachExportedRowBecomesTheItemOrRecordTheExportMeant)
{
    const QString longText = QString(300, QLatin1Char('x'));
    exportAsTheProgramDoes(exchange,
                           {{QStringLiteral("Call the bank"), 1, 3, QStringLiteral("Ask about the loan")},
                            {QStringLiteral("Renew the passport"), 3, 8, QStringLiteral("   ")},
                            {longText, 4, 1, QString()}},
                           {{QStringLiteral("Dentist"), 37, 45, QStringLiteral("Bring the card")},
                            {QStringLiteral("Team lunch"), 49, 90, QString()}});
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    EXPECT_TRUE(host.messages.empty()) << host.MessageTexts().join(QLatin1Char('|')).toStdString();

    ASSERT_EQ(host.toDo.size(), 3u);
    struct ExpectedItem {
        QString description;
        qint32 completed;
        QString note;
        qint32 priority;
    } items[] = {{QStringLiteral("Call the bank"), 0, QStringLiteral("Ask about the loan"), 3},
                 {QStringLiteral("Renew the passport"), 1, QStringLiteral(" "), 5},
                 {longText.left(255), 1, QStringLiteral(" "), 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ToDoItem& item = host.toDo[i];
        EXPECT_EQ(item.Category, QStringLiteral("Vantrel"));
        EXPECT_EQ(item.Description, items[i].description);
        EXPECT_EQ(item.Completed, items[i].completed);
        EXPECT_EQ(item.DueDate, kDay);
        EXPECT_EQ(item.Note, items[i].note);
        EXPECT_EQ(item.Priority, items[i].priority);
    }

    ASSERT_EQ(host.dateBook.size(), 2u);
    const DateBookRecord& dentist = host.dateBook[0];
    EXPECT_EQ(dentist.Description, QStringLiteral("Dentist"));
    EXPECT_DOUBLE_EQ(dentist.Start, kDay + 540 / 1440.0);
    EXPECT_DOUBLE_EQ(dentist.End, kDay + 585 / 1440.0);
    EXPECT_EQ(dentist.Note, QStringLiteral("Bring the card"));
    EXPECT_EQ(dentist.Exceptions, std::vector<double>{kDay});
    EXPECT_FALSE(dentist.Repeat.has_value());
    EXPECT_FALSE(dentist.Alarm.has_value());
    EXPECT_EQ(host.dateBook[1].Note, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(host.dateBook[1].Start, kDay + 720 / 1440.0);

    EXPECT_EQ(Flags(exchange, QStringLiteral("tblDateBook")), (std::vector<qint64>{-1, -1}));
    // The program reads the file as before, every row now moved.
    db::Database d = db::Database::open(exchange);
    db::Query q(d, QStringLiteral("SELECT Description, RecordAdded FROM tblToDo ORDER BY ID"));
    QStringList read;
    while (q.next()) {
        read << q.text(0).left(20);
        EXPECT_EQ(q.toInt(1), -1);
    }
    EXPECT_EQ(read, (QStringList{"Call the bank", "Renew the passport", longText.left(20)}));
}

TEST_F(AddinOnTheProgramsFile, AFileTheProgramHoldsIsToldAndLeftAsItWas)
{
    exportAsTheProgramDoes(exchange, {{QStringLiteral("Call the bank"), 1, 3, QString()}}, {});
    {
        db::Database held = db::Database::open(exchange);
        host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    }
    ASSERT_EQ(host.messages.size(), 2u) << host.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(host.messages[0].Text.contains(QStringLiteral("is in use by another program")))
        << host.messages[0].Text.toStdString();
    EXPECT_EQ(host.messages[1].Text, QStringLiteral("Could not open Ann's database"));
    EXPECT_TRUE(host.toDo.empty());
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), std::vector<qint64>{0});

    // Once the program lets go, the next run moves the row.
    host.messages.clear();
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), std::vector<qint64>{-1});
}

// A fixture routine's day, exported to the handheld by the export manager
// as the user would: two tasks, an appointment and the predicted occurrence
// of a daily appointment. The add-in moves each row into the host as its
// item meant, and the export manager opened again shows the whole day as
// exported.
class AddinAfterTheExportManager : public SuiteRoutineFixture {
protected:
    void SetUp() override
    {
        copyFresh(QStringLiteral("Plans.vtr"));
        cRoutine::instance().OpenThisRoutine(routine);
        ASSERT_EQ(cRoutine::instance().FileName, routine);
        cRoutine::instance().ExportOptions = 1;
        host.categories = {QStringLiteral("Vantrel")};
        host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = ExchangeDatabase::PathFor(routine);
        addin = InitialisedAddin(host);
    }
    void TearDown() override
    {
        cRoutine::instance().ExportOptions = 0;
        SuiteRoutineFixture::TearDown();
    }

    // The Y or N of each row of the day's two lists, after its key.
    QStringList marksOfTheDay() const
    {
        ExportManager m;
        m.pubMode = 1;
        m.pubCurDate = kDate;
        m.Load();
        QStringList marks;
        for (const ExportGrid* grid : {&m.ssAppointments, &m.ssTasks}) {
            for (const ExportGridRow& r : grid->Rows())
                marks << r.ItemKey + r.Exported;
        }
        return marks;
    }

    // Every row of the day's lists of the open routine exported to the
    // handheld, then moved to the host by the add-in.
    void sendTheDayToTheHost(DayNumber day)
    {
        ExportManager m;
        m.pubMode = 1;
        m.pubCurDate = day;
        m.Load();
        m.SelectAll();
        EXPECT_TRUE(m.ExportSelected());
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] =
            ExchangeDatabase::PathFor(cRoutine::instance().FileName);
        host.Command(QStringLiteral("DateBookCommand")).OnCommand();
        EXPECT_TRUE(host.messages.empty()) << host.MessageTexts().join(QLatin1Char('|')).toStdString();
    }

    static inline const DayNumber kToday = kWednesday;
    static inline const DayNumber kDate = kToday + 2;  // listed with its predicted rows
    ItemExports itemExports;
    ItemExportPort::Override itemExportsPort{itemExports};
    const QString& routine = file;
    FakeHost host;
    AddinObject addin;
};

TEST_F(AddinAfterTheExportManager, TheExportedDayBecomesTheHostsItemsAndRecords)
{
    using RoutineBuilder::EventSpec;
    // Each made by the event's own store, as the editor makes it.
    constexpr RoutineBuilder::Through kItem = RoutineBuilder::Through::ItemClass;
    const int bank = RoutineBuilder::AddTask(
        routine, EventSpec{.text = QStringLiteral("Call the bank"), .due = kDate, .preset = DatePreset::Today,
                           .status = ItemStatus::Active, .priority = 3, .notes = QStringLiteral("Ask about the loan"), .through = kItem});
    const int passport = RoutineBuilder::AddTask(
        routine, EventSpec{.text = QStringLiteral("Renew the passport"), .due = kDate, .preset = DatePreset::Today,
                           .status = ItemStatus::Completed, .priority = 8, .notes = QStringLiteral("  "), .through = kItem});
    const int dentist = RoutineBuilder::AddAppointment(
        routine, EventSpec{.text = QStringLiteral("Dentist"), .due = kDate, .preset = DatePreset::Today,
                           .status = ItemStatus::Active, .sTime = 37, .duration = 45,
                           .notes = QStringLiteral("Bring the card"), .through = kItem});
    RoutineBuilder::RecurrenceSpec daily{.recStyle = 1, .recSubStyle = 1, .every = 1, .endStyle = 4,
                                         .start = kToday - 10, .end = kToday - 10, .endPreset = 0};
    daily.more = {{QStringLiteral("STime"), 41}, {QStringLiteral("Duration"), 30}};
    const int standup = RoutineBuilder::AddAppointment(
        routine, EventSpec{.text = QStringLiteral("Standup"), .parentId = 0, .parentType = 0,
                           .status = ItemStatus::Active, .through = kItem},
        daily);

    ExportManager m;
    m.pubMode = 1;
    m.pubCurDate = kDate;
    m.Load();
    m.ExportSelected();
    ASSERT_EQ(messages.count(), 0);

    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    EXPECT_TRUE(host.messages.empty()) << host.MessageTexts().join(QLatin1Char('|')).toStdString();

    ASSERT_EQ(host.toDo.size(), 2u);
    struct ExpectedItem {
        QString description;
        qint32 completed;
        QString note;
        qint32 priority;
    };
    const ExpectedItem items[] = {{QStringLiteral("Call the bank"), 0, QStringLiteral("Ask about the loan"), 3},
                                  {QStringLiteral("Renew the passport"), 1, QStringLiteral(" "), 5}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(items[i].description.toStdString());
        const ToDoItem& item = host.toDo[i];
        EXPECT_EQ(item.Category, QStringLiteral("Vantrel"));
        EXPECT_EQ(item.Description, items[i].description);
        EXPECT_EQ(item.Completed, items[i].completed);
        EXPECT_EQ(item.DueDate, double(kDate));
        EXPECT_EQ(item.Note, items[i].note);
        EXPECT_EQ(item.Priority, items[i].priority);
    }

    // The stored appointment before the predicted one; slot 37 is 9:00 and
    // slot 41 10:00.
    ASSERT_EQ(host.dateBook.size(), 2u);
    EXPECT_EQ(host.dateBook[0].Description, QStringLiteral("Dentist"));
    EXPECT_DOUBLE_EQ(host.dateBook[0].Start, kDate + 540 / 1440.0);
    EXPECT_DOUBLE_EQ(host.dateBook[0].End, kDate + 585 / 1440.0);
    EXPECT_EQ(host.dateBook[0].Note, QStringLiteral("Bring the card"));
    EXPECT_EQ(host.dateBook[0].Exceptions, std::vector<double>{double(kDate)});
    EXPECT_FALSE(host.dateBook[0].Repeat.has_value());
    EXPECT_EQ(host.dateBook[1].Description, QStringLiteral("Standup"));
    EXPECT_DOUBLE_EQ(host.dateBook[1].Start, kDate + 600 / 1440.0);
    EXPECT_DOUBLE_EQ(host.dateBook[1].End, kDate + 630 / 1440.0);
    EXPECT_EQ(host.dateBook[1].Note, QStringLiteral(" "));

    const QString exchange = ExchangeDatabase::PathFor(routine);
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, -1}));
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblDateBook")), (std::vector<qint64>{-1, -1}));
    // The program still reads the file and lists the day as exported.
    EXPECT_EQ(marksOfTheDay(),
              (QStringList{QStringLiteral("A%1Y").arg(dentist), QStringLiteral("R%1Y").arg(standup),
                           QStringLiteral("T%1Y").arg(bank), QStringLiteral("T%1Y").arg(passport)}));
    // A second export of the same day has nothing to send.
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    EXPECT_EQ(host.toDo.size(), 2u);
    EXPECT_EQ(host.dateBook.size(), 2u);
}

// One repeating appointment sent for three days, then sent again: the
// handheld holds one record a day from each sending, each under the key
// of the routine's identity, the predicted occurrence and the day, with
// "#2" for the second sending.
TEST_F(AddinAfterTheExportManager, ARepeatingAppointmentSentForThreeDaysAndAgainIsOneRecordADayEachTime)
{
    exec(QStringLiteral("UPDATE Preferences SET RoutineIdentity = '3f2a9c1e-7b4d-4e8a-9c0f-1d2e3f4a5b6c'"));
    RoutineBuilder::RecurrenceSpec daily{.recStyle = 1, .recSubStyle = 1, .every = 1, .endStyle = 4,
                                         .start = kToday - 10, .end = kToday - 10, .endPreset = 0};
    daily.more = {{QStringLiteral("STime"), 41}, {QStringLiteral("Duration"), 30}};
    const int standup = RoutineBuilder::AddAppointment(
        routine, RoutineBuilder::EventSpec{.text = QStringLiteral("Standup"), .parentId = 0, .parentType = 0,
                                           .status = ItemStatus::Active,
                                           .through = RoutineBuilder::Through::ItemClass},
        daily);
    // Friday 14 March 2025 to Sunday 16 March.
    ASSERT_EQ(kDate, 45730);
    const auto sendTheThreeDays = [&] {
        for (DayNumber day = kDate; day < kDate + 3; ++day)
            sendTheDayToTheHost(day);
    };
    const auto records = [&] {
        QStringList found;
        for (const DateBookRecord& r : host.dateBook)
            found << QStringLiteral("%1 %2 %3").arg(r.Key, r.Description).arg(r.Start, 0, 'f', 4);
        return found;
    };

    sendTheThreeDays();
    const QString id = QStringLiteral("3f2a9c1e-7b4d-4e8a-9c0f-1d2e3f4a5b6c/R%1/").arg(standup);
    const QStringList first{id + QStringLiteral("45730 Standup 45730.4167"),
                            id + QStringLiteral("45731 Standup 45731.4167"),
                            id + QStringLiteral("45732 Standup 45732.4167")};
    EXPECT_EQ(records(), first);

    sendTheThreeDays();
    const QStringList second{id + QStringLiteral("45730#2 Standup 45730.4167"),
                             id + QStringLiteral("45731#2 Standup 45731.4167"),
                             id + QStringLiteral("45732#2 Standup 45732.4167")};
    EXPECT_EQ(records(), first + second);
}

// Two routines of one file name in two folders, and an older copy of one
// of them put back by Restore (its ids handed out again), each send an
// appointment of the same id on the same day to one handheld: every one
// arrives.
TEST_F(AddinAfterTheExportManager, TwoRoutinesOfOneNameAndARestoredOlderCopySendEveryRowToOneHandheld)
{
    const auto sendTheDay = [&](const QString& text) {
        const int id = RoutineBuilder::AddAppointment(
            cRoutine::instance().FileName,
            RoutineBuilder::EventSpec{.text = text, .due = kDate, .preset = DatePreset::Today,
                                      .status = ItemStatus::Active, .sTime = 37, .duration = 45,
                                      .through = RoutineBuilder::Through::ItemClass});
        cRoutine::instance().ExportOptions = 1;
        sendTheDayToTheHost(kDate);
        return id;
    };
    const auto reopen = [&](const QString& path) {
        cRoutine::instance().CloseRoutine();
        cRoutine::instance().OpenThisRoutine(path);
        ASSERT_EQ(cRoutine::instance().FileName, path);
    };

    // A routine of the same name, made by the program in another folder.
    const QString other = tmp.file(QStringLiteral("Other/Plans.vtr"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).absolutePath()));
    cRoutine::instance().CloseRoutine();
    CreateTemplateRoutine(other);
    ASSERT_TRUE(QFileInfo::exists(other));
    reopen(other);
    const int yoga = sendTheDay(QStringLiteral("Yoga"));

    // Each closing keeps a numbered copy: the second is the older one.
    reopen(routine);
    reopen(routine);
    const int dentist = sendTheDay(QStringLiteral("Dentist"));
    EXPECT_EQ(dentist, yoga);

    // The copy made before the dentist goes back in place of the routine.
    cRoutine::instance().CloseRoutine();
    const std::vector<basBKRestore::BackupEntry> copies = basBKRestore::ListBackups(routine, basNBBackup::MaxBackups);
    ASSERT_GE(copies.size(), 2u);
    messages.script({MsgAnswer::Yes});
    basBKRestore::RestoreBackup(routine, copies.at(1).fileName);
    messages.clear();
    reopen(routine);
    ASSERT_EQ(rowsOf(QStringLiteral("SELECT Event FROM Events WHERE Event = 'Dentist'")), QStringList());
    const int gym = sendTheDay(QStringLiteral("Gym"));
    EXPECT_EQ(gym, dentist);

    QStringList arrived;
    for (const DateBookRecord& r : host.dateBook)
        arrived << r.Description;
    EXPECT_EQ(arrived, (QStringList{QStringLiteral("Yoga"), QStringLiteral("Dentist"), QStringLiteral("Gym")}));
}

// A routine copied byte for byte while closed (both then share its
// identity), the dentist made yoga in the copy, each routine's day sent to
// one handheld: every row of both arrives, the copy's rows whose keys the
// handheld held for the original's as items of their own, told once, and
// nothing the original sent is changed by the copy's rows.
TEST_F(AddinAfterTheExportManager, ARoutineCopiedByteForByteAndChangedSendsEveryRowOfBothToOneHandheld)
{
    using RoutineBuilder::EventSpec;
    constexpr RoutineBuilder::Through kItem = RoutineBuilder::Through::ItemClass;
    RoutineBuilder::AddAppointment(routine, EventSpec{.text = QStringLiteral("Dentist"), .due = kDate,
                                                      .preset = DatePreset::Today, .status = ItemStatus::Active,
                                                      .sTime = 37, .duration = 45,
                                                      .notes = QStringLiteral("Bring the card"), .through = kItem});
    RoutineBuilder::AddTask(routine, EventSpec{.text = QStringLiteral("Call Ann"), .due = kDate,
                                               .preset = DatePreset::Today, .status = ItemStatus::Active,
                                               .priority = 3, .notes = QStringLiteral("About the trip"),
                                               .through = kItem});
    cRoutine::instance().CloseRoutine();
    const QString copy = tmp.file(QStringLiteral("Copy.vtr"));
    ASSERT_TRUE(QFile::copy(routine, copy));
    {
        db::Database d = db::Database::open(copy);
        d.execute(QStringLiteral("UPDATE Events SET Event = 'Yoga', Notes = 'Mat' WHERE Event = 'Dentist'"));
    }

    cRoutine::instance().OpenThisRoutine(routine);
    ASSERT_EQ(cRoutine::instance().FileName, routine);
    cRoutine::instance().ExportOptions = 1;
    sendTheDayToTheHost(kDate);
    ASSERT_EQ(host.dateBook.size(), 1u);
    ASSERT_EQ(host.toDo.size(), 1u);
    const DateBookRecord dentist = host.dateBook[0];
    const ToDoItem callAnn = host.toDo[0];

    cRoutine::instance().CloseRoutine();
    cRoutine::instance().OpenThisRoutine(copy);
    ASSERT_EQ(cRoutine::instance().FileName, copy);
    cRoutine::instance().ExportOptions = 1;
    ExportManager m;
    m.pubMode = 1;
    m.pubCurDate = kDate;
    m.Load();
    m.SelectAll();
    EXPECT_TRUE(m.ExportSelected());
    EXPECT_EQ(messages.count(), 0);
    host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = ExchangeDatabase::PathFor(copy);
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();

    QStringList arrived;
    for (const DateBookRecord& r : host.dateBook)
        arrived << r.Description + QLatin1Char('|') + r.Note.value_or(QString());
    for (const ToDoItem& item : host.toDo)
        arrived << item.Description + QLatin1Char('|') + item.Note.value_or(QString());
    EXPECT_EQ(arrived, (QStringList{QStringLiteral("Dentist|Bring the card"), QStringLiteral("Yoga|Mat"),
                                    QStringLiteral("Call Ann|About the trip"), QStringLiteral("Call Ann|About the trip")}));
    // The original's records as it sent them, under their own keys.
    ASSERT_EQ(host.dateBook.size(), 2u);
    EXPECT_EQ(host.dateBook[0].Key, dentist.Key);
    EXPECT_EQ(host.dateBook[0].Description, dentist.Description);
    EXPECT_EQ(host.dateBook[0].Start, dentist.Start);
    EXPECT_EQ(host.dateBook[0].Note, dentist.Note);
    EXPECT_EQ(host.dateBook[0].Exceptions, dentist.Exceptions);
    EXPECT_NE(host.dateBook[1].Key, dentist.Key);
    ASSERT_EQ(host.toDo.size(), 2u);
    EXPECT_EQ(host.toDo[0].Key, callAnn.Key);
    EXPECT_EQ(host.toDo[0].Note, callAnn.Note);
    EXPECT_NE(host.toDo[1].Key, callAnn.Key);
    // Every row of the copy moved, and the transfer said how many got a
    // record of their own.
    EXPECT_EQ(Flags(ExchangeDatabase::PathFor(copy), QStringLiteral("tblDateBook")), std::vector<qint64>{-1});
    EXPECT_EQ(Flags(ExchangeDatabase::PathFor(copy), QStringLiteral("tblToDo")), std::vector<qint64>{-1});
    ASSERT_EQ(host.messages.size(), 1u) << host.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(host.messages[0].Text.startsWith(QStringLiteral("2 of the items"))) << host.messages[0].Text.toStdString();

    // A second transfer has nothing more to send, and says nothing.
    host.messages.clear();
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    EXPECT_EQ(host.dateBook.size(), 2u);
    EXPECT_EQ(host.toDo.size(), 2u);
    EXPECT_TRUE(host.messages.empty()) << host.MessageTexts().join(QLatin1Char('|')).toStdString();
}

// An older copy of the routine put back in its place by hand (its bytes
// written over the file), whose ids are then handed out again for other
// items: its opening gives it an identity of its own, so its rows go to the
// handheld beside those the routine sent before, which are left as they
// were.
TEST_F(AddinAfterTheExportManager, AnOlderCopyPutBackByHandSendsEveryRowBesideThoseSentBefore)
{
    using RoutineBuilder::EventSpec;
    constexpr RoutineBuilder::Through kItem = RoutineBuilder::Through::ItemClass;
    const auto addAppointment = [&](const QString& text) {
        return RoutineBuilder::AddAppointment(
            routine, EventSpec{.text = text, .due = kDate, .preset = DatePreset::Today, .status = ItemStatus::Active,
                               .sTime = 37, .duration = 45, .notes = text + QStringLiteral(" notes"), .through = kItem});
    };
    cRoutine::instance().CloseRoutine();
    const QString older = tmp.file(QStringLiteral("Older.vtr"));
    ASSERT_TRUE(QFile::copy(routine, older));
    cRoutine::instance().OpenThisRoutine(routine);
    ASSERT_EQ(cRoutine::instance().FileName, routine);
    cRoutine::instance().ExportOptions = 1;
    const int dentist = addAppointment(QStringLiteral("Dentist"));
    sendTheDayToTheHost(kDate);
    ASSERT_EQ(host.dateBook.size(), 1u);
    const DateBookRecord sent = host.dateBook[0];

    cRoutine::instance().CloseRoutine();
    {
        QFile from(older);
        QFile over(routine);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        ASSERT_TRUE(over.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(over.write(from.readAll()), from.size());
    }
    cRoutine::instance().OpenThisRoutine(routine);
    ASSERT_EQ(cRoutine::instance().FileName, routine);
    cRoutine::instance().ExportOptions = 1;
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(addAppointment(QStringLiteral("Gym")), dentist);
    sendTheDayToTheHost(kDate);

    QStringList arrived;
    for (const DateBookRecord& r : host.dateBook)
        arrived << r.Description + QLatin1Char('|') + r.Note.value_or(QString());
    EXPECT_EQ(arrived, (QStringList{QStringLiteral("Dentist|Dentist notes"), QStringLiteral("Gym|Gym notes")}));
    ASSERT_EQ(host.dateBook.size(), 2u);
    EXPECT_EQ(host.dateBook[0].Key, sent.Key);
    EXPECT_EQ(host.dateBook[0].Start, sent.Start);
    EXPECT_NE(host.dateBook[1].Key, sent.Key);
}

} // namespace
