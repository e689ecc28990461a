// An opening of a routine that catches up a week (the day's login row, the
// occurrences of three recurring appointments, a login row dated after
// today to delete), with the disk full for a moment from each file call,
// full from each call on, its syncs failing or the disk gone from each
// sync on, in a child with the main window: the routine opens whole, or it
// is refused with its file byte for byte as it was, one message in plain
// words, and a main window that shows no routine, already while the message
// is up. The previous login's row keeps its indicators either way.

#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/RoutineBuilder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kChild = QStringLiteral(VANTREL_OPENING_CHILD);
constexpr int kAppointments = 3;
constexpr int kWeek = 7;
constexpr int kBudget = 30;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OpeningOnAFailingDisk : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        today = Days::Today();
        templ = tmp.file(QStringLiteral("Template.vtr"));
        ASSERT_TRUE(QFile::copy(plan, templ));
        {
            db::Database d = db::Database::open(templ);
            d.execute(QStringLiteral("DELETE FROM LogInfo"));
            for (DayNumber day = today - 30; day <= today - kWeek; ++day)
                d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate, Motivation, Focus, Support, Success, "
                                         "Efficiency) VALUES (?, 7, 7, 7, 7, 7)"),
                          {day});
            // A day after today, from a clock once set ahead.
            d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {today + 2});
        }
        for (int i = 0; i < kAppointments; ++i) {
            const int id = RoutineBuilder::AddAppointment(
                templ,
                {.text = QStringLiteral("Swim %1").arg(i), .status = ItemStatus::Active, .archived = false,
                 .recurring = true, .priority = 5},
                RoutineBuilder::RecurrenceSpec{.recStyle = 1, .recSubStyle = 1, .every = 1, .endStyle = 4,
                                               .start = today - 30, .end = today - 30, .endPreset = 0,
                                               .more = {{QStringLiteral("STime"), 37},
                                                        {QStringLiteral("Duration"), 30}}});
            for (DayNumber day = today - 30; day <= today - kWeek; ++day)
                RoutineBuilder::AddOccurrence(templ, {.eventId = id, .style = ItemTypeCode::Appointment, .orig = day,
                                                      .date = day, .status = ItemStatus::Active, .deleted = false,
                                                      .exception = false, .next = false, .priority = 5});
        }
        before = bytesOf(templ);
        previousLogin = previousLoginRow(templ);
        path = tmp.file(QStringLiteral("Routine.vtr"));
    }

    static QString previousLoginRow(const QString& file)
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT Id || '|' || LoginDate || '|' || Motivation || '|' || Focus || '|' || "
                                       "Support || '|' || Success || '|' || Efficiency FROM LogInfo "
                                       "WHERE LoginDate = ?"),
                        {Days::Today() - kWeek})
            .toString();
    }

    void LayOut()
    {
        QFile::remove(path + QStringLiteral(".lock"));
        KillPoint::LayOutCopy(templ, path);
    }

    // Whether the file holds the whole opening: the day's row, no day after
    // today, every occurrence of the week caught up.
    bool HoldsTheWholeOpening()
    {
        db::Database d = db::Database::open(path);
        const auto count = [&](const char* sql, const QVariantList& params) {
            return d.scalar(QString::fromLatin1(sql), params).toInt();
        };
        return count("SELECT COUNT(*) FROM LogInfo WHERE LoginDate = ?", {today}) == 1
            && count("SELECT COUNT(*) FROM LogInfo WHERE LoginDate > ?", {today}) == 0
            && count("SELECT COUNT(*) FROM Occurrences WHERE ADate > ?", {today - kWeek})
                   == kWeek * kAppointments;
    }

    void Check(const KillPoint::Outcome& outcome)
    {
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 7) << outcome.output.toStdString();
        ASSERT_EQ(lines.last(), QStringLiteral("done"));
        QStringList shown;
        QStringList behind;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("message\t")))
                shown << line.mid(8);
            else if (line.startsWith(QLatin1String("behind\t")))
                behind << line.mid(7);
        }
        const QRegularExpression number(QStringLiteral("\\(\\d+\\)"));
        for (const QString& message : shown)
            EXPECT_FALSE(number.match(message).hasMatch()) << message.toStdString();
        EXPECT_EQ(previousLoginRow(path), previousLogin);
        if (lines.first() == QLatin1String("opened")) {
            ++opened;
            EXPECT_TRUE(HoldsTheWholeOpening());
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(lines.at(1).contains(QLatin1String("Routine"))) << lines.at(1).toStdString();
            EXPECT_EQ(lines.at(2), QStringLiteral("close\ton"));
            return;
        }
        ++refused;
        ASSERT_EQ(lines.first(), QStringLiteral("refused"));
        EXPECT_EQ(shown.size(), 1) << outcome.output.toStdString();
        // Only when the file could not be read back to tell may it hold the
        // opening, and then all of it.
        if (bytesOf(path) != before) {
            ++inDoubt;
            EXPECT_TRUE(HoldsTheWholeOpening());
            EXPECT_TRUE(shown.value(0).startsWith(text("cRoutine.OpenThisRoutine.NotOpenedTitle")
                                                  + QLatin1Char('\t')
                                                  + text("cRoutine.OpenThisRoutine.MayBeStoredMsg").left(20)))
                << shown.value(0).toStdString();
        }
        // The main window shows no routine, and showed none behind the
        // message.
        EXPECT_FALSE(lines.at(1).contains(QLatin1String("Routine"))) << lines.at(1).toStdString();
        EXPECT_EQ(lines.at(2), QStringLiteral("close\toff"));
        EXPECT_EQ(lines.at(3), QStringLiteral("add\toff"));
        EXPECT_EQ(lines.at(4), QStringLiteral("tree\thidden"));
        EXPECT_EQ(lines.at(5), QStringLiteral("coach\thidden"));
        ASSERT_EQ(behind.size(), shown.size());
        for (const QString& window : behind)
            EXPECT_EQ(window.toStdString(), lines.mid(1, 5).join(QLatin1Char('|')).toStdString());
    }

    static QString text(const char* key);

    DayNumber today = 0;
    QString templ;
    QString path;
    QByteArray before;
    QString previousLogin;
    int opened = 0;
    int refused = 0;
    int inDoubt = 0;
};

