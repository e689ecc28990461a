#pragma once
// The contribution dialog: a date and an amount, for a new unscheduled
// contribution (mode 1) or a change of a recorded one (mode 2). The rules
// live in ContributionEntry; this window wires its controls to them. OK
// stores the entries through the store it was given and closes only when
// that succeeded; the caller reads pubWasCancelled.

#include "items/ContributionDialogPort.h"
#include "items/ContributionEntry.h"
#include "schema/ItemTypes.h"

#include <QDialog>

class DayDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class cOccurrence;

class frmContribution : public QDialog {
    Q_OBJECT
public:
    // Shows the occurrence's values for the mode; pubSDate is the earliest
    // date offered (the event's start date). Without a store OK only
    // confirms the entries into the occurrence.
    frmContribution(cOccurrence& occurrence, EditorMode mode, DayNumber pubSDate, QWidget* parent = nullptr,
                    ContributionDialogPort::Store store = {});

    EditorMode pubMode;
    cOccurrence& pubOcc;
    bool pubWasCancelled = true;
    DayNumber pubSDate;
    ContributionDialogPort::Store pubStore;

    QFrame* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* fraUnscheduled = nullptr;
    QLabel* lblDate = nullptr;
    DayDateEdit* dtpADate = nullptr;
    QLabel* lblActual = nullptr;
    QLineEdit* txtActual = nullptr;

    // The date and the amount the fields hold now.
    DayNumber date() const;
    float amount() const;

    void accept() override;
    void reject() override;
};

// Makes frmContribution the program's contribution dialog.
void InstallContributionDialog();
