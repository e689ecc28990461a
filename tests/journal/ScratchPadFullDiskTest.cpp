// The scratch pad on a full disk (the kill-point library failing every
// write): a sentence typed key by key stays on the page, the store that
// fails at each key is told once, in the notice over the page and never in
// a box, and the first key after the space returns stores the page whole
// and takes the notice away.

#include "JournalFixture.h"

#include "testsupport/KillPoint.h"

#include <QTextDocument>

namespace {

const QString kWindowsChild = QStringLiteral(VANTREL_JOURNAL_WINDOWS_KILL_CHILD);

class ScratchPadFullDisk : public journaltest::JournalRoutine {};

TEST_F(ScratchPadFullDisk, ASentenceTypedOnAFullDiskIsToldOnceAndStoredWholeOnceSpaceReturns)
{
    exec(QStringLiteral("DELETE FROM ScratchPad"));
    exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Ideas', 'Notes: ', -1)"));
    const QString sentence = QStringLiteral("Scratch line typed on a full disk.");
    KillPoint::Runner child(kWindowsChild, {QStringLiteral("sentence"), file, QString::number(kToday), sentence});
    const KillPoint::Outcome outcome = child.RunDiskFullFrom(1);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << outcome.output.toStdString();
    EXPECT_EQ(lines.at(0), QLatin1String("boxes 0"));
    EXPECT_EQ(lines.at(1), QLatin1String("notices 1"));
    EXPECT_TRUE(lines.at(2).startsWith(QLatin1String("notice The scratch pad page \"Ideas\" is not saved yet: the disk")))
        << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(2).contains(file)) << lines.at(2).toStdString();
    EXPECT_EQ(lines.at(3), QLatin1String("after hidden"));

    db::Database d = db::Database::open(file);
    QTextDocument stored;
    stored.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString());
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("Notes: ") + sentence);
}

} // namespace
