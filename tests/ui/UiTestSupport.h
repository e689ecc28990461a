#pragma once
// Set-up shared by the dialog tests: the built strings database (with the
// per-user copy kept in the test's folder), and a modal runner that drives
// a dialog with a test's steps instead of blocking.

#include "services/cTranslator.h"
#include "services/Goal.h"
#include "ui/DialogSupport.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/TempFolder.h"
#include "ui/ModalDialogPort.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace uitest {

// A picture of the widget for a person to look at, saved under the name in
// the folder once pending drawing has run; says on the output what it saved.
inline bool SaveShot(QWidget& widget, const QDir& folder, const QString& name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString shot = folder.filePath(name);
    const bool saved = widget.grab().save(shot);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(shot));
    return saved;
}

inline void useBuiltStrings(const TempFolder& tmp)
{
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("user-strings.vtt")));
}

inline QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromUtf8(key));
}

// A caption as the user reads it: its access key's '&' taken out.
inline QString shown(QString caption)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&')
            caption.remove(i, 1);  // "&&" keeps one '&', which the loop passes
    }
    return caption;
}

// Runs each dialog shown modally through the next step of a script; a
// dialog without a step is rejected. Records the titles of the dialogs.
class ScriptedModal {
public:
    using Step = std::function<void(QDialog&)>;
    ScriptedModal()
        : m_installed(m_runner)
    {
    }

    void then(Step step) { m_steps.push_back(std::move(step)); }
    std::vector<QString> shown;

private:
    struct Runner : ModalDialogPort {
        explicit Runner(ScriptedModal& script)
            : script(script)
        {
        }
        int Run(QDialog& dialog) override { return script.run(dialog); }
        ScriptedModal& script;
    };

    int run(QDialog& dialog)
    {
        shown.push_back(dialog.windowTitle());
        dialog.show();
        if (m_next < m_steps.size())
            m_steps[m_next++](dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    Runner m_runner{*this};
    ModalDialogPort::Override m_installed;
};

} // namespace uitest
