/*
 * Turns a database's schema and a stored text file into lists of lines that can be compared one to
 * one. The dump walks the tables in the order the database names them and words each field's type
 * through the same helper that tests can call for a single field. The reference reader drops
 * comments and blanks but keeps the order, so both lists must agree in order as well as content.
 * The comparing macro stops at the first difference and checks the lengths last; its ASSERT steps
 * return from the enclosing function, which must therefore return void.
 */
#pragma once
// Readable dumps of a database's tables and fields, for comparison with the
// reference files under tests/routine/data/.

#include "platform/db/Database.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace schemadump {

// The wording is part of the reference files' format: changing a string here means changing them
// too. Only Text carries its size, so a Text field of size 50 gives "Text(50)".
inline QString typeText(const db::FieldDef& f)
{
    switch (f.type) {
    case db::FieldType::YesNo: return QStringLiteral("YesNo");
    case db::FieldType::Byte: return QStringLiteral("Byte");
    case db::FieldType::Integer: return QStringLiteral("Integer");
    case db::FieldType::Long: return f.autoIncrement ? QStringLiteral("Long auto-increment") : QStringLiteral("Long");
    case db::FieldType::Currency: return QStringLiteral("Currency");
    case db::FieldType::Single: return QStringLiteral("Single");
    case db::FieldType::Double: return QStringLiteral("Double");
    case db::FieldType::DateTime: return QStringLiteral("DateTime");
    case db::FieldType::Text: return QStringLiteral("Text(%1)").arg(f.size);
    case db::FieldType::Memo: return QStringLiteral("Memo");
    }
    return QStringLiteral("?");
}

// "table Goals (26 fields)" and then one line a field: position, name, type.
inline QStringList dump(const QString& path)
{
    QStringList lines;
    db::Database d = db::Database::open(path);
    for (const QString& table : d.tableNames()) {
        const auto fields = d.fields(table);
        lines << QStringLiteral("table %1 (%2 fields)").arg(table).arg(fields.size());
        int pos = 0;
        for (const auto& f : fields)
            lines << QStringLiteral("  %1 %2 %3").arg(++pos).arg(f.name, typeText(f));
    }
    return lines;
}

// The lines of a reference file, without comment lines ("#") and blank lines.
inline QStringList reference(const QString& name)
{
    QFile file(QStringLiteral(VANTREL_SOURCE_DIR "/tests/routine/data/") + name);
    QStringList lines;
    // An unopenable file gives the same empty list as an empty one; EXPECT_SAME_LINES rejects that
    // before comparing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Trimming serves only the blank test: kept lines hold their leading spaces, which the
        // dump's field lines need to match.
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

} // namespace schemadump

// Compares line by line, naming the first line that differs.
#define EXPECT_SAME_LINES(actual, expected)                                                       \
    do {                                                                                          \
        const QStringList a_ = (actual), e_ = (expected);                                         \
        ASSERT_FALSE(e_.isEmpty()) << "reference file missing or empty";                          \
        for (qsizetype i_ = 0; i_ < std::min(a_.size(), e_.size()); ++i_)                         \
            ASSERT_EQ(a_[i_].toStdString(), e_[i_].toStdString()) << "line " << (i_ + 1);          \
        EXPECT_EQ(a_.size(), e_.size());                                                          \
    } while (false)
