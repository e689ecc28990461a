#pragma once
// The daily-review manager for tests that reach it through ShowManager: it
// records the session it was shown for, may switch the object to another
// session as the user would (loading it), and answers confirmed or
// cancelled from its script. Installed for its lifetime.

#include "review/DRManagerPort.h"
#include "review/cDRManager.h"

#include <optional>
#include <vector>

class ScriptedDRManager : public DRManagerPort {
public:
    ScriptedDRManager()
        : m_installed(*this)
    {
    }

    bool Show(cDRManager& session) override
    {
        shownFor.push_back(session.Id);
        if (switchTo) {
            session.Id = *switchTo;
            session.LoadSession();
        }
        return cancel;
    }

    bool cancel = false;
    std::optional<qint32> switchTo;
    std::vector<qint32> shownFor;

private:
    DRManagerPort::Override m_installed;
};
