// What the preferences give the rest of the program: dates in the user's
// format, the report period, a priority's name and colour, and the
// motivating image.

#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "routine/ImageListsPort.h"
#include "routine/MotivationalImages.h"
#include "routine/RoutineCreation.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QLocale>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Day numbers count single days, which the tables below rely on in sums such as wed - 1. Number 0
// is 1899-12-30, as the "day 0" row expects.
DayNumber d(int y, int m, int day) { return Days::Make(y, m, day); }

TEST(GetUserDateFormat, WritesEachCodeInTheLocalesWords)
{
    // The default locale belongs to the whole process, so the table below holds only while this
    // one is in force.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case { const char* name; int code; DayNumber day; const char* expected; };
    // Codes 1 to 8 have a row each. Codes outside that range (0, 9, -2) expect the form of code 7,
    // not an empty text. The year 2000 row makes sure that a two-digit year keeps its leading
    // zero.
    const Case cases[] = {
        {"m/d/yy", 1, d(2008, 3, 5), "3/5/08"},
        {"m/d/yyyy", 2, d(2008, 3, 5), "3/5/2008"},
        {"mm/dd/yy", 3, d(2008, 3, 5), "03/05/08"},
        {"mm/dd/yyyy", 4, d(2008, 3, 5), "03/05/2008"},
        {"yy/mm/dd", 5, d(2008, 3, 5), "08/03/05"},
        {"yyyy-mm-dd", 6, d(2008, 3, 5), "2008-03-05"},
        {"dd-mmm-yy", 7, d(2008, 3, 5), "05-Mar-08"},
        {"dd/mm/yyyy", 8, d(2008, 12, 25), "25/12/2008"},
        {"unknown code 0", 0, d(2008, 3, 5), "05-Mar-08"},
        {"unknown code 9", 9, d(2008, 3, 5), "05-Mar-08"},
        {"negative code", -2, d(2008, 3, 5), "05-Mar-08"},
        {"day 0", 6, 0, "1899-12-30"},
        {"two-digit year of 2000", 1, d(2000, 1, 9), "1/9/00"},
    };
    cRoutine r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.DateFormat = qint16(c.code);
        EXPECT_EQ(r.GetUserDateFormat(c.day), QLatin1String(c.expected));
    }

    // The separator and the month names follow the locale; the hyphens do not.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The same code and day gave 03/05/2008 above. The month still comes first, since the order
    // belongs to the code and only the separator to the locale.
    r.DateFormat = 4;
    EXPECT_EQ(r.GetUserDateFormat(d(2008, 3, 5)), QLatin1String("03.05.2008"));
    r.DateFormat = 6;
    EXPECT_EQ(r.GetUserDateFormat(d(2008, 3, 5)), QLatin1String("2008-03-05"));
    r.DateFormat = 7;
    // October is spelt differently in German and English, so the locale's word shows. Only the
    // start is compared, which leaves open whether a full stop follows the short month name.
    EXPECT_TRUE(r.GetUserDateFormat(d(2008, 10, 5)).startsWith(QLatin1String("05-Okt")));
    // Later tests in this process would otherwise inherit the German locale. The checks above are
    // EXPECTs, so a failed one still reaches this line.
    QLocale::setDefault(QLocale::c());
}

