#pragma once
// The task and appointment editor: the modal dialog behind cEvent::Add and
// cEvent::Edit in which a task or an appointment is added or changed. Its
// tabs show the event's parent, its properties (text, colour, dates or
// time and length, priority, or the description of its recurrence) and
// its notes. The rules live in EventEditorRules; this window wires its
// controls to them.
//
// Leaving it: OK checks, writes the entries into the event and stores it
// (a new event with its recurrence), then clears WasCancelled; Cancel,
// Escape and the close box leave WasCancelled set. The recurrence button
// edits the editor's own recurrence; while a stored event is edited it
// stores the change at once, and the windows are refreshed when the editor
// closes even without OK.

#include "editors/AppointmentDuration.h"
#include "editors/EventEditorRules.h"
#include "editors/ui/EditorDialog.h"
#include "editors/ui/EditorPage.h"
#include "editors/ui/EventFields.h"
#include "items/cRecurrence.h"
#include "schema/ItemTypes.h"

#include <memory>

class DayDateEdit;
class EditorButtonBar;
class MessagePanel;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class cEvent;

// The parent tab's controls are EditorParentPage's, the text frame and the
// date frame's shared rows EventFields'.
class frmEvent : public EditorDialog, public EditorParentPage, public EventFields {
    Q_OBJECT
public:
    // Loads the event into the dialog (its WasCancelled becomes true); its
    // EventStyle (3 task, 4 appointment) and FileName must be set.
    frmEvent(cEvent& event, EditorMode mode, QWidget* parent = nullptr);
    ~frmEvent() override;

    cEvent* pubEvent;
    EditorMode pubMode;
    cRecurrence pubRecurrence;

    enum TabIndex { TabParent = 0, TabProperties = 1, TabNotes = 2 };

    EditorButtonBar* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRecurrence = nullptr;
    QPushButton* btnHelp = nullptr;
    QTabWidget* tabEvent = nullptr;

    // Properties, beside the shared fields: the date presets in front of
    // the dates, and the recurrence's description.
    QComboBox* cboADatePreset = nullptr;
    QComboBox* cboSDatePreset = nullptr;
    MessagePanel* lblRecurrenceString = nullptr;

    // Additional notes
    MessagePanel* lblNotesMessage = nullptr;
    QGroupBox* fraNotes = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* btnSpellCheckNotes = nullptr;

    // Shows and hides the rows for the event's style and recurrence, and
    // sets the captions and the description.
    void UpdateControls();

    // The fields as OK reads them.
    EventEntries entries() const;

    // The buttons' and the fields' handlers.
    void OK();
    void Recurrence();
    void ViewSelectedParent();
    void ShowHelp();
    void ADatePresetChosen(int index);
    void SDatePresetChosen(int index);
    // A date the user set: its preset becomes the custom date, then the
    // two dates are linked.
    void ADateSetByUser();
    void SDateSetByUser();


    // The least outer size, in twips.
    static constexpr int MinimumWidthTwips = 7380;
    static constexpr int MinimumHeightTwips = 6360;

protected:
    // Cancel, Escape and the close box, once the closing check let them.
    void Leave() override;

private:
    QWidget* BuildParentTab();
    QWidget* BuildPropertiesTab();
    QWidget* BuildNotesTab();
    void Load();
    void ShowFields();
    void LinkDates(bool dueDateChanged);
    void PresetChosen(QComboBox& presets, DayDateEdit& date, int index, bool dueDate);

    QGridLayout* m_dateRows = nullptr;
    AppointmentDuration::Entry m_loadedLength;
    // The recurrence button stored a change: the windows show it even
    // when the editor is left without OK.
    bool m_storedByRecurrence = false;
    // An OK told "perhaps", found out at the next OK.
    EventEditorRules::UnsureSave m_unsure;
};

// Makes frmEvent the program's task and appointment editor.
void InstallEventEditor();
