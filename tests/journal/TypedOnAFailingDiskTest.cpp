// A sentence typed key by key into the journal's entry and the scratch
// pad's page while the disk fails under the routine (the kill-point
// library: every write failing as on a full disk, or the disk gone, no file
// opening and no sync working), and on a routine file the user may only
// read: no box, one notice over the editor, every key in the text, and the
// first key once the file can be written stores the whole sentence once and
// takes the notice away.

#include "JournalWindowFixture.h"

#include "journal/frmScratchPad.h"
#include "testsupport/KillPoint.h"
#include "ui/StoreNotice.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextDocument>
#include <QtTest/QTest>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace journaltest;

namespace {

const QString kWindowsChild = QStringLiteral(VANTREL_JOURNAL_WINDOWS_KILL_CHILD);
const QString kSentence = QStringLiteral("Ran two km today. Felt fine.");

class TypedOnAFailingDisk : public JournalWindowRoutine {
protected:
    // A fresh routine whose one scratch pad page holds "Notes: ".
    void prepare()
    {
        copyFresh();
        cRoutine::instance().FileName = file;
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Ideas', 'Notes: ', -1)"));
    }
    QString page()
    {
        db::Database d = db::Database::open(file);
        QTextDocument stored;
        stored.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString());
        return stored.toPlainText();
    }
};

TEST_F(TypedOnAFailingDisk, EachWindowTellsOnceInItsNoticeAndStoresTheWholeSentenceOnceTheDiskWorks)
{
    struct Case {
        const char* name;
        const char* action;
        bool diskGone;
        const char* notice;
    } cases[] = {
        {"journal, full disk", "entrysentence", false, "The journal entry for Wed. Mar. 12, 2025 is not saved yet: the disk"},
        {"journal, disk gone", "entrysentence", true, "The journal entry for Wed. Mar. 12, 2025 is not saved yet: the routine file"},
        {"scratch pad, disk gone", "sentence", true, "The scratch pad page \"Ideas\" is not saved yet: the routine file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        KillPoint::Runner child(kWindowsChild, {QString::fromLatin1(c.action), file, QString::number(kToday), kSentence});
        const KillPoint::Outcome outcome = c.diskGone ? child.RunDiskGoneFrom(1) : child.RunDiskFullFrom(1);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 5) << outcome.output.toStdString();
        EXPECT_EQ(lines.at(0), QLatin1String("boxes 0"));
        EXPECT_EQ(lines.at(1), QLatin1String("notices 1"));
        EXPECT_TRUE(lines.at(2).startsWith(QLatin1String("notice ") + QLatin1String(c.notice))) << lines.at(2).toStdString();
        EXPECT_TRUE(lines.at(2).contains(file)) << lines.at(2).toStdString();
        EXPECT_EQ(lines.at(3), QLatin1String("after hidden"));
        if (QLatin1String(c.action) == QLatin1String("entrysentence")) {
            EXPECT_EQ(entries(), QStringList{entry(kToday, 0, kSentence)});
        } else {
            EXPECT_EQ(page(), QStringLiteral("Notes: ") + kSentence);
            EXPECT_EQ(entries(), QStringList());
        }
    }
}

// The routine file and its folder made read-only for the user. Root writes
// through any mode: while this lives the test's process gives up that
// power, and meets the modes as their owner does.
class ReadOnlyRoutine {
public:
    explicit ReadOnlyRoutine(const QString& file)
        : m_file(QFile::encodeName(file))
        , m_folder(QFile::encodeName(QFileInfo(file).absolutePath()))
    {
        struct stat folder {};
        ::stat(m_folder.constData(), &folder);
        m_folderMode = folder.st_mode & 07777;
        ::chmod(m_file.constData(), 0444);
        ::chmod(m_folder.constData(), 0555);
        if (::syscall(SYS_capget, &m_header, m_saved) == 0) {
            __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
        }
    }
    ~ReadOnlyRoutine()
    {
        if (m_lowered)
            (void)::syscall(SYS_capset, &m_header, m_saved);
        ::chmod(m_folder.constData(), m_folderMode);
        ::chmod(m_file.constData(), 0600);
    }
    ReadOnlyRoutine(const ReadOnlyRoutine&) = delete;
    ReadOnlyRoutine& operator=(const ReadOnlyRoutine&) = delete;

private:
    QByteArray m_file;
    QByteArray m_folder;
    mode_t m_folderMode = 0700;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

TEST_F(TypedOnAFailingDisk, OnARoutineTheUserMayOnlyReadTheKeysStayInTheEntryAndAreStoredOnceItCanBeWritten)
{
    open();
    messages.clear();
    QTextEdit& editor = *window->rtfJournal;
    editor.setFocus();
    const QString first = QStringLiteral("Gym day");
    int notices = 0;
    {
        ReadOnlyRoutine readOnly(file);
        for (const QChar c : first) {
            const bool shown = window->lblNotSaved->Holding();
            QTest::keyClick(&editor, c.toLatin1());
            if (!shown && window->lblNotSaved->Holding())
                ++notices;
        }
        EXPECT_EQ(shown(), first);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        EXPECT_EQ(notices, 1);
        EXPECT_TRUE(window->lblNotSaved->text().startsWith(QLatin1String("The journal entry for Wed. Mar. 12, 2025 is not saved yet")))
            << window->lblNotSaved->text().toStdString();
        // Closing the window keeps it, with the text, after one message.
        EXPECT_FALSE(window->close());
        EXPECT_EQ(messages.count(), 1);
        EXPECT_TRUE(window->isVisible());
    }
    QTest::keyClicks(&editor, QStringLiteral(", legs"));
    EXPECT_FALSE(window->lblNotSaved->Holding());
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(entries(), QStringList{entry(kToday, 0, QStringLiteral("Gym day, legs"))});
}

} // namespace
