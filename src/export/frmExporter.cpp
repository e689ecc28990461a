/*
 * Shows the export window: two tables, appointments and tasks, from which the user picks rows to
 * send to the target set in the preferences. The opener set by InstallOpener builds the window,
 * fills in its mode, filter and date, calls LoadWindow and runs it modally. Each table mirrors an
 * ExportGrid row for row, and the export works from the grids, not from the widgets. TakeSelection
 * carries the selection from tables to grids and ShowSelection carries it back, so code that
 * changes one side must call the matching method.
 */
#include "export/frmExporter.h"

#include "services/MainWindowParts.h"
#include "schema/RoutinePreferences.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/HelpKey.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Three visible columns (picture, text, date) and four hidden ones. PrepareSpread, ShowRows and
// ShowSelection share this layout and have to change together.
constexpr int kColumns = 7;

// Serves both the rows and the legend. None gives an empty icon, which leaves the picture cell
// blank.
QIcon CheckPicture(ExportPicture picture)
{
    switch (picture) {
    case ExportPicture::Checked:
        return QIcon(QStringLiteral(":/icons/export/checked.svg"));
    case ExportPicture::Unchecked:
        return QIcon(QStringLiteral(":/icons/pictures/box.svg"));
    case ExportPicture::None:
        break;
    }
    return QIcon();
}

