#pragma once
// The dialog that chooses what the filtered calendar shows: a list with a
// mark for the routine's own items and one for each objective. OK writes
// every mark (the routine's into CalendarShowRoutineCol, each objective's
// into its ShowInCalendar); Cancel, Escape and the close box write nothing.
// The opener reads pubWasCancelled.

#include "calendar/ObjectiveShowList.h"

#include "ui/ListRefill.h"

#include <QDialog>

#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;

class frmObjShowInCalendar : public QDialog {
    Q_OBJECT
public:
    explicit frmObjShowInCalendar(QWidget* parent = nullptr);

    bool pubWasCancelled = false;

    // Empties the list and fills it from the open routine: the routine's
    // row, then the objectives.
    void LoadObjectiveList();
    // The rows as the list holds them now, with their marks.
    std::vector<ObjectiveShowRow> Rows() const;

    void reject() override;

    QGroupBox* fraObjectives = nullptr;
    QListWidget* ctObjectives = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    static const char* const HelpTopic;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Confirm();
    // Fills the list; answers whether the routine read whole.
    bool FillObjectiveList();
    // The list, read again after a read that failed.
    ListRefill m_objectives{*this, [this] { return FillObjectiveList(); }};
};
