/*
 * Lays out a Jet database from the edition-5 table declaration and fills it with rows given by
 * column name. The constructor declares every table to the writer, and add then puts the values in
 * the declared column order before handing the row over.
 */
#include "testsupport/Edition5JetFile.h"

#include "import/edition5/Edition5Tables.h"

#include <stdexcept>

namespace {

const Edition5Table& TableNamed(const char* name)
{
    for (const Edition5Table& t : Edition5Tables::All())
        if (qstrcmp(t.name, name) == 0)
            return t;
    throw std::invalid_argument("no edition-5 table of that name");
}

} // namespace

Edition5JetFile::Edition5JetFile(JetWriter::Version version)
    : m_writer(version)
{
    for (const Edition5Table& t : Edition5Tables::All()) {
        std::vector<JetWriter::Column> columns;
        for (const Edition5Column& c : t.columns)
            columns.push_back({QString::fromLatin1(c.name), c.type, c.size});
        m_writer.addTable(QString::fromLatin1(t.name), columns);
    }
}

void Edition5JetFile::add(const char* table, const Values& values)
{
    const Edition5Table& t = TableNamed(table);
    QVariantList row;
    for (const Edition5Column& c : t.columns) {
        QVariant value;
        // A name given twice keeps its last value.
        for (const auto& [name, v] : values)
            if (qstrcmp(name, c.name) == 0)
                value = v;
        // The mirror's -1 becomes true and 0 false; Null stays Null.
        if (c.type == db::FieldType::YesNo && !value.isNull() && value.isValid())
            value = value.toInt() != 0;
        row << value;
    }
    // The loop above passes over names it does not know, so a misspelt column would become a
    // silent Null. This throws before the row is added.
    for (const auto& [name, v] : values) {
        bool known = false;
        for (const Edition5Column& c : t.columns)
            known = known || qstrcmp(name, c.name) == 0;
        if (!known)
            throw std::invalid_argument("a column the edition-5 table does not have");
    }
    m_writer.addRow(QString::fromLatin1(table), row);
}
