#pragma once
// The occurrence editor "Occurrence": the modal dialog behind
// cOccurrence::AddFromRecurrence and cOccurrence::Edit in which one
// occurrence of a recurring task or appointment is changed apart from its
// recurrence: its text, colour and date, a task's own start date and
// priority, an appointment's start time and length. OK makes it an
// exception occurrence (a new active row in add mode, the row written back
// in edit mode); its pattern date OrigADate never changes. The rules live
// in OccurrenceEditorRules; this window wires its controls to them.

#include "editors/AppointmentDuration.h"
#include "editors/OccurrenceEditorRules.h"
#include "editors/ui/EditorDialog.h"
#include "editors/ui/EventFields.h"
#include "schema/ItemTypes.h"

class EditorButtonBar;
class QCheckBox;
class QFrame;
class QPushButton;
class cOccurrence;

// The text frame and the date frame's shared rows are EventFields'.
class frmOccurrence : public EditorDialog, public EventFields {
    Q_OBJECT
public:
    // Loads the occurrence into the dialog (its WasCancelled becomes true).
    frmOccurrence(cOccurrence& occurrence, EditorMode mode, QWidget* parent = nullptr);
    ~frmOccurrence() override;

    cOccurrence* pubOcc;
    EditorMode pubMode;

    // The text holds at most this many characters.
    static constexpr int MaxTextLength = 255;

    EditorButtonBar* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QFrame* picContainer = nullptr;
    // Beside the shared fields: the box that gives a task its own start date.
    QCheckBox* chkIsSDate = nullptr;

    // The fields as OK reads them.
    OccurrenceEntries entries() const;

    // The buttons' and the fields' handlers. The date rules run for every
    // change of a date, also one that the other rule made.
    void OK();
    void ShowHelp();
    void StartDateTicked();
    void DateChanged();
    void StartDateChanged();

protected:
    // Cancel, Escape and the close box, once the closing check let them.
    void Leave() override;

private:
    void Load();
    void KeepTextLength();

    AppointmentDuration::Entry m_loadedLength;
    // The OKs told "perhaps", found out before the next.
    UnsureAction m_ticket{UnsureAction::Stores::OneItem};
};

// Makes frmOccurrence the program's occurrence editor.
void InstallOccurrenceEditor();
