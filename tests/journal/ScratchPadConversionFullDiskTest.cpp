// A scratch pad line turned into a task and into an appointment with the
// real editor, its first OK on a full disk (the kill-point library failing
// every write) and its second once there is room: the first OK says that
// nothing was stored and the file holds no item, the editor stays open; the
// second stores one item and the page without the line in one commit, the
// editor closes and the line leaves the pad.

#include "JournalFixture.h"

#include "testsupport/KillPoint.h"

#include <QTextDocument>

namespace {

const QString kWindowsChild = QStringLiteral(VANTREL_JOURNAL_WINDOWS_KILL_CHILD);

class ScratchPadConversionFullDisk : public journaltest::JournalRoutine {};

TEST_F(ScratchPadConversionFullDisk, TheEditorTellsAtItsOwnOkAndTheSecondOkStoresOneItemAndTakesTheLine)
{
    for (const char* kind : {"task", "appointment"}) {
        SCOPED_TRACE(kind);
        copyFresh();
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Ideas', ?, -1)"),
             {QStringLiteral("Call the plumber\nbuy milk")});
        const int eventsBefore = rowsOf(QStringLiteral("SELECT Id FROM Events")).size();
        KillPoint::Runner child(kWindowsChild, {QStringLiteral("convertevent"), file, QString::number(kToday),
                                                QString::fromLatin1(kind)});
        const KillPoint::Outcome outcome = child.RunDiskFullFrom(1);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 6) << outcome.output.toStdString();
        EXPECT_EQ(lines.at(0), QLatin1String("ok open boxes 1 events 0 pages 1"));
        EXPECT_TRUE(lines.at(1).startsWith(QLatin1String("box Not Saved\t")));
        EXPECT_TRUE(lines.at(1).contains(QLatin1String("Call the plumber"))) << lines.at(1).toStdString();
        EXPECT_TRUE(lines.at(1).contains(QLatin1String("Nothing of this was stored"))) << lines.at(1).toStdString();
        EXPECT_EQ(lines.at(2), QLatin1String("ok closed boxes 1 events 1 pages 0"));
        EXPECT_EQ(lines.at(3), QLatin1String("page |buy milk"));
        EXPECT_EQ(lines.at(4), QLatin1String("notice hidden"));

        EXPECT_EQ(rowsOf(QStringLiteral("SELECT Id FROM Events")).size(), eventsBefore + 1);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT EventStyle FROM Events WHERE Event = 'Call the plumber'")),
                  QStringList{QLatin1String(qstrcmp(kind, "task") == 0 ? "3" : "4")});
        db::Database d = db::Database::open(file);
        QTextDocument page;
        page.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString());
        EXPECT_EQ(page.toPlainText(), QStringLiteral("\nbuy milk"));
    }
}

} // namespace
