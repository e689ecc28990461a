#pragma once
// Shared set-up of the routine database tests: the built strings database,
// a private copy of it that a test can change, and a main-window port that
// records the steps it is asked for.

#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "routine/GettingStartedWizardPort.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInMainWindow.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QStringList>

namespace routinetest {

inline void useBuiltStrings(const TempFolder& tmp)
{
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
}

// A copy of the strings database with one text changed, in force from now on.
inline void useStringsWith(const TempFolder& tmp, const QString& key, const QString& text)
{
    const QString copy = tmp.file(QStringLiteral("strings.vtt"));
    CopyBuiltStrings(copy);
    {
        db::Database d = db::Database::open(copy);
        d.execute(QStringLiteral("UPDATE Strings SET English = ? WHERE Key = ?"), {text, key});
    }
    ProgramState::current().StringsDBPath = copy;
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
}

// The main window and the getting-started wizard, recording their steps.
class RecordingWindow : public StandInMainWindow, public GettingStartedWizardPort {
public:
    RecordingWindow()
        : m_installed(*this), m_wizardInstalled(*this)
    {
    }
    void ShowStatusBar(const QString& name, const QString& loginDays) override
    {
        steps << QStringLiteral("ShowStatusBar %1 %2").arg(name, loginDays.trimmed());
    }
    void UpdateTerminology() override { steps << QStringLiteral("UpdateTerminology"); }
    void UpdateInterface() override { steps << QStringLiteral("UpdateInterface"); }
    void ResizeXs() override { steps << QStringLiteral("ResizeXs"); }
    void DrawTrees() override { steps << QStringLiteral("DrawTrees"); }
    void SetSettingCoachOption(bool on) override { steps << QStringLiteral("SetSettingCoachOption %1").arg(on); }
    void SetShowCoachChecked(bool checked) override { steps << QStringLiteral("SetShowCoachChecked %1").arg(checked); }
    void SetCurTab(short tab) override { steps << QStringLiteral("SetCurTab %1").arg(tab); }
    bool IsCoachVisible() const override { return coachVisible; }
    void SetCoachSections(bool gs, bool dc, bool sam, bool res) override
    {
        steps << QStringLiteral("SetCoachSections %1 %2 %3 %4").arg(gs).arg(dc).arg(sam).arg(res);
    }
    void DrawCoach() override { steps << QStringLiteral("DrawCoach"); }
    bool CloseAllWindows(short windowType) override
    {
        steps << QStringLiteral("CloseAllWindows %1").arg(windowType);
        return true;
    }
    void ShowGSWizard() override { steps << QStringLiteral("ShowGSWizard"); }

    QStringList steps;
    bool coachVisible = true;

private:
    MainWindowPort::Override m_installed;
    GettingStartedWizardPort::Override m_wizardInstalled;
};

} // namespace routinetest