TEST(UpdateReportTimeFrameDates, SetsThePeriodFromToday)
{
    struct Case { const char* name; DayNumber today; int code; DayNumber start; DayNumber end; };
    // These three days lie in one week, which runs from Sunday 9 to Saturday 15 March.
    const DayNumber wed = d(2025, 3, 12);
    const DayNumber sun = d(2025, 3, 9);
    const DayNumber sat = d(2025, 3, 15);
    const DayNumber newYear = d(2025, 1, 1);
    // A "this" period ends today, a "last" period on its own final day: seen from Wednesday the
    // 12th, last week is 2 to 8 March. "Past" periods count today, so past 7 days starts on the
    // 6th, six days back. Codes 0 and 15 leave the dates alone, while unknown codes set both to 0.
    const Case cases[] = {
        {"none keeps", wed, 0, 111, 222},
        {"custom keeps", wed, 15, 111, 222},
        {"today", wed, 2, wed, wed},
        {"yesterday", wed, 3, wed - 1, wed - 1},
        {"this week, Wednesday", wed, 4, sun, wed},
        {"this week, Sunday", sun, 4, sun, sun},
        {"this week, Saturday", sat, 4, sat - 6, sat},
        {"last week, Wednesday", wed, 5, sun - 7, sun - 1},
        {"last week, Sunday", sun, 5, sun - 7, sun - 1},
        {"last week, Saturday", sat, 5, sat - 13, sat - 7},
        {"this month", wed, 6, d(2025, 3, 1), wed},
        {"last month into February", wed, 7, d(2025, 2, 1), d(2025, 2, 28)},
        {"last month on 1 January", newYear, 7, d(2024, 12, 1), d(2024, 12, 31)},
        {"this year on 1 January", newYear, 8, newYear, newYear},
        {"last year", wed, 9, d(2024, 1, 1), d(2024, 12, 31)},
        {"past 7 days", wed, 10, wed - 6, wed},
        {"past 365 days", wed, 14, wed - 364, wed},
        {"unknown code", wed, 16, 0, 0},
        {"negative code", wed, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState::current().TodayDate = c.today;
        cRoutine r;
        r.ReportTimeFrame = qint16(c.code);
        // 111 and 222 match no computed date in the table, so a row that expects them proves that
        // the call wrote neither field.
        r.ReportSDate = 111;
        r.ReportEDate = 222;
        r.UpdateReportTimeFrameDates();
        EXPECT_EQ(r.ReportSDate, c.start);
        EXPECT_EQ(r.ReportEDate, c.end);
    }
}

// Gives each test a file that holds just the Priorities table. SetUp leaves the routine's FileName
// alone, so a test sets it before a lookup that names no file.
class Priorities : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = tmp.file(QStringLiteral("routine.vtr"));
        // Within this function the local d hides the date helper of the same name.
        db::Database d = db::Database::create(path);
        ASSERT_TRUE(RoutineCreation::AppendTable(d, RoutineSchema::Priorities()));
        // No Id is given, so the rows are numbered in the order of insertion, and the tests count
        // on Ids 1 to 17. Row 5 is named "E" and has colour 5 * 0x10101, which is 0x050505.
        for (int i = 1; i <= 17; ++i)
            d.execute(QStringLiteral("INSERT INTO Priorities (Name, Color) VALUES (?, ?)"),
                      {QString(QChar(u'A' + i - 1)), i * 0x10101});
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    QString path;
    cRoutine routine;
};

TEST_F(Priorities, NameAndColourOfTheRowWithTheId)
{
    struct Case { qint32 id; const char* term; qint32 color; };
    // Both ends of the Id range are tried. An Id without a row gives an empty name and colour 0.
    const Case cases[] = {
        {0, "", 0}, {-1, "", 0}, {5, "E", 5 * 0x10101}, {17, "Q", 17 * 0x10101}, {18, "", 0},
    };
    routine.FileName = path;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(routine.GetPriorityTerm(c.id), QLatin1String(c.term));
        EXPECT_EQ(routine.GetPriorityColor(c.id), c.color);
    }
    // A missing row is no failure: none of the lookups above may show a box.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Priorities, ReadFromTheItemsOwnFile)
{
    // An import file's item names its own file; the open routine differs.
    const QString other = tmp.file(QStringLiteral("import.vti"));
    {
        db::Database d = db::Database::create(other);
        ASSERT_TRUE(RoutineCreation::AppendTable(d, RoutineSchema::Priorities()));
        d.execute(QStringLiteral("INSERT INTO Priorities (Name, Color) VALUES ('Z', 255)"));
    }
    // Id 1 exists in both files with different values, so the answer tells which file was read.
    routine.FileName = path;
    EXPECT_EQ(routine.GetPriorityTerm(1, other), QLatin1String("Z"));
    EXPECT_EQ(routine.GetPriorityColor(1, other), 255);
    // Naming another file holds for that call only; the next lookup reads the open routine again.
    EXPECT_EQ(routine.GetPriorityTerm(1), QLatin1String("A"));
}

TEST_F(Priorities, FailuresAreReportedUnderTheirLabels)
{
    {
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("UPDATE Priorities SET Color = NULL WHERE Id = 3"));
    }
    routine.FileName = path;
    // The row exists but its colour is NULL. The result 0 is the same as for a missing row, so
    // only the message tells the two apart.
    EXPECT_EQ(routine.GetPriorityColor(3), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String("cRoutine - GetPriorityColor")));

    // Without a routine: told as a file not found, once for the command.
    routine.FileName.clear();
    EXPECT_EQ(routine.GetPriorityTerm(5), QString());
    // One box more than before, so the failed lookup reported itself once.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_FALSE(messages.last().prompt.contains(QLatin1String("cRoutine - GetPriorityTerm")));
}

// Random numbers from a list; counts the reseeds.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(std::initializer_list<double> values) : m_values(values) {}
    void Reseed() override { ++reseeds; }
    // Each call uses up one value. The list must cover every draw the tested code makes, because
    // front() on an empty deque is undefined.
    double Next() override
    {
        const double v = m_values.front();
        m_values.pop_front();
        return v;
    }
    int reseeds = 0;

private:
    std::deque<double> m_values;
};