// The flags leave out editing but keep the cell selectable, which row selection depends on. The
// caller must pass the new item to a table, which then owns it.
QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// Builds the widgets, their layout and the button connections only. Most captions and all rows
// wait for LoadWindow, because the opener sets the mode, filter and date after construction.
frmExporter::frmExporter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmExporter"));

    // The button bar across the top: the target's name and the
    // instructions, the export and help buttons.
    auto* picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    picBtnBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FillBackground(*picBtnBar, Qt::white);
    lblExportMode = new QLabel(picBtnBar);
    QFont modeFont(QStringLiteral("Arial"));
    modeFont.setPointSizeF(15.75);
    modeFont.setBold(true);
    lblExportMode->setFont(modeFont);
    lblExportMode->setStyleSheet(QStringLiteral("color: #ababab;"));
    lblExportInstructions = new QLabel(picBtnBar);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblExportMode);
    texts->addWidget(lblExportInstructions);
    btnExportSelected = new QToolButton(picBtnBar);
    btnExportSelected->setText(tr("&Export"));
    // The second theme icon is the fallback for a theme that lacks the first.
    btnExportSelected->setIcon(QIcon::fromTheme(QStringLiteral("document-send"),
                                                QIcon::fromTheme(QStringLiteral("document-export"))));
    btnExportSelected->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnExportSelected->setIconSize(QSize(32, 32));
    btnHelp = new QToolButton(picBtnBar);
    btnHelp->setText(tr("&Help"));
    btnHelp->setIcon(QIcon::fromTheme(QStringLiteral("help-browser")));
    btnHelp->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnHelp->setIconSize(QSize(32, 32));
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(12, 4, 4, 4);
    bar->addLayout(texts, 1);
    bar->addWidget(btnExportSelected);
    bar->addWidget(btnHelp);

    // The two grids on their tabs.
    tabExport = new QTabWidget(this);
    ssAppointmentsGrid = new QTableWidget(tabExport);
    ssAppointmentsGrid->setObjectName(QStringLiteral("ssAppointments"));
    ssTasksGrid = new QTableWidget(tabExport);
    ssTasksGrid->setObjectName(QStringLiteral("ssTasks"));
    // The order matters: LoadWindow titles the tabs by index, 0 for appointments and 1 for tasks.
    // The titles stay empty until then.
    tabExport->addTab(ssAppointmentsGrid, QString());
    tabExport->addTab(ssTasksGrid, QString());

    // The selection buttons, the legend and Exit down the right side.
    btnSelectAll = new QPushButton(this);
    btnSelectNotExported = new QPushButton(this);
    btnDeselect = new QPushButton(this);
    // Inside a QDialog a push button is auto-default unless this is switched off, and Enter could
    // then click it.
    for (QPushButton* b : {btnSelectAll, btnSelectNotExported, btnDeselect})
        b->setAutoDefault(false);
    auto* legend = new QFrame(this);
    legend->setObjectName(QStringLiteral("Picture1"));
    FillBackground(*legend, Qt::white);
    legend->setFrameStyle(QFrame::Box | QFrame::Plain);
    picChecked = new QLabel(legend);
    picChecked->setPixmap(CheckPicture(ExportPicture::Checked).pixmap(13, 13));
    picChecked->setAlignment(Qt::AlignTop);
    lblCheckMarkInstructions = new QLabel(legend);
    lblCheckMarkInstructions->setWordWrap(true);
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->addWidget(picChecked);
    legendRow->addWidget(lblCheckMarkInstructions, 1);
    btnExit = new QPushButton(this);
    btnExit->setAutoDefault(false);
    auto* side = new QVBoxLayout;
    side->addSpacing(DialogSupport::TwipsToPixels(300));
    side->addWidget(btnSelectAll);
    side->addWidget(btnSelectNotExported);
    side->addWidget(btnDeselect);
    side->addStretch(1);
    side->addWidget(legend);
    side->addWidget(btnExit);
    // At least the designed width, wider where a caption needs it.
    const int sideWidth = DialogSupport::TwipsToPixels(1875);
    for (QWidget* w : std::initializer_list<QWidget*>{btnSelectAll, btnSelectNotExported, btnDeselect, legend, btnExit})
        w->setMinimumWidth(sideWidth);
    // The cap makes a long legend text wrap; without it the label could widen the whole side
    // column.
    legend->setMaximumWidth(sideWidth + 40);

    // The note of the target, on light yellow.
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    // The selector finds the label by the object name set above, so the two names must stay equal
    // or the colours and border vanish.
    lblNote->setStyleSheet(QStringLiteral("QLabel#lblNote { background: #fffba8; color: #0000ff; "
                                          "border: 1px solid #d8d0a0; border-radius: 8px; padding: 4px; }"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(tabExport, 1);
    middle->addLayout(side);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 8, 8);
    whole->addWidget(picBtnBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 0, 0);
    body->addLayout(middle, 1);
    body->addWidget(lblNote);
    whole->addLayout(body, 1);
    setMinimumSize(DialogSupport::TwipsToPixels(9030, 7065));

    // Escape presses Exit; no button takes Enter away from the grids.
    connect(btnExit, &QPushButton::clicked, this, TrappedSlot("frmExporter - btnExit_Click", [this] { reject(); }));
    connect(btnSelectAll, &QPushButton::clicked, this,
            TrappedSlot("frmExporter - btnSelectAll_Click", [this] { SelectAllRows(); }));
    connect(btnDeselect, &QPushButton::clicked, this,
            TrappedSlot("frmExporter - btnDeselect_Click", [this] { DeselectRows(); }));
    connect(btnSelectNotExported, &QPushButton::clicked, this,
            TrappedSlot("frmExporter - btnSelectNotExported_Click", [this] { SelectRowsNotExported(); }));
    connect(btnHelp, &QToolButton::clicked, this, TrappedSlot("frmExporter - btnHelp_Click", [this] { ShowHelp(); }));
    connect(btnExportSelected, &QToolButton::clicked, this,
            TrappedSlot("frmExporter - btnExportSelected_Click", [this] { ExportRows(); }));
}

// Runs an export and closes the window as accepted only when ExportSelected answers true.
void frmExporter::ExportRows()
{
    // Reads the tables once more, so the export works from what is highlighted now even if a
    // change had not reached the grids.
    TakeSelection();
    // A run that failed has said so; the window stays for another try.
    if (ExportSelected())
        accept();
}

