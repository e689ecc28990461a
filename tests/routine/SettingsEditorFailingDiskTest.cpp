// The settings editor's OK with the settings disk failing midway through
// its writes, one value a write: the disk gone from each of its syncs on,
// or full from each value's first write on. The one message says which of
// the changed values were stored, which were not and which perhaps were,
// and the settings file read afterwards bears it out; the editor stays
// open with what was typed, and the program goes on with what the file
// holds (where it cannot be read again, with what it knew the file held).
#include "platform/SettingsStore.h"
#include "routine/cGlobalSettings.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/SettingsAfresh.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kChild = QStringLiteral(VANTREL_SETTINGS_EDITOR_CHILD);

// The values the child's OK changes: their names (as the file and the
// message name them), keys, and texts before and as typed.
struct Changed {
    QString name;
    QString key;
    QString before;
    QString typed;
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names a line of the message lists ("Stored: Goal Term, Task Term.").
QStringList listed(const QString& words, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(words);
    return match.hasMatch() ? match.captured(1).split(QStringLiteral(", ")) : QStringList();
}

class SettingsEditorFailingDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsStore::setFolder(m_settings.path());
        m_file = SettingsStore::filePath();
        m_strings = CopyBuiltStrings(m_files.file(QStringLiteral("strings.vtt")));
        const QString folder = m_files.file(QStringLiteral("Plans/"));
        const QString typedFolder = m_files.file(QStringLiteral("Elsewhere/"));
        // Every value in the file, as after a start.
        cGlobalSettings settings;
        settings.LoadData();
        settings.FilesFolder = folder;
        ASSERT_TRUE(settings.UpdateData());
        m_model = bytesOf(m_file);
        m_changed = {
            {QStringLiteral("Files Folder"), QStringLiteral("Folders/Files Folder"), folder, typedFolder},
            {QStringLiteral("Use External Video Player"), QStringLiteral("Defaults/Use External Video Player"),
             QStringLiteral("no"), QStringLiteral("yes")},
            {QStringLiteral("Goal Term"), QStringLiteral("Defaults/Goal Term"), QStringLiteral("Goal"),
             QStringLiteral("Aim")},
            {QStringLiteral("Task Term"), QStringLiteral("Defaults/Task Term"), QStringLiteral("Task"),
             QStringLiteral("Job")},
            {QStringLiteral("Stimulant Term"), QStringLiteral("Defaults/Stimulant Term"),
             QStringLiteral("Success Stimulant"), QStringLiteral("Spur")},
        };
        for (const Changed& c : m_changed)
            ASSERT_EQ(now().value(c.key).toString(), c.before) << c.key.toStdString();
    }

    // The settings folder as the model left it: its file alone.
    void prepare() { SettingsFolderHoldingOnly(m_file, m_model); }

    QVariantMap now() { return SettingsReadAfresh(m_file, m_copies.file(QStringLiteral("copy"))); }

    KillPoint::Runner child()
    {
        KillPoint::Runner runner(kChild, {m_settings.path(), m_strings, m_changed.empty() ? QString() : m_changed[0].typed});
        runner.OnlyUnder(m_settings.path());
        return runner;
    }

    // What a run told and left, checked against the file; tallies what the
    // telling said.
    struct Tally {
        int partly = 0;    // some changed values stored, some not
        int perhaps = 0;   // a value perhaps stored
        int kept = 0;      // the file could not be read again
        int whole = 0;     // every value stored, nothing told
    };
    void check(const KillPoint::Outcome& outcome, Tally& tally)
    {
        ASSERT_FALSE(outcome.killed);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        QStringList told;
        QMap<QString, QString> typed;
        QMap<QString, QString> held;
        bool open = false;
        for (const QString& line : outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.first() == QLatin1String("told"))
                told << parts.mid(1).join(QLatin1Char('\t'));
            else if (parts.first() == QLatin1String("typed"))
                typed.insert(parts.value(1), parts.value(2));
            else if (parts.first() == QLatin1String("held"))
                held.insert(parts.value(1), parts.value(2));
            else if (parts.first() == QLatin1String("open"))
                open = true;
        }
        const QVariantMap file = now();
        if (told.isEmpty()) {
            ++tally.whole;
            EXPECT_FALSE(open);
            for (const Changed& c : m_changed)
                EXPECT_EQ(file.value(c.key).toString(), c.typed) << c.key.toStdString();
            return;
        }
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        const QString words = told.first();
        SCOPED_TRACE(words.toStdString());
        EXPECT_TRUE(words.contains(QDir::toNativeSeparators(m_file)));
        const QStringList stored = listed(words, QStringLiteral("(?:^|\\| )Stored: ([^|]*)\\."));
        const QStringList notStored = listed(words, QStringLiteral("Not stored: ([^|]*)\\."));
        const QStringList perhaps = listed(words, QStringLiteral("Perhaps stored[^:|]*: ([^|]*)\\."));
        // Every value changed is told once, in one of the lists, and the
        // file bears the list out; the program goes on with what the file holds.
        QStringList all = stored + notStored + perhaps;
        all.sort();
        QStringList names;
        for (const Changed& c : m_changed)
            names << c.name;
        names.sort();
        EXPECT_EQ(all.join(u'|').toStdString(), names.join(u'|').toStdString());
        for (const Changed& c : m_changed) {
            SCOPED_TRACE(c.name.toStdString());
            const QString inFile = file.value(c.key).toString();
            if (stored.contains(c.name)) {
                EXPECT_EQ(inFile, c.typed);
                EXPECT_EQ(held.value(c.name), c.typed);
            } else if (notStored.contains(c.name)) {
                EXPECT_EQ(inFile, c.before);
                EXPECT_EQ(held.value(c.name), c.before);
            } else {
                EXPECT_TRUE(inFile == c.before || inFile == c.typed) << inFile.toStdString();
            }
            // The editor keeps what was typed.
            EXPECT_EQ(typed.value(c.name), c.typed);
        }
        EXPECT_TRUE(open) << "the editor closed over values it could not store";
        if (!stored.isEmpty() && !notStored.isEmpty())
            ++tally.partly;
        if (!perhaps.isEmpty())
            ++tally.perhaps;
        if (words.contains(QLatin1String("could not be read again")))
            ++tally.kept;
    }

    TempFolder m_settings;
    TempFolder m_files;
    TempFolder m_copies;
    QString m_file;
    QString m_strings;
    QByteArray m_model;
    std::vector<Changed> m_changed;
};

} // namespace

