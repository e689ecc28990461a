#include "platform/JetReader.h"

#include "platform/HelperProgram.h"
#include "platform/JetFileDump.h"
#include "platform/JetReaderPlacePort.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include <cmath>
#include <limits>
#include <utility>


namespace JetReader {

namespace {

constexpr char kReaderName[] = "VantrelJetReader";
// How long one wait for the reader lasts: how often the caller's events
// are handled and its Cancel asked while the reader runs.
constexpr int kPollMs = 20;
// What the reader may write to its error stream (libmdb's warnings) before
// it counts as gone astray: a damaged file can make libmdb print one
// warning after another without end.
constexpr qint64 kErrorCap = 256 * 1024;
// What of the error stream is kept to describe a failure.
constexpr qint64 kErrorKept = 2048;

[[noreturn]] void Refuse(Refusal why, const QString& description)
{
    throw Refused(why, description);
}

// libmdb trusts the file's first page; a file that is not a Jet database
// is refused here before the reader is started on it.
void RequireJetHeader(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        Refuse(Refusal::NotFound, QStringLiteral("The file '%1' could not be found.").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Refuse(Refusal::NotJet, QStringLiteral("The file '%1' could not be opened for reading.").arg(path));
    const QByteArray head = f.read(0x18);
    const bool jetMagic = head.size() == 0x18 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
        && head.mid(4, 16) == QByteArray("Standard Jet DB\0", 16);
    const int version = jetMagic ? int(quint8(head[0x14])) : -1;
    const qint64 pageSize = version == 0 ? 2048 : 4096;
    if (!jetMagic || (version != 0 && version != 1) || info.size() < 2 * pageSize)
        Refuse(Refusal::NotJet,
               QStringLiteral("The file '%1' is not a Vantrel 5.0 routine: it is not a database of that edition.")
                   .arg(path));
}

// A reader that someone other than the user or the system can change runs
// that someone's code with the user's rights.
void RequireTrusted(const QString& program)
{
    const QString changeable = HelperProgram::ChangeableByOthers(program);
    if (!changeable.isEmpty())
        Refuse(Refusal::UnsafeReader, QStringLiteral("The Jet reader '%1' is not run: '%2' can be changed by other users.")
                                          .arg(program, changeable));
}

// What the reader wrote, as it ended.
struct Run {
    QByteArray out;
    QByteArray err;
    bool crashed = false;
    int exitCode = -1;
    bool timedOut = false;
    bool cancelled = false;
    bool overflow = false;
};

Run RunReader(const QString& program, const QStringList& arguments, qint64 outputCap, const Waiting& waiting,
              int timeLimitMs)
{
    Run run;
    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // libmdb's own settings would change how it decodes text.
    env.remove(QStringLiteral("MDBICONV"));
    env.remove(QStringLiteral("MDB_JET3_CHARSET"));
    env.remove(QStringLiteral("MDBOPTS"));
    reader.setProcessEnvironment(env);
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setProgram(program);
    reader.setArguments(arguments);
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(30000))
        Refuse(Refusal::NoReader, QStringLiteral("The Jet reader '%1' could not be started: %2")
                                      .arg(program, reader.errorString()));

    qint64 errorBytes = 0;
    const auto take = [&] {
        run.out += reader.readAllStandardOutput();
        const QByteArray chunk = reader.readAllStandardError();
        errorBytes += chunk.size();
        if (run.err.size() < kErrorKept)
            run.err += chunk.left(kErrorKept - run.err.size());
    };
    // Short waits for the reader, with the caller's events handled between
    // them (the caller's window paints and its Cancel can be pressed); this
    // works the same where no event loop runs.
    QElapsedTimer clock;
    clock.start();
    while (reader.state() != QProcess::NotRunning) {
        reader.waitForReadyRead(kPollMs);
        take();
        if (run.out.size() > outputCap || errorBytes > kErrorCap) {
            run.overflow = true;
            break;
        }
        if (clock.elapsed() > timeLimitMs) {
            run.timedOut = true;
            break;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (waiting.cancelled && waiting.cancelled()) {
            run.cancelled = true;
            break;
        }
    }
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(10000);
    } else {
        take();
    }
    run.crashed = reader.exitStatus() == QProcess::CrashExit;
    run.exitCode = reader.exitCode();
    return run;
}

// The kind of value the reader writes for a column of the Jet type (see
// JetFileDump), Null aside.
QJsonValue::Type KindOf(db::FieldType jetType)
{
    switch (jetType) {
    case db::FieldType::YesNo:
        return QJsonValue::Bool;
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double:
    case db::FieldType::DateTime:
        return QJsonValue::Double;
    default:
        return QJsonValue::String;
    }
}

bool IsWhole(db::FieldType jetType)
{
    return jetType == db::FieldType::Byte || jetType == db::FieldType::Integer || jetType == db::FieldType::Long;
}

// Whether a number is one a column of the Jet type can hold: a Byte, an
// Integer or a Long within its size, Currency within its 64 bits at four
// places, a Date/Time from 1 January 100 to 31 December 9999 (days -657434
// to 2958465, the time of day as the fraction's size), any finite Single
// or Double.
bool InRange(db::FieldType jetType, double value)
{
    if (!std::isfinite(value))
        return false;
    switch (jetType) {
    case db::FieldType::Byte:
        return value >= 0 && value <= 255;
    case db::FieldType::Integer:
        return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    case db::FieldType::Long:
        return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    case db::FieldType::Currency:
        return std::abs(value) <= 922337203685477.5807;
    case db::FieldType::Single:
        return std::abs(value) <= std::numeric_limits<float>::max();
    case db::FieldType::DateTime:
        return value > -657435 && value < 2958466;
    default:
        return true;
    }
}

// The reader's dump as tables; a dump that is not whole, or that the
// reader ended with a refusal, is a damaged file.
Tables Parse(const QByteArray& dump, const QString& path)
{
    const auto damaged = [&path](const QString& why) {
        Refuse(Refusal::Damaged,
               QStringLiteral("The file '%1' could not be read; it may be damaged. %2").arg(path, why));
    };
    Tables tables;
    bool ended = false;
    qsizetype from = 0;
    while (from < dump.size()) {
        qsizetype to = dump.indexOf('\n', from);
        if (to < 0)
            to = dump.size();
        const QByteArray line = dump.mid(from, to - from);
        from = to + 1;
        if (ended)
            damaged(QStringLiteral("The reader wrote past its end."));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError)
            damaged(QStringLiteral("The reader's output could not be read."));
        if (doc.isArray()) {
            if (tables.empty())
                damaged(QStringLiteral("The reader wrote a row before its table."));
            Table& table = tables.back();
            const QJsonArray values = doc.array();
            if (values.size() != qsizetype(table.columns.size()))
                damaged(QStringLiteral("A row of table '%1' has the wrong number of values.").arg(table.name));
            QVariantList row;
            row.reserve(values.size());
            for (qsizetype i = 0; i < values.size(); ++i) {
                const QJsonValue value = values[i];
                const Column& column = table.columns[size_t(i)];
                if (value.isNull()) {
                    row << QVariant();
                    continue;
                }
                // A value the reader could not have written for the column
                // would be stored as something else (text as 0).
                if (value.type() != KindOf(column.jetType)
                    || (IsWhole(column.jetType) && value.toDouble() != std::trunc(value.toDouble())))
                    damaged(QStringLiteral("A value in the column '%1' of table '%2' is not of the column's type.")
                                .arg(column.name, table.name));
                // A number the column cannot hold would be stored cut or
                // wrapped, as another row's key or none.
                if (value.isDouble() && !InRange(column.jetType, value.toDouble()))
                    damaged(QStringLiteral("A value in the column '%1' of table '%2' is outside the column's range.")
                                .arg(column.name, table.name));
                row << MirrorValue(column.jetType, value.toVariant());
            }
            table.rows.push_back(std::move(row));
            continue;
        }
        const QJsonObject object = doc.object();
        if (object.contains(QLatin1String(JetFileDump::kRefused)))
            damaged(object.value(QLatin1String(JetFileDump::kRefused)).toString());
        if (object.contains(QLatin1String(JetFileDump::kEnd))) {
            ended = true;
            continue;
        }
        // A table the mirror could not declare (a name missing or given
        // twice, no columns) is refused here, not by the database.
        Table table;
        table.name = object.value(QLatin1String(JetFileDump::kTable)).toString();
        if (table.name.isEmpty())
            damaged(QStringLiteral("The reader's output could not be read."));
        for (const Table& earlier : tables) {
            if (earlier.name.compare(table.name, Qt::CaseInsensitive) == 0)
                damaged(QStringLiteral("The reader wrote the table '%1' twice.").arg(table.name));
        }
        QSet<QString> names;
        for (const QJsonValue& c : object.value(QLatin1String(JetFileDump::kColumns)).toArray()) {
            const QJsonArray column = c.toArray();
            const QString name = column.at(0).toString();
            if (name.isEmpty() || !column.at(1).isDouble())
                damaged(QStringLiteral("A column of table '%1' has no name or no type.").arg(table.name));
            // The engine matches column names without regard to case.
            const QString folded = name.toCaseFolded();
            if (names.contains(folded))
                damaged(QStringLiteral("The table '%1' has the column '%2' twice.").arg(table.name, name));
            names.insert(folded);
            table.columns.push_back({name, db::FieldType(column.at(1).toInt())});
        }
        if (table.columns.empty())
            damaged(QStringLiteral("The table '%1' has no columns.").arg(table.name));
        tables.push_back(std::move(table));
    }
    if (!ended)
        damaged(QStringLiteral("The reader stopped before the end."));
    return tables;
}

} // namespace