// Sets up an empty table: behaviour, font and column widths. It drops any rows, so it has to run
// before ShowRows.
void frmExporter::PrepareSpread(QTableWidget& theSpread)
{
    theSpread.setUpdatesEnabled(false);
    theSpread.setWordWrap(true);
    theSpread.setEditTriggers(QAbstractItemView::NoEditTriggers);
    theSpread.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click selects a row or, when it is selected, deselects it.
    theSpread.setSelectionMode(QAbstractItemView::MultiSelection);
    theSpread.horizontalHeader()->hide();
    theSpread.verticalHeader()->hide();
    theSpread.setColumnCount(kColumns);
    theSpread.setRowCount(0);
    QFont font(OpenRoutinePreferences().DefFontName);
    font.setPointSize(10);
    font.setBold(false);
    theSpread.setFont(font);
    // Widths in characters of the grid's font.
    const int character = QFontMetrics(font).averageCharWidth();
    // With an average character 7 pixels wide, the picture column gets int(17.5) + 6 = 23 pixels
    // and the text column 38 * 7 = 266.
    theSpread.setColumnWidth(0, int(2.5 * character) + 6);
    theSpread.setColumnWidth(1, 38 * character);
    // Never narrower than the date it holds.
    theSpread.setColumnWidth(2, std::max(11 * character, QFontMetrics(font).horizontalAdvance(QStringLiteral("0000-00-00")) + 12));
    // Columns 3 to 6 hold the keys, the exported value and the day. Hidden columns still belong to
    // the row's selection.
    for (int column = 3; column < kColumns; ++column)
        theSpread.setColumnHidden(column, true);
    theSpread.setIconSize(QSize(13, 13));
    theSpread.setUpdatesEnabled(true);
}

// Copies a grid into its table, grid row n to table row n. The selection methods pair rows by that
// number alone, so sorting the table would select the wrong items. A grid without rows leaves an
// empty table.
void frmExporter::ShowRows(QTableWidget& theSpread, const ExportGrid& grid)
{
    // The grid draws again once its rows are in, whatever the lists met.
    theSpread.setUpdatesEnabled(false);
    theSpread.setRowCount(grid.MaxRows());
    for (int row = 0; row < grid.MaxRows(); ++row) {
        const ExportGridRow& r = grid.Row(row);
        auto* picture = Cell(QString());
        picture->setIcon(CheckPicture(r.Picture));
        theSpread.setItem(row, 0, picture);
        theSpread.setItem(row, 1, Cell(r.Text));
        theSpread.setItem(row, 2, Cell(r.DateText));
        theSpread.setItem(row, 3, Cell(r.ItemKey));
        theSpread.setItem(row, 4, Cell(r.SecondKey));
        theSpread.setItem(row, 5, Cell(r.Exported));
        theSpread.setItem(row, 6, Cell(QString::number(r.Day)));
    }
    // Row heights depend on the wrapped text and the column widths, so this must follow both the
    // filling here and PrepareSpread.
    theSpread.resizeRowsToContents();
    theSpread.setUpdatesEnabled(true);
}

