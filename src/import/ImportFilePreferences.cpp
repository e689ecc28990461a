/*
 * Maps the one row of an import file's Preferences table to a struct and back. Table gives the
 * columns and their sizes, Columns ties each to a member, and the load, the update and the insert
 * all take their columns from that map. NamesFit reads its limits from the same table and is meant
 * to run before a write. The row has no key, so it is found by the lowest rowid.
 */
#include "import/ImportFilePreferences.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QStringList>

using db::FieldType;

const db::TableDef& ImportFilePreferences::Table()
{
    static const db::TableDef table = [] {
        db::TableDef def(QStringLiteral("Preferences"));
        def.text(QStringLiteral("First"), 20)
            .text(QStringLiteral("Last"), 20)
            .text(QStringLiteral("SettingsPassword"), 255)
            .text(QStringLiteral("Password"), 255)
            .field(QStringLiteral("IsReadOnly"), FieldType::YesNo)
            .text(QStringLiteral("Company"), 80)
            .text(QStringLiteral("Copyright"), 80)
            .field(QStringLiteral("Filenotes"), FieldType::Memo)
            .text(QStringLiteral("Fileversion"), 20);
        return def;
    }();
    return table;
}

// Named gives the column where its name differs from the member's. A new field needs an entry here
// as well as in Table, or it is neither loaded nor written.
const db::RowMap<ImportFilePreferences>& ImportFilePreferences::Columns()
{
    using P = ImportFilePreferences;
    static const db::RowMap<P> map(Table(), {
        VANTREL_COLUMN(P, FirstName, db::col::Named{"First"}),
        VANTREL_COLUMN(P, LastName, db::col::Named{"Last"}),
        VANTREL_COLUMN(P, Company),
        VANTREL_COLUMN(P, Copyright),
        VANTREL_COLUMN(P, Password),
        VANTREL_COLUMN(P, SettingsPassword),
        VANTREL_COLUMN(P, IsReadOnly),
        VANTREL_COLUMN(P, FileNotes, db::col::Named{"Filenotes"}),
        VANTREL_COLUMN(P, FileVersion, db::col::Named{"Fileversion"}),
    });
    return map;
}

bool ImportFilePreferences::NamesFit() const
{
    struct Name {
        QString ImportFilePreferences::*member;
        const char* column;
        const char* caption;  // its key in the strings
    };
    static const Name names[] = {
        {&ImportFilePreferences::FirstName, "First", "cImportFile.NameFirst"},
        {&ImportFilePreferences::LastName, "Last", "cImportFile.NameLast"},
        {&ImportFilePreferences::Company, "Company", "cImportFile.NameCompany"},
        {&ImportFilePreferences::Copyright, "Copyright", "cImportFile.NameCopyright"},
    };
    // A column missing from the table answers 0, so a name checked against it would pass only when
    // empty.
    const auto sizeOf = [](const char* column) {
        for (const db::FieldDef& field : Table().fields()) {
            if (field.name == QLatin1String(column))
                return field.size;
        }
        return 0;
    };
    for (const Name& name : names) {
        // Twenty emoji outside the basic plane take 40 UTF-16 units but count as 20 here, so they
        // fit First.
        const int size = sizeOf(name.column);
        // The column counts characters, as the user does, not UTF-16 units.
        if ((this->*name.member).toUcs4().size() <= size)
            continue;
        cTranslator t;
        modFuncs::ShowInfoMessage(t.GetContents(QStringLiteral("cImportFile.NameTooLongMsg"))
                                      .arg(t.GetContents(QString::fromLatin1(name.caption)))
                                      .arg(size),
                                  t.GetContents(QStringLiteral("cImportFile.NameTooLongTitle")));
        return false;
    }
    return true;
}

bool ImportFilePreferences::LoadRow(db::Database& d)
{
    // The SELECT lists the columns in the map's order, which is what lets value(i) below be paired
    // with columns[i].
    const auto& columns = Columns().columns();
    QStringList names;
    for (const auto& c : columns)
        names << db::quoteIdentifier(c.column);
    db::Query q(d, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                       .arg(names.join(QStringLiteral(", ")), db::quoteIdentifier(Table().name())));
    if (!q.next())
        return false;
    for (int i = 0; i < int(columns.size()); ++i) {
        const auto& c = columns[size_t(i)];
        const QVariant stored = q.value(i);
        if (!stored.isValid() || stored.isNull())
            continue;
        c.set(*this, db::detail::fromStored(c.type, c.digitsAsText, stored, c.column));
    }
    return true;
}

// Each pass adds one placeholder and one value, so the two lists stay in step.
int ImportFilePreferences::UpdateRow(db::Database& d) const
{
    QStringList sets;
    QVariantList values;
    for (const auto& c : Columns().columns()) {
        sets << db::quoteIdentifier(c.column) + QStringLiteral(" = ?");
        values << db::detail::toStored(c.type, c.digitsAsText, c.trimmed, c.get(*this));
    }
    const QString table = db::quoteIdentifier(Table().name());
    // Picks the same row LoadRow reads. In an empty table MIN(rowid) is Null, the comparison
    // matches nothing and the answer is 0.
    return d.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT MIN(rowid) FROM %1)")
                         .arg(table, sets.join(QStringLiteral(", "))),
                     values);
}

void ImportFilePreferences::InsertRow(db::Database& d) const
{
    Columns().insert(d, *this);
}
