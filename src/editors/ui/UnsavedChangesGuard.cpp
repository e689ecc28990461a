/*
 * Decides whether an editor dialog may close, by comparing a snapshot of its fields with what they
 * hold now. The event filter takes the snapshot when the dialog is first shown and routes Escape
 * through MayClose, swallowing the key when the answer is no. MayClose settles stores in doubt
 * before it looks for changes, because the callback set in Follow can replace the snapshot.
 * Changes that no field shows are carried beside it by the m_marked flag.
 */
#include "editors/ui/UnsavedChangesGuard.h"

#include "ui/ColorButton.h"
#include "platform/MessagePort.h"
#include "services/UnsureAction.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A model's texts and check marks, row by row and level by level, so that
// an entry added to a list, renamed or ticked counts as a change.
void appendModel(QStringList& values, const QAbstractItemModel& model, const QModelIndex& parent)
{
    const int rows = model.rowCount(parent);
    const int columns = model.columnCount(parent);
    // The row count goes in ahead of the rows, so an added or removed row changes the list even if
    // its texts are empty. Two rows of one column give "2", then text and check state for each.
    values << QString::number(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model.index(row, column, parent);
            values << index.data(Qt::DisplayRole).toString() << index.data(Qt::CheckStateRole).toString();
        }
        // Child rows are looked for under column 0 alone, where tree models by convention hang
        // them.
        const QModelIndex first = model.index(row, 0, parent);
        if (model.hasChildren(first))
            appendModel(values, model, first);
    }
}

// Writes each selected index as its row path from the top: the third child of the first row is
// "0/2". Columns are not recorded. A view without a selection model gives an empty string.
QString selectionOf(const QAbstractItemView& view)
{
    QStringList rows;
    if (const QItemSelectionModel* selection = view.selectionModel()) {
        for (QModelIndex index : selection->selectedIndexes()) {
            QStringList path;
            for (; index.isValid(); index = index.parent())
                path.prepend(QString::number(index.row()));
            rows << path.join(QLatin1Char('/'));
        }
    }
    // Sorted so that the same rows picked in another order compare equal.
    rows.sort();
    return rows.join(QLatin1Char(' '));
}

} // namespace

UnsavedChangesGuard::UnsavedChangesGuard(QDialog& dialog)
    : QObject(&dialog)
    , m_dialog(dialog)
{
    dialog.installEventFilter(this);
}

void UnsavedChangesGuard::Follow(UnsureAction& ticket, Stores stores)
{
    // For Stores::Aside every turn leaves the snapshot alone, since such a store says nothing
    // about the fields.
    m_inDoubt.Follow(ticket, [this, stores](const UnsureAction::Turned& turned) {
        switch (turned.turn) {
        case UnsureAction::Turn::Kept:
            // The fields still hold what the OK in doubt stored.
            if (stores == Stores::Fields) {
                // Held apart from m_opened until the store's fate is known; until then the fields
                // still count as changed against the old snapshot.
                m_tried = fieldValues();
                m_triedKept = true;
                m_markedSinceTry = false;
            }
            break;
        case UnsureAction::Turn::FoundStored:
            if (stores == Stores::Fields && m_triedKept) {
                // If the editor opened with "A", the OK in doubt tried "B" and the user has since
                // typed "C", the snapshot becomes "B" and "C" still counts as a change. Of the
                // marks, one made after that OK survives.
                m_opened = m_tried;
                m_marked = m_markedSinceTry;
                m_triedKept = false;
            }
            break;
        case UnsureAction::Turn::FoundNotStored:
            // m_opened was never moved, so everything changed since it was taken still counts as
            // unsaved.
            if (stores == Stores::Fields)
                m_triedKept = false;
            break;
        }
    });
}