Refused::Refused(Refusal why, const QString& description)
    : db::DbError(why == Refusal::NotFound ? db::ErrFileNotFound : db::ErrNotADatabase, description)
    , m_why(why)
{
}

db::FieldDef MirrorField(const QString& name, db::FieldType jetType)
{
    switch (jetType) {
    case db::FieldType::YesNo:
        return {name, db::FieldType::YesNo};
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::DateTime:
        return {name, db::FieldType::Long};
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double:
        return {name, db::FieldType::Double};
    default:
        return {name, db::FieldType::Memo};
    }
}

QVariant MirrorValue(db::FieldType jetType, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (jetType) {
    case db::FieldType::YesNo:
        return value.toBool() ? -1 : 0;
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
        return value.toLongLong();
    case db::FieldType::DateTime:
        // The whole day: Jet keeps the day in the whole part and the time of
        // day as the fraction's size, so -1.25 is 29 December 1899 at 6:00,
        // day -1. The fraction is dropped towards zero.
        return qint64(std::trunc(value.toDouble()));
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double:
        return value.toDouble();
    default:
        return value.toString();
    }
}

QString ReaderProgram()
{
    if (JetReaderPlacePort* place = JetReaderPlacePort::installed())
        return place->readerProgram();
    return HelperProgram::Beside(QLatin1String(kReaderName));
}

