// Turns the source table of interface strings (one "key<TAB>English text"
// line a string, sorted by key) into the strings database the program reads:
// table Strings with the columns Key and English.
//
//   MakeStringsDatabase <strings.tsv> <Vantrel2008.vtt>
//
// In a text, "\n" stands for a line break, "\t" for a tab and "\\" for a
// backslash. The table must be sorted by key in byte order (what
// "LC_ALL=C sort" gives) and hold each key once, whatever its case: the
// database matches keys without regard to case.

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

constexpr int kKeySize = 120;  // the longest key the string editor accepts

struct Row {
    QString key;
    QString text;
};

QString unescape(const QString& s, bool& ok)
{
    QString out;
    out.reserve(s.size());
    ok = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\')) {
            out += s[i];
            continue;
        }
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            ok = false;
        ++i;
    }
    return out;
}

int fail(const QString& where, const QString& what)
{
    std::fprintf(stderr, "%s: error: %s\n", qPrintable(where), qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeStringsDatabase <strings.tsv> <Vantrel2008.vtt>\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(source, QStringLiteral("cannot read the file"));
    QTextStream stream(&in);
    stream.setEncoding(QStringConverter::Utf8);

    std::vector<Row> rows;
    QSet<QString> folded;
    int lineNo = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        const QString where = QStringLiteral("%1:%2").arg(source).arg(++lineNo);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            return fail(where, QStringLiteral("a line is a key, one tab and the English text"));
        Row row{line.left(tab), QString()};
        bool ok = false;
        row.text = unescape(line.mid(tab + 1), ok);
        if (!ok)
            return fail(where, QStringLiteral("a backslash in a text is \\n, \\t or \\\\"));
        if (row.key.isEmpty() || row.key.trimmed() != row.key)
            return fail(where, QStringLiteral("the key is empty or has spaces around it"));
        if (row.key.size() > kKeySize)
            return fail(where, QStringLiteral("the key \"%1\" is longer than %2 characters").arg(row.key).arg(kKeySize));
        if (row.text.trimmed().isEmpty())
            return fail(where, QStringLiteral("the key \"%1\" has no English text").arg(row.key));
        if (folded.contains(row.key.toLower()))
            return fail(where, QStringLiteral("the key \"%1\" is already in the table (keys match without regard to case)").arg(row.key));
        if (!rows.empty() && QString::compare(rows.back().key, row.key, Qt::CaseSensitive) > 0)
            return fail(where, QStringLiteral("the key \"%1\" is out of order: it sorts before \"%2\" on the line above "
                                              "(keep the table sorted, e.g. with LC_ALL=C sort)")
                                   .arg(row.key, rows.back().key));
        folded.insert(row.key.toLower());
        rows.push_back(std::move(row));
    }

    // Build under a work name and rename, so a failed build never leaves a
    // half-filled strings database where the program looks for it.
    const QString work = target + QStringLiteral(".new");
    QFile::remove(work);
    try {
        db::Database d = db::Database::create(work);
        d.appendTable(db::TableDef(QStringLiteral("Strings"))
                          .text(QStringLiteral("Key"), kKeySize)
                          .field(QStringLiteral("English"), db::FieldType::Memo));
        db::Transaction t(d);
        for (const Row& row : rows)
            d.append(QStringLiteral("Strings"), {QStringLiteral("Key"), QStringLiteral("English")}, {row.key, row.text});
        t.commit();
        // Every lookup is by key; the column compares without regard to
        // case, and so does the index, which also keeps each key once.
        d.execute(QStringLiteral("CREATE UNIQUE INDEX ix_Strings_Key ON Strings (Key)"));
        d.close();
    } catch (const AppError& e) {
        QFile::remove(work);
        return fail(target, QStringLiteral("cannot build the strings database: %1").arg(e.description()));
    }
    QFile::remove(target);
    if (!QFile::rename(work, target))
        return fail(target, QStringLiteral("cannot move the new strings database into place"));
    return 0;
}