// Flattens the fields into one list that is compared position by position, so a field added to or
// removed from the dialog also shows as a change.
QStringList UnsavedChangesGuard::fieldValues() const
{
    QStringList values;
    for (QWidget* widget : m_dialog.findChildren<QWidget*>()) {
        if (widget->window() != &m_dialog)
            continue;
        // The first matching type wins, so a colour button is recorded by its colour whatever else
        // it is.
        if (const auto* colour = qobject_cast<const ColorButton*>(widget))
            values << QString::number(colour->color());
        else if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            values << line->text();
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            values << plain->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
            values << rich->toHtml();
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            values << QString::number(combo->currentIndex()) << combo->currentText();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // A plain push button holds no value and adds nothing.
            if (button->isCheckable())
                values << QString::number(button->isChecked());
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            if (const QAbstractItemModel* model = view->model())
                appendModel(values, *model, view->rootIndex());
            values << selectionOf(*view);
        }
    }
    return values;
}

bool UnsavedChangesGuard::HasChanges() const
{
    // A mark settles it without gathering the fields.
    return m_marked || fieldValues() != m_opened;
}

bool UnsavedChangesGuard::MayDiscard() const
{
    // Nothing is asked when there is nothing to lose. Any answer but Yes keeps the editor open.
    if (!HasChanges())
        return true;
    cTranslator t;
    return MessagePort::current().ask(MsgIcon::Question, t.GetContents(QStringLiteral("UnsavedChangesGuard.DiscardMsg")),
                                      t.GetContents(QStringLiteral("UnsavedChangesGuard.DiscardTitle")),
                                      MsgButtons::YesNo, MsgAnswer::No)
           == MsgAnswer::Yes;
}

bool UnsavedChangesGuard::MayClose(Door door)
{
    using Outcome = UnsureStoreCheck::Outcome;
    // Must run before HasChanges is asked, here or through MayDiscard: a store found out changes
    // what the fields are compared with.
    const Outcome outcome = m_inDoubt.FindOut();
    // Taken before the return below, so a refresh that is due happens even if the editor stays
    // open.
    if (m_inDoubt.TakeRefreshDue()) {
        // As after an OK that stored: the lists, the tree and the calendar
        // read the item.
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    }
    if (outcome == Outcome::StaysOpen)
        return false;
    if (m_inDoubt.StoredUntold()) {
        const QString stored = m_inDoubt.TakeStoredMessage();
        cTranslator t;
        // One box both tells of the store and asks about later changes. By the closing door, or
        // with nothing changed since, the user is just told and the editor closes.
        if (outcome == Outcome::FoundOut && door == Door::Escape && HasChanges())
            return MessagePort::current().ask(
                       MsgIcon::Question,
                       stored + QStringLiteral("\n\n") + t.GetContents(QStringLiteral("UnsavedChangesGuard.StoredDiscardMsg")),
                       t.GetContents(QStringLiteral("UnsavedChangesGuard.DiscardTitle")), MsgButtons::YesNo,
                       MsgAnswer::No)
                   == MsgAnswer::Yes;
        MessagePort::current().show(MsgIcon::Information, stored,
                                    t.GetContents(QStringLiteral("UnsavedChangesGuard.StoredTitle")));
        return true;
    }
    // The order keeps the question for Escape: the first two conditions let the editor close
    // without reaching MayDiscard.
    return outcome == Outcome::ClosesOverIt || door == Door::Closing || MayDiscard();
}

bool UnsavedChangesGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_dialog)
        return false;
    // m_shown limits this to the first showing; a dialog hidden and shown again keeps its
    // snapshot, and so its unsaved changes.
    if (event->type() == QEvent::Show && !m_shown) {
        // What the user first sees is what a change is measured from; the
        // dialog may still arrange its fields between loading and showing.
        m_shown = true;
        m_opened = fieldValues();
        return false;
    }
    // The dialog closes on Escape once this lets the key through; a key a
    // field used for itself (a drop-down closing) never reaches here.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
        return !MayClose(Door::Escape);
    return false;
}
