/*
 * Holds the one declaration of what the import reads and checks a file against it. Edition5Mirror
 * passes Names to the Jet reader, then has Lacking and KeysInRange judge the tables that come
 * back, and calls AddIndexes once the mirror is written. All of the name lists, table definitions
 * and column checks are derived from All(), while the index list and the key columns are written
 * out separately and must be kept in step with it by hand.
 */
#include "import/edition5/Edition5Tables.h"

#include "platform/JetReader.h"
#include "platform/db/Database.h"
#include "services/cTranslator.h"

namespace Edition5Tables {

namespace {
using T = db::FieldType;

// How the import reads a column: the Jet types of one kind read alike.
enum class Kind { Text, Whole, Date, YesNo, Real, Other };

// Width does not matter within a kind: Byte, Integer and Long are all Whole, so a column may be
// stored wider or narrower than declared and still be read.
Kind KindOf(T type)
{
    switch (type) {
    case T::Byte:
    case T::Integer:
    case T::Long:
        return Kind::Whole;
    case T::DateTime:
        return Kind::Date;
    case T::YesNo:
        return Kind::YesNo;
    case T::Currency:
    case T::Single:
    case T::Double:
        return Kind::Real;
    case T::Text:
    case T::Memo:
        return Kind::Text;
    }
    // Binary and the other types no edition-5 column the import reads has.
    return Kind::Other;
}

// A column declared Long passes when found as Byte but fails when found as DateTime or Text. Other
// never passes, not even against itself, because it gathers unrelated types.
bool Readable(T declared, T found)
{
    return KindOf(found) == KindOf(declared) && KindOf(found) != Kind::Other;
}

QString KindWords(cTranslator& words, T declared)
{
    switch (KindOf(declared)) {
    case Kind::Text:
        return words.GetContents(QStringLiteral("frmVantrel5Import.Reader.KindText"));
    case Kind::Whole:
        return words.GetContents(QStringLiteral("frmVantrel5Import.Reader.KindWhole"));
    case Kind::Date:
        return words.GetContents(QStringLiteral("frmVantrel5Import.Reader.KindDate"));
    case Kind::YesNo:
        return words.GetContents(QStringLiteral("frmVantrel5Import.Reader.KindYesNo"));
    case Kind::Real:
    case Kind::Other:
        break;
    }
    // No column in All() is declared with a Real or Other type, so the empty text is not reached
    // from Lacking. Declaring such a column needs words for its kind here.
    return QString();
}

} // namespace

const std::vector<Edition5Table>& All()
{
    // Built at the first call and kept until the program ends, so references to it stay good. A
    // column added here is at once required of every file: Lacking reports it where it is absent,
    // and Edition5Mirror then refuses the file.
    static const std::vector<Edition5Table> tables{
        {"Goals",
         {{"Id", T::Long},           {"ParentId", T::Long},       {"Status", T::Integer},
          {"Goal", T::Text, 255},    {"Title", T::Text, 50},      {"CreateDate", T::DateTime},
          {"ADate", T::DateTime},    {"GoalSupport", T::Integer}, {"TaskSupport", T::Integer},
          {"Notice", T::Integer},    {"Reasons", T::Memo},        {"Benefits", T::Memo},
          {"Notes", T::Memo},        {"Image", T::Text, 255},     {"Video", T::Text, 255},
          {"Sound", T::Text, 255},   {"Link", T::Text, 255},      {"ExpandInGoalTree", T::YesNo}}},
        {"Tasks",
         {{"Id", T::Long},
          {"ParentId", T::Long},
          {"ParentType", T::Integer},
          {"Status", T::Integer},
          {"Task", T::Text, 255},
          {"CreateDate", T::DateTime},
          {"ArchiveDate", T::DateTime},
          {"SDate", T::DateTime},
          {"ADate", T::DateTime}}},
        {"AppointmentLog",
         {{"Id", T::Long},
          {"ParentId", T::Long},
          {"ParentType", T::Integer},
          {"Status", T::Integer},
          {"Appointment", T::Text, 255},
          {"CreateDate", T::DateTime},
          {"SDate", T::DateTime},
          {"ADate", T::DateTime},
          {"TimeId", T::Integer},
          {"Hours", T::Integer},
          {"Minutes", T::Integer},
          {"ScheduleStyle", T::Integer},
          {"DoEvery", T::Integer},
          {"Schedule", T::Text, 255}}},
        {"Resources", {{"Id", T::Long}, {"GoalId", T::Long}, {"Contents", T::Text, 255}}},
        {"Challenges", {{"Id", T::Long}, {"GoalId", T::Long}, {"Contents", T::Text, 255}}},
        {"Requirements", {{"Id", T::Long}, {"GoalId", T::Long}, {"Contents", T::Text, 255}}},
        {"Enhancements",
         {{"Id", T::Long},
          {"EnhancementType", T::Integer},
          {"ParentId", T::Long},
          {"ParentType", T::Integer},
          {"Enhancement", T::Text, 255},
          {"CreateDate", T::DateTime},
          {"ScheduleType", T::Integer},
          {"Schedule", T::Text, 255},
          {"AMReview", T::YesNo},
          {"PMReview", T::YesNo},
          {"WeekendReview", T::YesNo},
          {"Answers", T::Memo},
          {"Image", T::Text, 255},
          {"Video", T::Text, 255},
          {"Sound", T::Text, 255},
          {"Link", T::Text, 255}}},
        {"Journal",
         {{"Id", T::Long}, {"EntryDate", T::DateTime}, {"JournalEntry", T::Memo}, {"SearchText", T::Memo}}},
        {"Settings", {{"Id", T::Long}, {"ScratchPad", T::Memo}}},
    };
    return tables;
}

QStringList Names()
{
    QStringList names;
    for (const Edition5Table& t : All())
        names << QString::fromLatin1(t.name);
    return names;
}

db::TableDef MirrorDef(const Edition5Table& table)
{
    db::TableDef def(QString::fromLatin1(table.name));
    for (const Edition5Column& c : table.columns) {
        // Name, type and size in the mirror all come from MirrorField, which is given the Jet type
        // but not the declared size.
        const db::FieldDef f = JetReader::MirrorField(QString::fromLatin1(c.name), c.type);
        def.field(f.name, f.type, f.size);
    }
    return def;
}

void AddIndexes(db::Database& mirror)
{
    struct Index {
        const char* table;
        QStringList columns;
    };
    // Column order matters in an index of several columns: the one on Tasks helps a search by
    // ParentId, alone or with ParentType, but hardly one by ParentType alone.
    const Index indexes[] = {
        {"Goals", {QStringLiteral("ParentId")}},
        {"Tasks", {QStringLiteral("ParentId"), QStringLiteral("ParentType")}},
        {"AppointmentLog", {QStringLiteral("ParentId"), QStringLiteral("ParentType")}},
        {"Enhancements", {QStringLiteral("EnhancementType"), QStringLiteral("ParentId"), QStringLiteral("ParentType")}},
        {"Resources", {QStringLiteral("GoalId")}},
        {"Challenges", {QStringLiteral("GoalId")}},
        {"Requirements", {QStringLiteral("GoalId")}},
        {"Journal", {QStringLiteral("EntryDate")}},
    };
    for (const Index& index : indexes) {
        const QString table = QString::fromLatin1(index.table);
        if (!mirror.hasTable(table))
            continue;
        // An index is made only when all its columns are there, since creating one over a missing
        // column would fail.
        bool complete = true;
        for (const QString& column : index.columns)
            complete = complete && mirror.hasField(table, column);
        if (complete)
            mirror.createIndex(table, index.columns);
    }
}

QStringList Lacking(const JetReader::Tables& tables)
{
    cTranslator words;
    QStringList lacking;
    // Walks the declaration and not the file, so further tables and columns in the file are
    // ignored and the result follows the declared order.
    for (const Edition5Table& wanted : All()) {
        const QString name = QString::fromLatin1(wanted.name);
        const JetReader::Table* found = nullptr;
        // Names are matched without regard to case, as Jet itself treats them.
        for (const JetReader::Table& t : tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                found = &t;
        if (!found) {
            lacking << words.GetContents(QStringLiteral("frmVantrel5Import.Reader.LacksTable")).arg(name);
            // A missing table is reported once and not again for each of its columns; going on
            // would also follow a null pointer.
            continue;
        }
        for (const Edition5Column& c : wanted.columns) {
            const QString column = QString::fromLatin1(c.name);
            const JetReader::Column* have = nullptr;
            for (const JetReader::Column& fc : found->columns)
                if (fc.name.compare(column, Qt::CaseInsensitive) == 0)
                    have = &fc;
            // A column gives at most one entry: it is missing, or it is there with a type of
            // another kind.
            if (!have)
                lacking << words.GetContents(QStringLiteral("frmVantrel5Import.Reader.LacksColumn")).arg(name, column);
            else if (!Readable(c.type, have->jetType))
                lacking << words.GetContents(QStringLiteral("frmVantrel5Import.Reader.LacksKind"))
                               .arg(name, column, KindWords(words, c.type));
        }
    }
    return lacking;
}

bool KeysInRange(const JetReader::Tables& tables)
{
    struct Key {
        QLatin1String column;
        qint64 least;
    };
    // The least value each key may have: an Id of 0 fails, a ParentId of 0 passes as having no
    // parent, and -1 fails in any of the three.
    const Key keys[] = {{QLatin1String("Id"), 1}, {QLatin1String("ParentId"), 0}, {QLatin1String("GoalId"), 0}};
    for (const JetReader::Table& table : tables) {
        // The column's position is also the position of its value in each row. A table without any
        // of these key columns passes unchecked.
        for (size_t i = 0; i < table.columns.size(); ++i) {
            for (const Key& key : keys) {
                if (table.columns[i].name.compare(key.column, Qt::CaseInsensitive) != 0)
                    continue;
                for (const QVariantList& row : table.rows) {
                    // Past the end of a short row, value() gives an invalid QVariant, which counts
                    // as Null.
                    const QVariant value = row.value(qsizetype(i));
                    // A Null key is let through here, because toLongLong would turn it into 0 and
                    // an Id would then be judged out of range. One bad key in any table is enough
                    // to fail the whole file.
                    if (!value.isNull() && value.toLongLong() < key.least)
                        return false;
                }
            }
        }
    }
    return true;
}

} // namespace Edition5Tables