TEST_F(SettingsEditorFailingDisk, WhatIsToldAsStoredIsInTheFileAndWhatIsToldAsNotIsNot)
{
    KillPoint::Runner ok = child();
    prepare();
    const std::vector<KillPoint::Call> calls = ok.CountCalls();
    ASSERT_FALSE(calls.empty());
    Tally plain;
    check(ok.RunKilledAt(0), plain);
    EXPECT_EQ(plain.whole, 1) << "the OK on a sound disk";

    // The disk gone from each sync on: the file cannot be read again, so the
    // telling goes by what each write answered; a write that failed after
    // its file took the old one's place is told as perhaps stored.
    Tally gone;
    KillPoint::DiskGoneFromEachSync(ok, calls, [&] { prepare(); },
                                    [&](const KillPoint::Outcome& outcome) { check(outcome, gone); });
    EXPECT_GT(gone.partly, 0);
    EXPECT_GT(gone.perhaps, 0);
    EXPECT_GT(gone.kept, 0);

    // The disk full from the first write of each value on: the file can be
    // read again and says what it holds.
    Tally full;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!calls[i].isDataWrite() || (i > 0 && calls[i - 1].isDataWrite() && calls[i - 1].path == calls[i].path))
            continue;
        SCOPED_TRACE(QStringLiteral("disk full from call %1").arg(calls[i].number).toStdString());
        prepare();
        check(ok.RunDiskFullFrom(calls[i].number), full);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(full.partly, 0);
    EXPECT_EQ(full.kept, 0);
}