QString OpeningOnAFailingDisk::text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

} // namespace

TEST_F(OpeningOnAFailingDisk, WithTheDiskFullForAMomentFromEachCallItOpensWholeOrIsRefusedAsItWas)
{
    KillPoint::Runner child(kChild, {path, QString::number(today)});
    LayOut();
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    ASSERT_TRUE(HoldsTheWholeOpening());
    for (const int moment : {1, 3}) {
        SCOPED_TRACE(moment);
        KillPoint::DiskFullForAMomentFromEachPoint(child, calls, kBudget, moment, [&] { LayOut(); },
                                                   [&](const KillPoint::Outcome& outcome) { Check(outcome); });
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(opened, 0);
}

TEST_F(OpeningOnAFailingDisk, WithTheDiskFullFromEachCallOnItOpensWholeOrIsRefusedAsItWas)
{
    KillPoint::Runner child(kChild, {path, QString::number(today)});
    LayOut();
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { LayOut(); },
                                     [&](const KillPoint::Outcome& outcome) { Check(outcome); });
    EXPECT_GT(refused, 0);
}

TEST_F(OpeningOnAFailingDisk, WithSyncsFailingOrTheDiskGoneItOpensWholeOrIsRefusedAsItWas)
{
    KillPoint::Runner child(kChild, {path, QString::number(today)});
    LayOut();
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    KillPoint::SyncsFailingFromEachSync(child, calls, [&] { LayOut(); },
                                        [&](const KillPoint::Outcome& outcome) { Check(outcome); });
    KillPoint::DiskGoneFromEachSync(child, calls, [&] { LayOut(); },
                                    [&](const KillPoint::Outcome& outcome) { Check(outcome); });
    EXPECT_GT(refused, 0);
}
