#include "import/ImportFilePreferences.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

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

bool ImportFilePreferences::LoadRow(db::Database& d)
{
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

int ImportFilePreferences::UpdateRow(db::Database& d) const
{
    QStringList sets;
    QVariantList values;
    for (const auto& c : Columns().columns()) {
        sets << db::quoteIdentifier(c.column) + QStringLiteral(" = ?");
        values << db::detail::toStored(c.type, c.digitsAsText, c.trimmed, c.get(*this));
    }
    const QString table = db::quoteIdentifier(Table().name());
    return d.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT MIN(rowid) FROM %1)")
                         .arg(table, sets.join(QStringLiteral(", "))),
                     values);
}

void ImportFilePreferences::InsertRow(db::Database& d) const
{
    Columns().insert(d, *this);
}
