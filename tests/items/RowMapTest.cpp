// Every row map against its table: each column exists with a field its
// member can hold; a distinct value per member survives insert, update and
// load, read back both raw and into a fresh object; the Null rules of all
// maps in one table; the numbers of the conversion failures. The member
// that fills a column is found by its own name, so a map that sends a
// column to the wrong member fails here.

#include "items/GoalListRow.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cExportLink.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "journal/cJournal.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowMap.h"
#include "review/cDRManager.h"
#include "routine/cLogin.h"
#include "routine/ExchangeDatabase.h"
#include "routine/SortDatabase.h"
#include "schema/RoutineSchema.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <functional>

namespace {

using db::MemberType;

// Every row map of the program.
template <class Check>
void forEachMap(Check&& check)
{
    check(cEnhancement::Columns());
    check(cGoal::Columns());
    check(cEvent::Columns());
    check(cOccurrence::Columns());
    check(cRecurrence::Columns());
    check(cScratchPad::Columns());
    check(cJournal::Columns());
    check(cJournalTopic::Columns());
    check(cDRManager::Columns());
    check(DRStep::Columns());
    check(cLogin::Columns());
    check(ExchangeDatabase::DateBookRow::Columns());
    check(ExchangeDatabase::ToDoRow::Columns());
    check(SortListRow::Columns());
    check(SortListRow::ListViewColumns());
    check(cExportLink::Columns());
    for (const GoalList list : GoalListRow::AllLists)
        check(GoalListRow::Columns(list));
}

// Columns whose member carries another name.
const QHash<QString, QString> kMemberOfColumn{
    {QStringLiteral("DRSessions.TimesADay"), QStringLiteral("TimesPerDay")},
    {QStringLiteral("Events.Event"), QStringLiteral("Contents")},
    {QStringLiteral("Occurrences.Event"), QStringLiteral("Contents")},
};

// The member that fills a column, found by its name, not by the map's pairing.
template <class Row>
const db::MappedColumn<Row>* memberFor(const db::RowMap<Row>& map, const QString& column)
{
    const QString member = kMemberOfColumn.value(map.table().name() + QLatin1Char('.') + column, column);
    for (const auto& c : map.columns()) {
        if (c.member.compare(member, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

int fieldIndex(const db::TableDef& table, const QString& column)
{
    for (size_t i = 0; i < table.fields().size(); ++i) {
        if (table.fields()[i].name == column)
            return int(i);
    }
    return -1;
}

// The value the member of field i gets in a round: 1000 + i for numbers
// (a fraction for the floating ones), "v<i>" for texts, and for flags bit
// round - 1 of i, so that over six rounds any two flags differ once.
QVariant distinctValue(MemberType type, int i, int round)
{
    const int n = 1000 * round + i;
    switch (type) {
    case MemberType::Bool: return QVariant(((i >> ((round - 1) % 6)) & 1) != 0);
    case MemberType::Int16:
    case MemberType::Int32: return QVariant(n);
    case MemberType::Float: return QVariant(float(n) + 0.5f);
    case MemberType::Double: return QVariant(double(n) + 0.25);
    case MemberType::Text: return QVariant(QStringLiteral("%1%2").arg(QLatin1Char(char('u' + round))).arg(i));
    }
    return {};
}

// A value with its type, readable in a failure.
std::string shown(const QVariant& v)
{
    return (QString::fromLatin1(v.typeName()) + QLatin1Char(' ') + v.toString()).toStdString();
}

template <class Row>
void expectStored(const db::MappedColumn<Row>& c, const QVariant& raw, const QVariant& value)
{
    SCOPED_TRACE(c.column.toStdString());
    ASSERT_TRUE(raw.isValid()) << "Null stored";
    switch (c.type) {
    case MemberType::Bool:
        EXPECT_EQ(raw.toLongLong(), value.toBool() ? -1 : 0);
        break;
    case MemberType::Int16:
    case MemberType::Int32:
        // A number, or its digits where the column is a text.
        EXPECT_EQ(raw.typeId() == QMetaType::QString, c.digitsAsText) << shown(raw);
        EXPECT_EQ(raw.toString(), QString::number(value.toInt())) << shown(raw);
        break;
    case MemberType::Float:
    case MemberType::Double:
        EXPECT_EQ(raw.toDouble(), value.toDouble()) << shown(raw);
        break;
    case MemberType::Text:
        EXPECT_EQ(raw.toString().toStdString(), value.toString().toStdString());
        break;
    }
}

template <class Row>
void expectMember(const db::MappedColumn<Row>& c, const Row& row, const QVariant& value)
{
    EXPECT_EQ(shown(c.get(row)), shown(value)) << "member " << c.member.toStdString();
}

// A file holding the map's table alone.
template <class Row>
db::Database fileFor(const TempFolder& folder, const db::RowMap<Row>& map)
{
    db::Database d = db::Database::create(folder.file(map.table().name() + QStringLiteral(".vtr")));
    d.appendTable(map.table());
    return d;
}

// Gives every member of the map the distinct value of its column's field
// (found by the member's name) and answers the values by column.
template <class Row>
QHash<QString, QVariant> fillDistinct(const db::RowMap<Row>& map, Row& row, int round)
{
    QHash<QString, QVariant> values;
    for (const auto& c : map.columns()) {
        const auto* member = memberFor(map, c.column);
        if (!member) {
            ADD_FAILURE() << "no member is named for column " << c.column.toStdString();
            continue;
        }
        const QVariant value = distinctValue(member->type, fieldIndex(map.table(), c.column), round);
        member->set(row, value);
        values.insert(c.column, value);
    }
    return values;
}

template <class Row>
QVariant rawValue(db::Database& d, const db::RowMap<Row>& map, qint64 key, const QString& column)
{
    db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                           .arg(db::quoteIdentifier(map.table().name()), db::quoteIdentifier(map.key())),
                                       {key});
    return rs.isEmpty() ? QVariant() : rs.value(column);
}

template <class Row>
void roundTrip(const TempFolder& folder, const db::RowMap<Row>& map)
{
    SCOPED_TRACE(map.table().name().toStdString());
    db::Database d = fileFor(folder, map);
    qint64 key = 0;
    QHash<QString, QVariant> first;
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        Row stored{};
        first = fillDistinct(map, stored, round);
        const qint64 added = map.insert(d, stored);
        ASSERT_EQ(added, key + 1) << "one more row, the next key";
        key = added;
        // Raw, column by column; then into a fresh object, member by member.
        // An update-only column is left Null by the insert.
        for (const auto& c : map.columns()) {
            if (c.updateOnly)
                EXPECT_FALSE(rawValue(d, map, key, c.column).isValid()) << c.column.toStdString();
            else
                expectStored(c, rawValue(d, map, key, c.column), first.value(c.column));
        }
        Row loaded{};
        ASSERT_TRUE(map.load(d, loaded, key));
        for (const auto& c : map.columns()) {
            if (!c.updateOnly)
                expectMember(c, loaded, first.value(c.column));
        }
    }

    // An update writes every column but the insert-only ones.
    Row changed{};
    const QHash<QString, QVariant> second = fillDistinct(map, changed, 7);
    map.update(d, changed, key);
    for (const auto& c : map.columns())
        expectStored(c, rawValue(d, map, key, c.column), (c.insertOnly ? first : second).value(c.column));
    Row reloaded{};
    ASSERT_TRUE(map.load(d, reloaded, key));
    for (const auto& c : map.columns()) {
        if (!c.insertOnly)
            expectMember(c, reloaded, second.value(c.column));
    }

    Row missing{};
    EXPECT_FALSE(map.load(d, missing, key + 1));
    EXPECT_THROW(map.update(d, changed, key + 1), db::RowVanished);
}

TEST(RowMaps, EveryColumnIsInItsTableWithAMemberThatHoldsIt)
{
    forEachMap([](const auto& map) {
        SCOPED_TRACE(map.table().name().toStdString());
        EXPECT_EQ(map.mismatches(), QStringList());
        QSet<QString> seen;
        for (const auto& c : map.columns()) {
            EXPECT_FALSE(seen.contains(c.column)) << "mapped twice: " << c.column.toStdString();
            seen.insert(c.column);
        }
    });
}

// The three ways a declaration once drifted from its table.
struct Drifted {
    qint32 DestinationGoal = 0;
    qint16 YearDOM = 0;
    qint32 LastResultUpdate = 0;
};

TEST(RowMaps, TheCheckRefusesAMemberThatCannotHoldItsFieldAndAColumnSpelledOtherwise)
{
    const auto& recurrences = RoutineSchema::Recurrences().def;
    struct Case {
        const char* name;
        db::MappedColumn<Drifted> column;
    };
    const Case cases[] = {
        {"a whole number over a Single", VANTREL_COLUMN(Drifted, DestinationGoal)},
        {"a number over a Text without its digits rule", VANTREL_COLUMN(Drifted, YearDOM)},
        {"a name the table spells with another case", VANTREL_COLUMN(Drifted, LastResultUpdate)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const db::RowMap<Drifted> map(recurrences, {c.column});
        EXPECT_EQ(map.mismatches().size(), 1);
    }
    const db::RowMap<Drifted> mended(recurrences, {
        VANTREL_COLUMN(Drifted, YearDOM, db::col::DigitsAsText{}),
        VANTREL_COLUMN(Drifted, LastResultUpdate, db::col::Named{"LastResultUpDate"}),
    });
    EXPECT_EQ(mended.mismatches(), QStringList());
}

// Two columns of one type handed to each other's member, in the plain form
// (the column's name given as text) and in the nested form the weekday
// columns use: the round trip pairs columns with members by the members'
// own names, so both swaps fail it.
struct Swapped {
    qint32 SDate = 0;
    qint32 ADate = 0;
    WeekdaySet Days;
};

void roundTripPlainSwap()
{
    TempFolder folder;
    const db::RowMap<Swapped> map(RoutineSchema::Recurrences().def, {
        db::ColumnOf<Swapped, &Swapped::SDate>("ADate"),
        db::ColumnOf<Swapped, &Swapped::ADate>("SDate"),
    });
    roundTrip(folder, map);
}

void roundTripNestedSwap()
{
    TempFolder folder;
    const db::RowMap<Swapped> map(RoutineSchema::Recurrences().def, {
        db::NestedColumnOf<Swapped, &Swapped::Days, &WeekdaySet::DoSun>("DoMon"),
        db::NestedColumnOf<Swapped, &Swapped::Days, &WeekdaySet::DoMon>("DoSun"),
    });
    roundTrip(folder, map);
}

// The failures a check reports, kept from the test's own result.
int failuresOf(void (*check)())
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    return results.size();
}

TEST(RowMaps, ASwapOfTwoColumnsFailsTheRoundTripInEveryForm)
{
    EXPECT_GT(failuresOf(&roundTripPlainSwap), 0);
    EXPECT_GT(failuresOf(&roundTripNestedSwap), 0);
    // Unswapped, the same declarations pass.
    TempFolder folder;
    const db::RowMap<Swapped> map(RoutineSchema::Recurrences().def, {
        db::ColumnOf<Swapped, &Swapped::SDate>("SDate"),
        db::ColumnOf<Swapped, &Swapped::ADate>("ADate"),
        VANTREL_WEEKDAY_COLUMNS(Swapped, Days),
    });
    roundTrip(folder, map);
}

TEST(RowMaps, ADistinctValuePerMemberIsStoredInItsOwnColumnAndLoadedBack)
{
    TempFolder folder;
    forEachMap([&folder](const auto& map) { roundTrip(folder, map); });
}

// What a Null gives, for every map: the member keeps its value unless the
// column is listed here.
const QHash<QString, QVariant> kNullGives{
    {QStringLiteral("Goals.ImportId"), QStringLiteral("0")},
    {QStringLiteral("Goals.PriorityId"), 0},
    {QStringLiteral("Goals.ItemColor"), 0},
    {QStringLiteral("Goals.ShowInReports"), true},
    {QStringLiteral("Goals.ShowInCalendar"), true},
    {QStringLiteral("Events.ImportId"), QStringLiteral("0")},
    {QStringLiteral("Events.ItemColor"), 0},
    {QStringLiteral("Events.ExpandInGoalTree"), true},
    {QStringLiteral("Events.Notes"), QString()},
    {QStringLiteral("Events.ExportedToAct"), false},
    {QStringLiteral("Events.ExportedToOutlook"), false},
    {QStringLiteral("Events.ExportedToPalm"), false},
    {QStringLiteral("Resources.GoalId"), 0},
    {QStringLiteral("Resources.Contents"), QString()},
    {QStringLiteral("Challenges.GoalId"), 0},
    {QStringLiteral("Challenges.Contents"), QString()},
    {QStringLiteral("Requirements.GoalId"), 0},
    {QStringLiteral("Requirements.Contents"), QString()},
};

template <class Row>
void loadNulls(const TempFolder& folder, const db::RowMap<Row>& map)
{
    SCOPED_TRACE(map.table().name().toStdString());
    db::Database d = fileFor(folder, map);
    d.execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quoteIdentifier(map.table().name())));
    Row row{};
    QHash<QString, QVariant> kept = fillDistinct(map, row, 3);
    // A member that already holds the value its Null gives would hide the rule.
    for (const auto& c : map.columns()) {
        const QVariant fixed = kNullGives.value(map.table().name() + QLatin1Char('.') + c.column);
        if (c.type == MemberType::Bool && fixed.isValid() && fixed.toBool() == kept.value(c.column).toBool()) {
            kept[c.column] = !fixed.toBool();
            c.set(row, kept.value(c.column));
        }
    }
    ASSERT_TRUE(map.load(d, row, 1));
    for (const auto& c : map.columns()) {
        const QString name = map.table().name() + QLatin1Char('.') + c.column;
        QVariant expected = kept.value(c.column);
        if (kNullGives.contains(name)) {
            expected = kNullGives.value(name);
            expected.convert(c.get(row).metaType());
        }
        expectMember(c, row, expected);
    }
}

TEST(RowMaps, ANullKeepsTheMemberUnlessTheColumnGivesAValue)
{
    TempFolder folder;
    forEachMap([&folder](const auto& map) { loadNulls(folder, map); });
}

// Values stored in the forms the engine keeps them in: an empty text loads
// as a text (not as a Null), any whole number but 0 as a set flag, and a
// whole number, a text of digits and a fraction all into a whole-number
// member.
TEST(RowMaps, StoredFormsLoadIntoTheirMembersAsTheLoadRulesSay)
{
    TempFolder folder;
    const auto& map = cGoal::Columns();
    db::Database d = fileFor(folder, map);
    cGoal stored{};
    fillDistinct(map, stored, 1);
    const qint64 key = map.insert(d, stored);
    struct Case {
        const char* name;
        const char* assignments;
        std::function<void(const cGoal&)> check;
    };
    const Case cases[] = {
        {"an empty text", "Title = ''", [](const cGoal& g) { EXPECT_TRUE(g.Title.isEmpty()); EXPECT_FALSE(g.Title.isNull()); }},
        {"a text", "Title = 'Run'", [](const cGoal& g) { EXPECT_EQ(g.Title, QStringLiteral("Run")); }},
        {"a flag of -1", "IsArchived = -1", [](const cGoal& g) { EXPECT_TRUE(g.IsArchived); }},
        {"a flag of 0", "IsArchived = 0", [](const cGoal& g) { EXPECT_FALSE(g.IsArchived); }},
        {"a whole number", "ParentId = -7", [](const cGoal& g) { EXPECT_EQ(g.ParentId, -7); }},
        {"digits", "ParentId = '12'", [](const cGoal& g) { EXPECT_EQ(g.ParentId, 12); }},
        {"a fraction", "ParentId = 2.6", [](const cGoal& g) { EXPECT_EQ(g.ParentId, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.execute(QStringLiteral("UPDATE Goals SET %1").arg(QLatin1String(c.assignments)));
        cGoal row{};
        map.load(d, row, key);
        c.check(row);
    }
}

// Loads a row whose column holds a raw value that its member cannot take.
// Answers the failure's number; the columns read before the failing one
// are loaded, it and the ones after keep their values.
template <class Row>
int numberOfFailedLoad(const TempFolder& folder, const db::RowMap<Row>& map, const QString& column, const QVariant& raw)
{
    db::Database d = fileFor(folder, map);
    Row stored{};
    const QHash<QString, QVariant> first = fillDistinct(map, stored, 1);
    const qint64 key = map.insert(d, stored);
    // Past the checks of 16-bit fields, as a file written elsewhere may be.
    d.execute(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    d.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::quoteIdentifier(map.table().name()), db::quoteIdentifier(column)),
              {raw});
    Row row{};
    const QHash<QString, QVariant> kept = fillDistinct(map, row, 2);
    int number = 0;
    try {
        map.load(d, row, key);
    } catch (const AppError& e) {
        number = e.number();
    }
    bool failingSeen = false;
    for (const auto& c : map.columns()) {
        failingSeen = failingSeen || c.column == column;
        expectMember(c, row, (failingSeen ? kept : first).value(c.column));
    }
    d.close();
    QFile::remove(folder.file(map.table().name() + QStringLiteral(".vtr")));
    return number;
}

TEST(RowMaps, AStoredValueThatDoesNotFitItsMemberFailsWithTypeMismatchOrOverflow)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::function<int()> load;
        int number;
    };
    const auto goal = [&](const char* column, QVariant raw) {
        return [&folder, column, raw] { return numberOfFailedLoad(folder, cGoal::Columns(), QString::fromLatin1(column), raw); };
    };
    const auto recurrence = [&](const char* column, QVariant raw) {
        return [&folder, column, raw] {
            return numberOfFailedLoad(folder, cRecurrence::Columns(), QString::fromLatin1(column), raw);
        };
    };
    const auto login = [&](const char* column, QVariant raw) {
        return [&folder, column, raw] { return numberOfFailedLoad(folder, cLogin::Columns(), QString::fromLatin1(column), raw); };
    };
    const Case cases[] = {
        {"a Long above 32 bits", goal("ParentId", qint64(3000000000)), 6},
        {"a Long below 32 bits", goal("ADate", qint64(-3000000000)), 6},
        {"an Integer above 16 bits", goal("Notice", 40000), 6},
        {"a text in an Integer", goal("Status", QStringLiteral("open")), 13},
        {"a text in a Yes/No", goal("IsArchived", QStringLiteral("yes")), 13},
        {"digits too large for their member", recurrence("YearDOM", QStringLiteral("40000")), 6},
        {"digits that are no number", recurrence("YearDOM", QStringLiteral("x")), 13},
        {"a Single beyond a float", recurrence("ContributionGoal", 1e39), 6},
        {"a text in a Single", login("Motivation", QStringLiteral("high")), 13},
        {"a text in a day", login("LoginDate", QStringLiteral("today")), 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.load(), c.number);
    }
}

} // namespace
