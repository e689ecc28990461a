// The add-in on an exchange database the program made: created by the
// routine code's own creator and filled with the rows its handheld export
// writes for a fixture routine's tasks and appointments, each moved into
// the test host's To Do list or Date Book as the export meant it, and the
// file still the program's to read afterwards.

#include "AddinTestHost.h"
#include "ExchangeFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/ExchangeDatabase.h"
#include "routine/cRoutine.h"
#include "testsupport/TempFolder.h"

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
    EXPECT_TRUE(host.messages[0].Text.contains(QStringLiteral("locked"))) << host.messages[0].Text.toStdString();
    EXPECT_EQ(host.messages[1].Text, QStringLiteral("Could not open Ann's database"));
    EXPECT_TRUE(host.toDo.empty());
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), std::vector<qint64>{0});

    // Once the program lets go, the next run moves the row.
    host.messages.clear();
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), std::vector<qint64>{-1});
}

} // namespace
