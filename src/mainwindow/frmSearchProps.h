#pragma once
// "Search Properties": which of the eight kinds the search pane searches.
// OK stores the boxes in the main window's scope flags; Cancel and losing
// the focus close it without storing.

#include <QDialog>

#include <array>

class QCheckBox;
class QDialogButtonBox;

class frmSearchProps : public QDialog {
    Q_OBJECT
public:
    // flags: the scope flags in kind order (objectives, goals, tasks,
    // appointments, creeds, questions, stimulants, journal), 1 searched.
    frmSearchProps(std::array<short*, 8> flags, QWidget* parent = nullptr);

    // Places the dialog's top left corner at a point of the screen, moved
    // left and up as far as it takes to stay wholly on the screen.
    void PlaceAt(const QPoint& topLeft, const QRect& screen);

    void OK();

    QCheckBox* chkMajors;
    QCheckBox* chkGoals;
    QCheckBox* chkAppointments;
    QCheckBox* chkTasks;
    QCheckBox* chkCreeds;
    QCheckBox* chkQuestions;
    QCheckBox* chkStimulants;
    QCheckBox* chkJournal;
    QDialogButtonBox* buttons;

protected:
    bool event(QEvent* event) override;

private:
    std::array<short*, 8> m_flags;
    std::array<QCheckBox*, 8> m_boxes{};
};
