/*
 * Shows eight check boxes that start from the caller's flags and writes them back only through OK.
 * One table drives both the grid and the pairing of box and flag, and m_boxes keeps that pairing
 * for the later store. Cancel and deactivation end in reject, which leaves the flags as they were.
 */
#include "mainwindow/frmSearchProps.h"

#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QIcon>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

frmSearchProps::frmSearchProps(std::array<short*, 8> flags, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_flags(flags)
{
    setObjectName(QStringLiteral("frmSearchProps"));
    cTranslator t;
    setWindowTitle(t.GetTranslatedContents(QStringLiteral("frmSearchProps.Caption")));
    auto* column = new QVBoxLayout(this);
    auto* fraSearch = new QGroupBox(t.GetTranslatedContents(QStringLiteral("frmSearchProps.fraSearch.Caption")), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    auto* grid = new QGridLayout(fraSearch);
    // Box, caption key, column, row, and the flag's place in kind order.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* key;
        // The flag is not simply the running row number: appointments stand in row 2 but use flag
        // 3, tasks stand in row 3 but use flag 2.
        int column, row, flag;
    } boxes[] = {
        {&chkMajors, "chkMajors", "mdiMain.SearchOptions.Objective", 0, 0, 0},
        {&chkGoals, "chkGoals", "mdiMain.SearchOptions.Major", 0, 1, 1},
        {&chkAppointments, "chkAppointments", "mdiMain.SearchOptions.Appointment", 0, 2, 3},
        {&chkTasks, "chkTasks", "mdiMain.SearchOptions.Task", 0, 3, 2},
        {&chkCreeds, "chkCreeds", "mdiMain.SearchOptions.Creed", 1, 0, 4},
        {&chkQuestions, "chkQuestions", "mdiMain.SearchOptions.Question", 1, 1, 5},
        {&chkStimulants, "chkStimulants", "mdiMain.SearchOptions.Stimulant", 1, 2, 6},
        {&chkJournal, "chkJournal", "mdiMain.SearchOptions.Journal", 1, 3, 7},
    };
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(t.GetTranslatedContents(QString::fromLatin1(b.key)), fraSearch);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setChecked(*m_flags[size_t(b.flag)] != 0);
        grid->addWidget(box, b.row, b.column);
        *b.box = box;
        // Stored by flag, not by table position, so that OK can walk both arrays with one index.
        m_boxes[size_t(b.flag)] = box;
    }
    column->addWidget(fraSearch);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(t.GetTranslatedContents(QStringLiteral("btnOK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(t.GetTranslatedContents(QStringLiteral("btnCancel")));
    // The program's other dialogs show OK and Cancel as words alone, whatever
    // pictures the desktop style gives a button box.
    for (QAbstractButton* button : buttons->buttons())
        button->setIcon(QIcon());
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Mnemonics::Give(*this);
    setFixedSize(DialogSupport::TwipsToPixels(6045, 2535).expandedTo(sizeHint()));
}

void frmSearchProps::OK()
{
    // The pointers are the caller's, so the flags they point to must outlive the dialog. A ticked
    // box is stored as 1, whatever nonzero value was there before.
    for (size_t i = 0; i < m_flags.size(); ++i)
        *m_flags[i] = m_boxes[i]->isChecked() ? 1 : 0;
    accept();
}

void frmSearchProps::PlaceAt(const QPoint& topLeft, const QRect& screen)
{
    QPoint at = topLeft;
    const QSize size = frameGeometry().size().expandedTo(this->size());
    // QRect::right() is the last column inside the screen, hence the + 1. On a screen 1920 wide
    // starting at 0, a dialog 400 wide asked for at 1700 moves to 1520.
    if (screen.right() + 1 - size.width() < at.x())
        at.setX(screen.right() + 1 - size.width());
    if (screen.bottom() + 1 - size.height() < at.y())
        at.setY(screen.bottom() + 1 - size.height());
    move(at);
}

// The visibility test matters after OK: hiding the dialog can deactivate it too, and a reject then
// would replace the accepted result.
bool frmSearchProps::event(QEvent* event)
{
    // Clicking elsewhere closes it, as a drop-down would.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        reject();
    return QDialog::event(event);
}
