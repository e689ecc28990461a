/*
 * Lets the user tick whether the calendar shows the routine itself and each of its objectives, and
 * writes the ticks when OK is pressed. The list widget holds the working state: each row carries
 * its id and its tick, and Rows reads them back both for a refill and for Confirm. Confirm writes
 * everything as one action and closes the dialog only when that succeeds. Every way of cancelling
 * goes through reject, which sets pubWasCancelled for the code that opened the dialog.
 */
#include "calendar/frmObjShowInCalendar.h"

#include "routine/cRoutine.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "services/TrappedSlot.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

const char* const frmObjShowInCalendar::HelpTopic = "Vantrel6/Filter_Calendar_Options.htm";

frmObjShowInCalendar::frmObjShowInCalendar(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmObjShowInCalendar"));
    // The size is in twips; at 15 twips a pixel it comes to 378 by 225 pixels.
    setFixedSize(DialogSupport::TwipsToPixels(5670, 3375));
    pubWasCancelled = false;

    fraObjectives = new QGroupBox(this);
    fraObjectives->setObjectName(QStringLiteral("fraObjectives"));
    QPalette red = fraObjectives->palette();
    red.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    fraObjectives->setPalette(red);
    ctObjectives = new QListWidget(fraObjectives);
    ctObjectives->setObjectName(QStringLiteral("ctObjectives"));
    // Child widgets inherit the group box's palette, so the list gets the dialog's own text colour
    // back; the dark red is meant for the title alone.
    QPalette usual = ctObjectives->palette();
    usual.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    ctObjectives->setPalette(usual);
    auto* frame = new QVBoxLayout(fraObjectives);
    frame->addWidget(ctObjectives);

    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    auto* page = new QVBoxLayout(this);
    page->addWidget(fraObjectives, 1);
    page->addLayout(buttons);

    // The texts have a trap of their own, apart from the filling of the list. Mnemonics::Give
    // comes last, when the captions it works on are in place.
    Trap("frmObjShowInCalendar - Form_Load", [this] {
        cTranslator t;
        setWindowTitle(t.GetContents(QStringLiteral("frmObjShowInCalendar.Caption")));
        btnOK->setText(t.GetContents(QStringLiteral("btnOK")));
        btnCancel->setText(t.GetContents(QStringLiteral("btnCancel")));
        btnHelp->setText(t.GetContents(QStringLiteral("btnHelp")));
        fraObjectives->setTitle(t.GetContents(QStringLiteral("frmObjShowInCalendar.ListTitleText")));
        Mnemonics::Give(*this);
    });
    LoadObjectiveList();

    connect(btnOK, &QPushButton::clicked, this,
            TrappedSlot("frmObjShowInCalendar - btnOK_Click", [this] { Confirm(); }));
    // Calls the override, as Escape and the close box do through QDialog, so pubWasCancelled is
    // set in one place.
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnHelp, &QPushButton::clicked, this,
            TrappedSlot("frmObjShowInCalendar - btnHelp_Click",
                        [] { HelpTopics::Show(QString::fromLatin1(HelpTopic)); }));
    ctObjectives->setFocus();
}

void frmObjShowInCalendar::LoadObjectiveList()
{
    m_objectives.Fill();
}