QString ReaderFor(const Waiting& waiting)
{
    return waiting.program.isEmpty() ? ReaderProgram() : waiting.program;
}

int DefaultTimeLimitMs(qint64 fileSize)
{
    // Far more than a sound file needs (a few megabytes a second): a limit
    // that cuts off only a reader gone astray.
    const qint64 limit = 20000 + fileSize / (1024 * 1024) * 2000;
    return int(qMin<qint64>(limit, 10 * 60 * 1000));
}

Tables ReadTables(const QString& jetPath, const QStringList& tables, const Waiting& waiting)
{
    RequireJetHeader(jetPath);
    const QString program = ReaderFor(waiting);
    // A bare name would be looked for along the PATH.
    if (program.isEmpty() || !QFileInfo(program).isAbsolute() || !QFileInfo(program).isExecutable())
        Refuse(Refusal::NoReader, QStringLiteral("The Jet reader '%1' was not found.").arg(program));
    RequireTrusted(program);
    const qint64 size = QFileInfo(jetPath).size();
    const int limit = waiting.timeLimitMs > 0 ? waiting.timeLimitMs : DefaultTimeLimitMs(size);
    // A dump holds the file's text as UTF-8 and its numbers as digits; a
    // sound file's dump stays well under this.
    const qint64 outputCap = 64 * 1024 * 1024 + 16 * size;

    const Run run = RunReader(program, QStringList{jetPath} + tables, outputCap, waiting, limit);
    if (run.cancelled)
        Refuse(Refusal::Cancelled, QStringLiteral("Reading '%1' was cancelled.").arg(jetPath));
    if (run.timedOut)
        Refuse(Refusal::TimedOut,
               QStringLiteral("Reading '%1' did not end within %2 seconds; the file may be damaged.")
                   .arg(jetPath)
                   .arg(limit / 1000.0));
    const auto damaged = [&](const QString& why) {
        Refuse(Refusal::Damaged, QStringLiteral("The file '%1' could not be read; it may be damaged. %2\n%3")
                                     .arg(jetPath, why, QString::fromUtf8(run.err).trimmed()));
    };
    if (run.overflow)
        damaged(QStringLiteral("The reader wrote more than such a file can hold."));
    if (run.crashed || run.exitCode != 0)
        damaged(QStringLiteral("The reader ended with a failure."));
    return Parse(run.out, jetPath);
}

void WriteMirror(const Tables& tables, const QString& mirrorPath)
{
    db::Database mirror = db::Database::create(mirrorPath, db::Database::NewFile::WorkFile);
    db::Transaction all(mirror);
    for (const Table& table : tables) {
        db::TableDef def(table.name);
        QStringList names;
        for (const Column& c : table.columns) {
            const db::FieldDef field = MirrorField(c.name, c.jetType);
            def.field(field.name, field.type, field.size);
            names << c.name;
        }
        mirror.appendTable(def);
        for (const QVariantList& row : table.rows)
            mirror.append(table.name, names, row);
    }
    all.commit();
    mirror.close();
}

void CopyTables(const QString& jetPath, const QStringList& tables, const QString& mirrorPath,
                const Waiting& waiting)
{
    WriteMirror(ReadTables(jetPath, tables, waiting), mirrorPath);
}

} // namespace JetReader
