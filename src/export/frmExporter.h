#pragma once
// The export manager window: the appointments and the tasks of the
// calendar's day or week in two grids on two tabs, the rows not yet
// exported to the routine's target selected, and the buttons that select
// rows, export them, open help and close. Its rules are ExportManager's;
// this window shows them.

#include "export/ExportManager.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

class frmExporter : public QDialog, public ExportManager {
    Q_OBJECT
public:
    explicit frmExporter(QWidget* parent = nullptr);

    // The load handler: the lists (ExportManager::Load), the grids filled,
    // the texts of the target. The caller sets pubMode, pubFilter and
    // pubCurDate first.
    void LoadWindow();

    // The selection buttons, on the grids shown.
    void SelectAllRows();
    void DeselectRows();
    void SelectRowsNotExported();
    void ShowHelp();
    // The export button: the selected rows exported, then the window closed.
    void ExportRows();

    QLabel* lblExportMode = nullptr;
    QLabel* lblExportInstructions = nullptr;
    QToolButton* btnExportSelected = nullptr;
    QToolButton* btnHelp = nullptr;
    QTabWidget* tabExport = nullptr;
    QTableWidget* ssAppointmentsGrid = nullptr;
    QTableWidget* ssTasksGrid = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNotExported = nullptr;
    QPushButton* btnDeselect = nullptr;
    QLabel* picChecked = nullptr;
    QLabel* lblCheckMarkInstructions = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* lblNote = nullptr;

    // Opens the window modally for the calendar's export button
    // (MainWindowParts::ExportManager).
    static void InstallOpener();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lays out a grid: seven columns, 4 to 7 hidden, whole rows selected and
    // deselected by a click, the routine's default font at 10.
    void PrepareSpread(QTableWidget& theSpread);
    // Shows the grid's rows and their selected state.
    void ShowRows(QTableWidget& theSpread, const ExportGrid& grid);
    // The grids' selected rows into the lists' grids, and back.
    void TakeSelection();
    void ShowSelection();
};
