// The reader of edition-5 files: the mirror's declared format, and files
// that are no Jet database refused with a description before anything is
// made or imported.

#include "Edition5Fixture.h"

#include "import/Edition5ImportRules.h"
#include "import/Edition5Mirror.h"
#include "platform/JetReader.h"
#include "platform/db/DbError.h"

#include <QFileInfo>
#include <QRandomGenerator>

using namespace edition5test;

namespace {

// Pins down how values from a Jet file are stored in the mirror, and how files that cannot be read
// are refused. The first test takes JetReader's type and value conversions one field at a time,
// without a file. The others hand unsuitable files first to the reader and the mirror, which must
// throw a DbError, and then to ImportNow, which must turn the failure into an outcome and one
// message and leave the routine's row counts as they were.
TEST(Edition5Reader, TheMirrorFormatOfEachJetType)
{
    using T = db::FieldType;
    struct Case {
        const char* name;
        T jet;
        QVariant value;
        T mirrorType;
        QVariant stored;
    };
    // Small integers widen to Long, texts become Memo and currency becomes Double. Yes is stored
    // as -1, not 1, and a date loses its time of day: 38000.75 becomes 38000.
    const Case cases[] = {
        {"Yes", T::YesNo, true, T::YesNo, -1},
        {"No", T::YesNo, false, T::YesNo, 0},
        {"a byte", T::Byte, 200, T::Long, 200},
        {"a 16-bit integer", T::Integer, -32768, T::Long, -32768},
        {"a long", T::Long, 2147483647, T::Long, 2147483647},
        {"a date with a time of day: the whole day", T::DateTime, 38000.75, T::Long, 38000},
        {"a date at midnight", T::DateTime, 45728.0, T::Long, 45728},
        {"currency", T::Currency, 12.5, T::Double, 12.5},
        {"a double", T::Double, 0.25, T::Double, 0.25},
        {"a text", T::Text, QStringLiteral("caf\u00e9 \u20ac"), T::Memo, QStringLiteral("caf\u00e9 \u20ac")},
        {"a memo", T::Memo, QStringLiteral("long"), T::Memo, QStringLiteral("long")},
        {"a Null text stays Null", T::Text, QVariant(), T::Memo, QVariant()},
        {"a Null date stays Null", T::DateTime, QVariant(), T::Long, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JetReader::MirrorField(QStringLiteral("F"), c.jet).type, c.mirrorType);
        const QVariant stored = JetReader::MirrorValue(c.jet, c.value);
        // Null is compared by validity first, because a Null and an empty text would look the same
        // once turned into strings.
        EXPECT_EQ(stored.isValid(), c.stored.isValid());
        if (c.stored.isValid())
            EXPECT_EQ(stored.toString(), c.stored.toString());
    }
}

class Edition5Refusals : public Edition5Routine {};

TEST_F(Edition5Refusals, AFileThatIsNoJetDatabaseFailsWithADescription)
{
    const QString sqlite = tmp.file(QStringLiteral("routine.rtn"));
    ASSERT_TRUE(QFile::copy(routine, sqlite));
    const QString empty = tmp.file(QStringLiteral("empty.rtn"));
    // Opening for writing is enough to create the file with no bytes in it; the temporary QFile
    // closes it at the end of the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString noise = tmp.file(QStringLiteral("noise.rtn"));
    {
        QFile f(noise);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(64 * 1024, '\0');
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator generator(5);
        for (char& b : bytes)
            b = char(generator.bounded(256));
        f.write(bytes);
    }
    // A Jet header on a file too short to hold the pages behind it.
    const QString truncated = tmp.file(QStringLiteral("truncated.rtn"));
    {
        QFile f(truncated);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length of 21 is given because the text holds zero bytes, and without it the array
        // would end at the first of them. With the 200 bytes added below the file is 221 bytes
        // long.
        QByteArray head("\x00\x01\x00\x00Standard Jet DB\x00\x01", 21);
        head.append(QByteArray(200, '\0'));
        f.write(head);
    }
    struct Case {
        const char* name;
        QString path;
        int number;
    };
    const Case cases[] = {
        {"a missing file", tmp.file(QStringLiteral("missing.rtn")), db::ErrFileNotFound},
        {"an empty file", empty, db::ErrNotADatabase},
        {"a routine of this edition", sqlite, db::ErrNotADatabase},
        {"random bytes", noise, db::ErrNotADatabase},
        {"a cut-off Jet file", truncated, db::ErrNotADatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a mirror path of its own, such as mirror-a-missing-file.vtr, so the check
        // that no file was made cannot be upset by an earlier case.
        const QString mirrorPath = tmp.file(QStringLiteral("mirror-%1.vtr").arg(QString::fromLatin1(c.name).simplified().replace(QLatin1Char(' '), QLatin1Char('-'))));
        try {
            // The call has to throw. Returning normally is reported as a failure on the next line,
            // and an exception of another type is not caught here.
            JetReader::CopyTables(c.path, Edition5Tables::Names(), mirrorPath);
            ADD_FAILURE() << "no failure";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(c.path)) << e.description().toStdString();
        }
        // A refused file must not leave a mirror behind, not even an empty one.
        EXPECT_FALSE(QFileInfo::exists(mirrorPath));
        EXPECT_THROW(Edition5Mirror{c.path}, db::DbError);
    }
}

TEST_F(Edition5Refusals, ImportNowRefusesAnUnreadableFileWithOneMessageAndImportsNothing)
{
    // The two counts are joined into one string and built the same way after the refusal, so a row
    // added to either table shows.
    const QString before = rows(QStringLiteral("SELECT COUNT(*) FROM Goals")).join(QString())
        + rows(QStringLiteral("SELECT COUNT(*) FROM ScratchPad")).join(QString());
    const QString sqlite = tmp.file(QStringLiteral("routine.rtn"));
    ASSERT_TRUE(QFile::copy(routine, sqlite));

    // The blanks around the path must be dropped before the file is looked for; the outcome
    // expected is that of a file that was found but could not be read.
    EXPECT_EQ(Edition5ImportRules::ImportNow(QStringLiteral("  ") + sqlite + QStringLiteral(" "), {}, routine),
              Edition5ImportRules::Outcome::Unreadable);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("not a Vantrel 5.0 routine")));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Goals")).join(QString())
                  + rows(QStringLiteral("SELECT COUNT(*) FROM ScratchPad")).join(QString()),
              before);

    messages.clear();
    EXPECT_EQ(Edition5ImportRules::ImportNow(QStringLiteral(""), {}, routine), Edition5ImportRules::Outcome::NoFile);
    // The counter is not reset between the two calls, so this also shows that the unreadable file
    // brought up its message without a beep, while NoFile beeps without a message.
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