class MotivationalImage : public ::testing::Test {
protected:
    // Creates an empty file, as the scan goes by names. A failed ASSERT here leaves only this
    // helper; the calling test is marked as failed but runs on.
    void Touch(const QString& name)
    {
        QFile f(tmp.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TempFolder tmp;
};

TEST_F(MotivationalImage, ListsMatchTheirSizeWithoutRegardToCase)
{
    for (const char* name : {"motimg01t.jpg", "MOTIMG02T.JPG", "motimg03t.jpeg", "motimg04r.jpg", "other.jpg"})
        Touch(QLatin1String(name));
    const auto lists = MotivationalImages::Scan(tmp.path());
    // List 0 takes the names ending in t, list 1 those in r and list 2 those in l. Matching
    // ignores case but sorting does not: "M" comes before "m", so 02T precedes 01t. The .jpeg file
    // is not listed.
    EXPECT_EQ(lists.names[0], QStringList({QStringLiteral("MOTIMG02T.JPG"), QStringLiteral("motimg01t.jpg")}));
    EXPECT_EQ(lists.names[1], QStringList({QStringLiteral("motimg04r.jpg")}));
    EXPECT_TRUE(lists.names[2].isEmpty());
    EXPECT_TRUE(MotivationalImages::Scan(tmp.file(QStringLiteral("no such folder"))).names[1].isEmpty());
}

TEST_F(MotivationalImage, ChoosesTheFileOrABuiltInPicture)
{
    Touch(QStringLiteral("motimg01r.jpg"));
    Touch(QStringLiteral("motimg02r.jpg"));
    Touch(QStringLiteral("motimg01l.jpg"));
    const auto lists = MotivationalImages::Scan(tmp.path());
    struct Case { const char* name; int size; std::initializer_list<double> draws; QString expected; };
    // The expected picks fit a draw multiplied by the number of choices and cut to a whole number:
    // 0.99 * 2 = 1.98 gives the second file, 0.999 * 3 = 2.997 the third built-in picture.
    const Case cases[] = {
        {"the one large file", 2, {0.99}, tmp.file(QStringLiteral("motimg01l.jpg"))},
        {"the last of two regular files", 1, {0.99}, tmp.file(QStringLiteral("motimg02r.jpg"))},
        {"the first of two regular files", 1, {0.0}, tmp.file(QStringLiteral("motimg01r.jpg"))},
        {"no small file: first built-in", 0, {0.0}, MotivationalImages::BuiltInPath(0, 1)},
        {"no small file: third built-in", 0, {0.999}, MotivationalImages::BuiltInPath(0, 3)},
        {"unknown size: nothing", 3, {0.5}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixedRandom random(c.draws);
        EXPECT_EQ(MotivationalImages::Choose(c.size, lists, random).path, c.expected);
    }

    // A listed file that has gone gives a built-in picture, never another entry.
    ASSERT_TRUE(QFile::remove(tmp.file(QStringLiteral("motimg02r.jpg"))));
    // The lists were scanned before the removal and still name the file. The first draw, 0.99,
    // picks it; the second, 0.5, picks among the three built-in pictures: 0.5 * 3 = 1.5, the
    // second one. The first regular file still exists but must not be taken.
    FixedRandom random({0.99, 0.5});
    const auto choice = MotivationalImages::Choose(1, lists, random);
    EXPECT_TRUE(choice.builtIn);
    EXPECT_EQ(choice.path, MotivationalImages::BuiltInPath(1, 2));
    // One choice reseeds once, even when it draws twice.
    EXPECT_EQ(random.reseeds, 1);
}

TEST_F(MotivationalImage, RoutineUsesItsSizeAndTheProgramsLists)
{
    Touch(QStringLiteral("motimg01t.jpg"));
    FixedImageLists lists(MotivationalImages::Scan(tmp.path()));
    // Declared after the lists it refers to, so it is destroyed before them; the same order holds
    // for the random source below.
    ImageListsPort::Override listsInstalled(lists);
    // One draw for each of the two calls below.
    FixedRandom random({0.3, 0.3});
    RandomSource::Override installed(random);
    cRoutine r;
    r.GlimmoraSize = 0;
    EXPECT_EQ(r.GetRandomImage().path, tmp.file(QStringLiteral("motimg01t.jpg")));
    r.GlimmoraSize = 2;
    // The scan found no file of size 2, so the draw falls to the built-in pictures: 0.3 * 3 = 0.9
    // gives the first.
    EXPECT_EQ(r.GetRandomImage().path, MotivationalImages::BuiltInPath(2, 1));
}

TEST(MotivationalImageBuiltIns, EveryBuiltInPictureIsShipped)
{
    for (int size = 0; size < MotivationalImages::SizeCount; ++size) {
        for (int n = 1; n <= 3; ++n) {
            const QString resource = MotivationalImages::BuiltInPath(size, n);
            SCOPED_TRACE(resource.toStdString());
            // Dropping the first character, the colon of a Qt resource path, leaves a path under
            // the data folder of the source tree. The test thus reads the source files, not the
            // resources built into the program.
            QFile f(QStringLiteral(VANTREL_SOURCE_DIR "/data") + resource.mid(1));
            // The first picture that is missing ends the test, and the trace names it.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF"));  // a JPEG
        }
    }
}

} // namespace