// Fills the window, once for each window: a second call would connect the selection signals again.
// Load comes before ShowRows, which reads the grids, and the captions come before the final
// sizing.
void frmExporter::LoadWindow()
{
    PrepareSpread(*ssAppointmentsGrid);
    PrepareSpread(*ssTasksGrid);
    Load();
    ShowRows(*ssAppointmentsGrid, ssAppointments);
    ShowRows(*ssTasksGrid, ssTasks);

    cTranslator words;
    const auto text = [&](const char* key) { return words.GetContents(QString::fromLatin1(key)); };
    setWindowTitle(text("frmExporter.Caption"));
    tabExport->setTabText(1, words.GetTranslatedContents(QStringLiteral("frmExporter.TaskTab")));
    tabExport->setTabText(0, words.GetTranslatedContents(QStringLiteral("frmExporter.AppTab")));
    tabExport->setCurrentIndex(0);
    // The heading, the note and the help topic all follow the export target in the preferences, so
    // one window serves every target.
    const TargetTexts target = TextsFor(OpenRoutinePreferences().ExportOptions);
    lblExportMode->setText(words.GetContents(target.ModeKey));
    lblNote->setText(words.GetContents(target.NoteKey));
    lblExportInstructions->setText(text("frmExporter.lblExportInstructions"));
    lblCheckMarkInstructions->setText(text("frmExporter.lblCheckMarkInstructions"));
    btnSelectAll->setText(text("frmExporter.btnSelectAll"));
    btnSelectNotExported->setText(text("frmExporter.btnSelectNotExported"));
    btnDeselect->setText(text("frmExporter.btnDeselect"));
    btnExit->setText(text("frmExporter.btnExit"));
    HelpKey::SetTopic(*this, target.HelpTopic);
    // Wide enough for the captions the strings gave.
    adjustSize();

    // Shows the selection the grids hold after Load. The connections come after it, so from here
    // on only later changes in the tables are copied back.
    ShowSelection();
    connect(ssAppointmentsGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TakeSelection(); });
    connect(ssTasksGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeSelection(); });
    ssAppointmentsGrid->setFocus();
}

// Copies the state of every row, selected or not, so a deselected row is cleared in its grid too.
// A row counts as selected only when all its columns are, the hidden ones included; selecting by
// whole rows ensures that.
void frmExporter::TakeSelection()
{
    for (auto [table, grid] : {std::pair{ssAppointmentsGrid, &ssAppointments}, std::pair{ssTasksGrid, &ssTasks}}) {
        for (int row = 0; row < grid->MaxRows(); ++row)
            grid->SetSelected(row, table->selectionModel()->isRowSelected(row, QModelIndex()));
    }
}

// Makes the tables match the grids, replacing whatever was highlighted before.
void frmExporter::ShowSelection()
{
    for (auto [table, grid] : {std::pair{ssAppointmentsGrid, &ssAppointments}, std::pair{ssTasksGrid, &ssTasks}}) {
        // Without this, clearSelection would set off TakeSelection, which would mark every grid
        // row unselected before the loop below reads it.
        const QSignalBlocker quiet(table->selectionModel());
        table->clearSelection();
        QItemSelection selection;
        for (int row = 0; row < grid->MaxRows(); ++row) {
            if (grid->IsSelected(row))
                selection.select(table->model()->index(row, 0), table->model()->index(row, kColumns - 1));
        }
        table->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The blocked signals also keep the view from hearing of the change, so the repaint has to
        // be asked for here.
        table->viewport()->update();
    }
}

// The grids change first and the tables follow; in the reverse order ShowSelection would put the
// old selection back.
void frmExporter::SelectAllRows()
{
    SelectAll();
    ShowSelection();
}

void frmExporter::DeselectRows()
{
    Deselect();
    ShowSelection();
}

// SelectNotExported decides which rows qualify; the hidden exported column of the table is not
// read for it.
void frmExporter::SelectRowsNotExported()
{
    SelectNotExported();
    ShowSelection();
}

// Looks the topic up at each call from the same preference as LoadWindow, so the button and the
// help key open the same page.
void frmExporter::ShowHelp()
{
    HelpTopics::Show(TextsFor(OpenRoutinePreferences().ExportOptions).HelpTopic);
}

// A key that opened help stops here. Others go on to QDialog, whose handling of Escape rejects the
// dialog.
void frmExporter::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmExporter - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    QDialog::keyPressEvent(event);
}

// Registers the function the main window's parts use to open this window. It captures nothing, so
// it can outlive this call.
void frmExporter::InstallOpener()
{
    MainWindowParts::current().ExportManager = [](short mode, bool filter, DayNumber curDate) {
        frmExporter window;
        // These must be set before LoadWindow, which loads the rows. The window is a local object:
        // it lives until RunModal returns, and each opening starts with a new one.
        window.pubMode = mode;
        window.pubFilter = filter;
        window.pubCurDate = curDate;
        window.LoadWindow();
        DialogSupport::RunModal(window);
    };
}
