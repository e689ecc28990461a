/*
 * Drives the restore dialog over real files in a temporary folder, with a scripted message port
 * giving the user's answers. A routine and its copies are written first, then pubFilename is set,
 * and LoadBackups fills lsvBackup from it. The text keys serve as the texts, so captions are
 * compared without a translation. Results are read from the list, from the port and from the files
 * on disk.
 */
#include "LifecycleTestSupport.h"
#include "routine/frmRestore.h"
#include "testsupport/ScriptedPorts.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lifecycletest;

TEST(frmRestore, ListsTheCopiesNewestFirstAndRestoresTheSelectedOne)
{
    TempFolder tmp;
    useKeysAsTexts(tmp, {QStringLiteral("frmRestore.TitleCaption"), QStringLiteral("frmRestore.btnRestore"),
                         QStringLiteral("frmRestore.btnCancel"), QStringLiteral("frmRestore.lblNote"),
                         QStringLiteral("frmRestore.ColHeaderFilename"), QStringLiteral("frmRestore.ColHeaderDate"),
                         QStringLiteral("frmRestore.ColHeaderTime")});
    ScriptedMessagePort messages;
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    writeFile(routine, "current");
    // The copies of Plan.vtr lie in a folder Plan beside it, numbered by suffix. Plan.001 is
    // written before Plan.002, so its file time is no later, yet it is expected first: the lower
    // number counts as the newer copy.
    writeFile(tmp.file(QStringLiteral("Plan/Plan.001")), "newer");
    writeFile(tmp.file(QStringLiteral("Plan/Plan.002")), "older");
    writeFile(tmp.file(QStringLiteral("Plan/Plan.txt")), "not a copy");

    frmRestore dialog;
    dialog.pubFilename = routine;
    dialog.LoadBackups();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("frmRestore.TitleCaption"));
    EXPECT_EQ(dialog.lblNote->text(), QStringLiteral("frmRestore.lblNote"));
    EXPECT_EQ(dialog.lsvBackup->headerItem()->text(1), QStringLiteral("frmRestore.ColHeaderDate"));
    ASSERT_EQ(dialog.lsvBackup->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = dialog.lsvBackup->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Plan.001"));
    // The expected date and time come from the file itself and go through the same default locale,
    // so the check holds on a machine with other regional settings.
    const QDateTime changed = QFileInfo(tmp.file(QStringLiteral("Plan/Plan.001"))).lastModified();
    EXPECT_EQ(first->text(1), QLocale().toString(changed.date(), QLocale::LongFormat));
    EXPECT_EQ(first->text(2), QLocale().toString(changed.time(), QLocale::LongFormat));
    EXPECT_EQ(dialog.lsvBackup->topLevelItem(1)->text(0), QStringLiteral("Plan.002"));

    // Without a selected row, Restore does nothing.
    dialog.btnRestore->click();
    EXPECT_EQ(messages.count(), 0);

    // Row 1 is Plan.002, so the routine must end up with "older"; restoring the first row by
    // mistake would give "newer".
    dialog.lsvBackup->setCurrentItem(dialog.lsvBackup->topLevelItem(1));
    // The answer has to be scripted before the click, because the question is asked while click()
    // runs.
    messages.script({MsgAnswer::Yes});
    dialog.btnRestore->click();
    EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));
    EXPECT_EQ(readFile(routine), QByteArray("older"));
    // The text that was replaced is kept beside the routine as Plan.rto, so a restore loses
    // nothing.
    EXPECT_EQ(readFile(tmp.file(QStringLiteral("Plan.rto"))), QByteArray("current"));
    EXPECT_EQ(dialog.lsvBackup->topLevelItemCount(), 2);

    // A double click on a copy restores it as the button does: the same
    // question first.
    messages.clear();
    messages.script({MsgAnswer::No});
    emit dialog.lsvBackup->itemDoubleClicked(dialog.lsvBackup->topLevelItem(0), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().question);
    // After No the routine still holds the text of the earlier restore; a Yes here would have made
    // it "newer".
    EXPECT_EQ(readFile(routine), QByteArray("older"));
}

// With a large font the dates and times are wider than the designed
// columns: the dialog widens so the Time column ends inside the list.
TEST(frmRestore, TheTimeColumnStaysInViewWithALargeFont)
{
    TempFolder tmp;
    useKeysAsTexts(tmp, {QStringLiteral("frmRestore.ColHeaderTime")});
    ScriptedMessagePort messages;
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    writeFile(routine, "current");
    writeFile(tmp.file(QStringLiteral("Plan/Plan.001")), "copy");

    QFont large = QApplication::font();
    large.setPointSizeF(large.pointSizeF() * 2);
    QApplication::setFont(large);
    // Built after the font is doubled, so the widths are worked out with the large font.
    frmRestore dialog;
    dialog.pubFilename = routine;
    dialog.LoadBackups();
    // Showing the dialog and handling its events lets the layout settle; before that the header
    // and viewport sizes mean little.
    dialog.show();
    QApplication::processEvents();

    const QHeaderView* header = dialog.lsvBackup->header();
    // Position plus size is the right edge of the Time column: at 300 with a width of 120 it ends
    // at 420, and the viewport must be at least that wide.
    EXPECT_LE(header->sectionPosition(2) + header->sectionSize(2), dialog.lsvBackup->viewport()->width());
    EXPECT_EQ(dialog.lsvBackup->horizontalScrollBar()->maximum(), 0);
}
