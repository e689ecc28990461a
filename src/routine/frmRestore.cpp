/*
 * Lists the backup copies of the routine named in pubFilename and has the chosen one restored. The
 * constructor only builds the controls; exec() first runs LoadBackups, which fills rows and
 * captions and fits the width, so pubFilename must be set before that. The button and a double
 * click both lead to OnRestore, which takes the copy's file name from the first column of the
 * selected row.
 */
#include "routine/frmRestore.h"

#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The dialog's measures are kept in twips, 15 to a pixel.
constexpr int fromTwips(int twips)
{
    // Whole division drops the remainder: 7620 gives 508 pixels, and 2500 gives 166.
    return twips / 15;
}
} // namespace

frmRestore::frmRestore(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setFixedSize(fromTwips(7620), fromTwips(5880));

    lsvBackup = new QTreeWidget;
    lsvBackup->setColumnCount(3);
    lsvBackup->setRootIsDecorated(false);
    lsvBackup->setSelectionMode(QAbstractItemView::SingleSelection);
    lsvBackup->setAllColumnsShowFocus(true);

    btnRestore = new QPushButton;
    btnCancel = new QPushButton;
    btnRestore->setFixedSize(fromTwips(1545), fromTwips(375));
    btnCancel->setFixedSize(fromTwips(1545), fromTwips(375));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnRestore);
    buttons->addWidget(btnCancel);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(lsvBackup, 1);
    top->addLayout(buttons);

    // The note on its pale yellow card, in blue.
    lblNote = new QLabel;
    lblNote->setWordWrap(true);
    lblNote->setMinimumHeight(fromTwips(855));
    lblNote->setStyleSheet(QStringLiteral("QLabel { background-color: #FFFBA8; color: #0000FF; border-radius: 8px; "
                                          "padding: 4px; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addLayout(top, 1);
    layout->addWidget(lblNote);

    connect(btnRestore, &QPushButton::clicked, this,
            TrappedSlot("frmRestore - btnRestore_Click", [this] { OnRestore(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a copy restores it, as the button does.
    connect(lsvBackup, &QTreeWidget::itemDoubleClicked, this,
            TrappedSlot("frmRestore - lsvBackup_DblClick", [this](QTreeWidgetItem* row) {
                // OnRestore reads the current item rather than taking a row, so the clicked row is
                // made current first.
                lsvBackup->setCurrentItem(row);
                OnRestore();
            }));
    // Restore needs a chosen copy.
    btnRestore->setEnabled(false);
    connect(lsvBackup, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnRestore->setEnabled(!lsvBackup->selectedItems().isEmpty()); });
}

void frmRestore::LoadBackups()
{
    lsvBackup->clear();
    const QLocale locale;
    for (const auto& backup : basBKRestore::ListBackups(pubFilename, basNBBackup::MaxBackups)) {
        auto* row = new QTreeWidgetItem(lsvBackup);
        // This text is also data: OnRestore reads it back as the name of the copy, so it must stay
        // the bare name from ListBackups.
        row->setText(0, backup.fileName);
        row->setText(1, locale.toString(backup.lastChange.date(), QLocale::LongFormat));
        row->setText(2, locale.toString(backup.lastChange.time(), QLocale::LongFormat));
    }

    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmRestore.TitleCaption")));
    btnRestore->setText(t.GetContents(QStringLiteral("frmRestore.btnRestore")));
    btnCancel->setText(t.GetContents(QStringLiteral("frmRestore.btnCancel")));
    lblNote->setText(t.GetContents(QStringLiteral("frmRestore.lblNote")));
    lsvBackup->setHeaderLabels({t.GetContents(QStringLiteral("frmRestore.ColHeaderFilename")),
                                t.GetContents(QStringLiteral("frmRestore.ColHeaderDate")),
                                t.GetContents(QStringLiteral("frmRestore.ColHeaderTime"))});
    // The design widths are set anew at every load, so the growing below starts from them and not
    // from an earlier load's widths.
    lsvBackup->setColumnWidth(0, fromTwips(2000));
    lsvBackup->setColumnWidth(1, fromTwips(2500));
    lsvBackup->setColumnWidth(2, fromTwips(1250));
    // A long date ("Wednesday, 9 December 2026") is wider than its designed
    // column; the columns grow to their texts, never below their design.
    for (int column = 0; column < 3; ++column) {
        // Read before resizeColumnToContents overwrites it. A column designed at 166 pixels
        // becomes 210 when its texts need 210, and goes back to 166 when they need only 120.
        const int designed = lsvBackup->columnWidth(column);
        lsvBackup->resizeColumnToContents(column);
        lsvBackup->setColumnWidth(column, std::max(designed, lsvBackup->columnWidth(column)));
    }
    // The dialog widens by what the list lacks, so the Time column stays in
    // view without scrolling sideways.
    int columns = 0;
    for (int column = 0; column < 3; ++column)
        columns += lsvBackup->columnWidth(column);
    // Room for the vertical scroll bar is counted whether or not it shows, along with the frame on
    // both sides.
    const int needed = columns + 2 * lsvBackup->frameWidth() +
                       lsvBackup->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lsvBackup);
    // Before the first showing the list has no laid-out width yet; activating the layout gives it
    // one, so that the comparison below holds.
    layout()->activate();
    // Only the shortfall is added: if the list needs 420 pixels and has 380, a dialog of 508
    // becomes 548. The height stays, and a list that is wide enough changes nothing.
    if (needed > lsvBackup->width())
        setFixedSize(width() + needed - lsvBackup->width(), height());
    // New rows come unselected, so Restore is off after a load until a copy is chosen.
    btnRestore->setEnabled(!lsvBackup->selectedItems().isEmpty());
}

void frmRestore::OnRestore()
{
    // The current item is null in an empty list and can also be present without being selected;
    // both cases end here without a restore.
    const QTreeWidgetItem* row = lsvBackup->currentItem();
    if (!row || !row->isSelected())
        return;
    basBKRestore::RestoreBackup(pubFilename, row->text(0));
}

// Loading hangs on exec(); showing the dialog by show() alone would leave it without rows and
// captions.
int frmRestore::exec()
{
    LoadBackups();
    return QDialog::exec();
}