// Rebuilds the rows from the routine's file and returns whether the objectives were read whole. At
// the first fill there are no rows, so no marks are kept and the stored ones show.
bool frmObjShowInCalendar::FillObjectiveList()
{
    // A list read again after a failed read keeps the marks the user has
    // already set on its rows, and the row highlighted.
    std::map<qint32, bool> marked;
    // Kept by id and not by position, since a new read may bring more rows or another order.
    for (const ObjectiveShowRow& row : Rows())
        marked[row.Id] = row.Shown;
    const int current = ctObjectives->currentRow();
    bool whole = false;
    // Read before the list is cleared, so an exception here leaves the old rows standing.
    const std::vector<ObjectiveShowRow> objectives =
        ObjectiveShowList::Objectives(OpenRoutinePort::current().FileName(), &whole);
    ctObjectives->clear();
    const auto add = [this](const ObjectiveShowRow& row) {
        auto* item = new QListWidgetItem(row.Title, ctObjectives);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.Shown ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, row.Id);
    };
    Trap("frmObjShowInCalendar - LoadObjectiveList", [&] {
        cTranslator t;
        // The routine's row has id 0 and goes in before the objectives, because Confirm takes the
        // mark of the front row as the routine's.
        add({0, t.GetContents(QStringLiteral("frmObjShowInCalendar.ShowMainRoutineOption")),
             OpenRoutinePreferences().CalendarShowRoutineCol});
    });
    for (const ObjectiveShowRow& row : objectives)
        add(row);
    // The user's mark wins over the stored one: if the row with id 7 was unticked and the file
    // still says shown, it ends unticked. A row that was not there before keeps the stored mark.
    for (int i = 0; i < ctObjectives->count(); ++i) {
        QListWidgetItem* item = ctObjectives->item(i);
        if (const auto kept = marked.find(item->data(Qt::UserRole).toInt()); kept != marked.end())
            item->setCheckState(kept->second ? Qt::Checked : Qt::Unchecked);
    }
    // The highlight is kept by position. At the first fill currentRow is -1, so row 0 is taken;
    // likewise an old row 4 in a list that now has 3 rows.
    if (ctObjectives->count() > 0)
        ctObjectives->setCurrentRow(current >= 0 && current < ctObjectives->count() ? current : 0);
    return whole;
}

std::vector<ObjectiveShowRow> frmObjShowInCalendar::Rows() const
{
    std::vector<ObjectiveShowRow> rows;
    for (int i = 0; i < ctObjectives->count(); ++i) {
        const QListWidgetItem* item = ctObjectives->item(i);
        rows.push_back({item->data(Qt::UserRole).toInt(), item->text(), item->checkState() != Qt::Unchecked});
    }
    return rows;
}

void frmObjShowInCalendar::Confirm()
{
    const std::vector<ObjectiveShowRow> rows = Rows();
    cRoutine& routine = cRoutine::instance();
    // Kept for the failure below, because the routine object is changed before it is known whether
    // the whole action succeeds.
    const bool routineShown = routine.CalendarShowRoutineCol;
    // The routine's mark and every objective's go together, or none does.
    UserAction action(UserAction::Repeat::WritesTheSame, OpenRoutinePort::current().FileName(),
                      cTranslator().GetContents(QStringLiteral("UserAction.CalendarObjectives")));
    action.Run([&] {
        // With no rows there is no mark to read, and front() on an empty vector is undefined, so
        // the routine is left as it is.
        if (!rows.empty()) {
            routine.CalendarShowRoutineCol = rows.front().Shown;
            // Save reports failure by its result, which has to be passed on to the action;
            // otherwise Finish would not learn of it.
            if (!routine.Save())
                action.Fail(QStringLiteral("The routine's mark was not written."));
        }
    });
    action.Run([&] { ObjectiveShowList::WriteMarks(OpenRoutinePort::current().FileName(), rows); });
    if (!action.Finish()) {
        // The marks stay as the user set them, for another try.
        routine.CalendarShowRoutineCol = routineShown;
        return;
    }
    pubWasCancelled = false;
    accept();
}

void frmObjShowInCalendar::reject()
{
    // Set before the base call, which ends the dialog and lets the opener go on to read the flag.
    pubWasCancelled = true;
    QDialog::reject();
}

void frmObjShowInCalendar::keyPressEvent(QKeyEvent* event)
{
    // Only a plain F1 opens the help, and it is not passed on. Other keys go to QDialog, which
    // turns Enter into the default button and Escape into reject.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Trap("frmObjShowInCalendar - Form_KeyDown",
             [] { HelpTopics::Show(QString::fromLatin1(HelpTopic)); });
        return;
    }
    QDialog::keyPressEvent(event);
}
