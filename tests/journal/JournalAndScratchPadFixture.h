#pragma once
// Set-up of the tests that run one case in the journal and again in the
// scratch pad: the journal window's routine (JournalWindowFixture) and the
// scratch pad window beside it, each case on a new copy of the routine.

#include "JournalWindowFixture.h"

#include "journal/frmScratchPad.h"
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/cWindow.h"
#include "ui/StoreNotice.h"

#include <QApplication>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace journaltest {

// The journal or the scratch pad as a case types into it: its editor, the
// notice that stores what is typed, and the text stored for what the
// editor shows.
struct TypedWindow {
    QTextEdit* editor = nullptr;
    StoreNotice* notice = nullptr;
    std::function<QString()> stored;
};

class JournalAndScratchPad : public JournalWindowRoutine {
protected:
    void TearDown() override
    {
        pad.reset();
        JournalWindowRoutine::TearDown();
    }

    // A new copy of the routine, no window open on it.
    void fresh()
    {
        window.reset();
        pad.reset();
        QApplication::processEvents();
        cWindow::instance().reset();
        copyFresh();
        cRoutine::instance().FileName = file;
    }

    // The scratch pad holding one page, Home, its default, with `contents`.
    void homePage(const QString& contents)
    {
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Home', ?, -1)"), {contents});
    }

    // The scratch pad window made anew on what the file holds, and shown.
    frmScratchPad& openPad()
    {
        pad.reset();
        pad = std::make_unique<frmScratchPad>();
        pad->resize(1000, 700);
        pad->show();
        QApplication::processEvents();
        return *pad;
    }

    // What the file holds for the entry the journal shows, from `column`:
    // FContents for its rich text, Contents for its plain text.
    QString storedEntry(const char* column) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT %1 FROM Journal WHERE Id = ?").arg(QLatin1String(column)),
                        {window->pubJournal.Id})
            .toString();
    }
    // What the file holds for the page the scratch pad shows, in rich text.
    QString storedPage() const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad WHERE Id = ?"), {pad->pubScratchPad.Id})
            .toString();
    }

    std::unique_ptr<frmScratchPad> pad;
};

// The cursor at the end of the editor's text.
inline void ToEnd(QTextEdit& editor)
{
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
}

} // namespace journaltest
