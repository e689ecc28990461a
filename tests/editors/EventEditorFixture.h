#pragma once
// Set-up shared by the task and appointment editor's and the occurrence
// editor's tests: the event tests' routine (today 31 January 2008) open as
// the program's routine, the real editors installed, a scripted recurrence
// dialog, a main window that counts the refreshes it is asked for, a shell
// that records the help pages it opens, and dialogs shown modally run
// through a script of steps.

#include "editors/frmEvent.h"
#include "engine/RecurrenceRange.h"
#include "editors/frmOccurrence.h"
#include "items/EventEditorPort.h"
#include "items/OccurrenceEditorPort.h"
#include "items/RecurrenceEditorPort.h"
#include "items/cRecurrence.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "services/cTranslator.h"
#include "testsupport/StandInMainWindow.h"
#include "ui/ModalDialogPort.h"

#include "../items/EventTestSupport.h"

#include <QDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <functional>
#include <vector>

namespace editortest {

using goaltest::d;

class CountingMainWindow : public StandInMainWindow {
public:
    void UpdateInterface() override { ++refreshes; }
    int refreshes = 0;
};

// The recurrence dialog as a script: each use runs the next answer on the
// recurrence, as the dialog's OK, Remove or Cancel would leave it.
class ScriptedRecurrence : public RecurrenceEditorPort {
public:
    using Answer = std::function<void(cRecurrence&)>;
    void Show(cRecurrence& recurrence, EditorMode mode) override
    {
        modes.push_back(mode);
        seen.push_back(recurrence);
        if (next < answers.size())
            answers[next++](recurrence);
        else
            Cancel(recurrence);
    }

    // Every week on Monday and Thursday from the start day, for the count.
    static Answer WeeklyFrom(DayNumber start, int count)
    {
        return [start, count](cRecurrence& r) {
            r.Pattern.RecStyle = 2;
            r.Pattern.Every = 1;
            r.Pattern.Weekdays.DoMon = true;
            r.Pattern.Weekdays.DoThu = true;
            r.Pattern.SDate = start;
            r.SDatePreset = DatePreset::Custom;
            r.Pattern.ADateStyle = 2;
            r.Pattern.NumOccurrences = count;
            r.Pattern.ADatePreset = DatePreset::Custom;
            RecurrenceRange::CalcDateRangeInfo(r);
            r.WasCancelled = false;
            r.WasRemoved = false;
        };
    }
    static void Remove(cRecurrence& r)
    {
        r.WasCancelled = false;
        r.WasRemoved = true;
    }
    static void Cancel(cRecurrence& r) { r.WasCancelled = true; }

    std::vector<Answer> answers;
    size_t next = 0;
    std::vector<EditorMode> modes;
    std::vector<cRecurrence> seen;  // the recurrence as the dialog got it
};

// Runs every dialog shown modally through the next step, as a user would;
// a dialog left open is closed with its close box.
class ScriptedDialogs : public ModalDialogPort {
public:
    using Step = std::function<void(QDialog&)>;
    int Run(QDialog& dialog) override
    {
        titles.push_back(dialog.windowTitle());
        dialog.show();
        if (next < steps.size())
            steps[next++](dialog);
        if (dialog.isVisible())
            dialog.close();
        return dialog.result();
    }
    template <class Window>
    void then(std::function<void(Window&)> step)
    {
        steps.push_back([step](QDialog& dialog) { step(dynamic_cast<Window&>(dialog)); });
    }
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<QString> titles;
};

class EditorRoutine : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        cRoutine::instance().FileName = file;
        cRoutine::instance().TaskTerm = QStringLiteral("Step");
        cRoutine::instance().AppointmentTerm = QStringLiteral("Meeting");
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
        m_previousEvent = EventEditorPort::install(nullptr);
        m_previousOccurrence = OccurrenceEditorPort::install(nullptr);
        InstallEventEditor();
        InstallOccurrenceEditor();
    }
    void TearDown() override
    {
        EventEditorPort::install(m_previousEvent);
        OccurrenceEditorPort::install(m_previousOccurrence);
        cRoutine::instance().FileName.clear();
    }

public:
    static QTreeWidgetItem* Node(QTreeWidget* tree, const QString& key)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == key)
                return *it;
        return nullptr;
    }

protected:
    static QString Words(const char* key)
    {
        return cTranslator().GetTranslatedContents(QString::fromLatin1(key));
    }

    cEvent NewEvent(short style)
    {
        cEvent e;
        e.SetDefaults();
        e.FileName = file;
        e.EventStyle = style;
        return e;
    }

    // A stored event with a text, so that OK's checks pass.
    int AddWrittenEvent(short style, int parentId = 0, short parentType = 0, DayNumber aDate = d(2008, 3, 1))
    {
        return RoutineBuilder::AddEvent(file, {.style = style, .text = QStringLiteral("Written"), .parentId = parentId,
                                               .parentType = parentType, .due = aDate, .sTime = 37, .duration = 30,
                                               .through = RoutineBuilder::Through::ItemClass});
    }

    int Rows(const QString& table, const QString& where = QString(), const QVariantList& values = {})
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                             .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                         values)
            .toInt();
    }

    RecordingShellPort shell;
    CountingMainWindow mainWindow;
    MainWindowPort::Override mainWindowInstalled{mainWindow};
    ScriptedRecurrence recurrence;
    RecurrenceEditorPort::Override recurrenceInstalled{recurrence};
    ScriptedDialogs dialogs;
    ModalDialogPort::Override dialogsInstalled{dialogs};

private:
    EventEditorPort* m_previousEvent = nullptr;
    OccurrenceEditorPort* m_previousOccurrence = nullptr;
};

} // namespace editortest
