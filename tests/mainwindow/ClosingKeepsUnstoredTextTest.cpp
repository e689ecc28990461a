// Every command of the main window that closes or replaces the child
// windows (each View command, each side-bar button, each entry of the
// coach's checklist, Close Routine, opening another routine, the exit),
// run while the journal or the scratch pad holds text typed while the
// routine could not be written (its small disk full, the routine and its
// folder read-only, the routine held by another program): one message says
// why, the window stays with every key typed, the command goes no further
// (its window does not open, the routine stays open, the program runs),
// no window closes (the calendar, list view and reports windows open
// before it, which the command asked first, stay open), and once the
// routine can be written the same command stores the text, exactly once,
// and goes on.

#include "journal/frmJournal.h"
#include "journal/frmScratchPad.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/CoachPane.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/CloseStepObserver.h"
#include "routine/cRoutine.h"
#include "routine/frmRtnManager.h"
#include "services/CoachWindows.h"
#include "services/MainWindowParts.h"
#include "services/cWindow.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/PinnedToday.h"
#include "ui/StoreNotice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

const DayNumber kWednesday = Days::Make(2026, 12, 16);

enum class Failure { DiskFull, ReadOnly, HeldByAnother };

// How a command is given, and the window it brings up (none for the
// commands that close the routine or the program).
struct Command {
    const char* name;
    std::function<void(mdiMain&)> run;
    const char* opens;
};

// While it lives, the routine cannot be written in the way asked.
class UnwritableRoutine {
public:
    UnwritableRoutine(Failure failure, SmallDisk& disk, const QString& routine)
        : m_filler(QFileInfo(routine).absolutePath() + QStringLiteral("/.filler"))
    {
        switch (failure) {
        case Failure::DiskFull: disk.fill(m_filler); break;
        case Failure::ReadOnly: m_readOnly.emplace(routine); break;
        case Failure::HeldByAnother: m_held.emplace(routine); break;
        }
    }
    ~UnwritableRoutine() { QFile::remove(m_filler); }
    bool ready() const { return !m_held || m_held->ready(); }

private:
    QString m_filler;
    std::optional<ReadOnlyRoutine> m_readOnly;
    std::optional<HeldByOtherProcess> m_held;
};

class ClosingKeepsUnstoredText : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        disk = std::make_unique<SmallDisk>(tmp.file(QStringLiteral("small")), "size=8m");
        if (!disk->mounted)
            GTEST_SKIP() << "no privilege to mount a small file system";
        routine = tmp.file(QStringLiteral("small/Plan.vtr"));
        other = tmp.file(QStringLiteral("Other.vtr"));
        cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), other, QString());
        cRoutine::instance().CloseRoutine();
        ASSERT_FALSE(cRoutine::instance().IsOpen());
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        disk.reset();
    }

    // The small disk holding nothing but a fresh copy of the routine.
    void layOutRoutine()
    {
        QDir folder(QFileInfo(routine).absolutePath());
        for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.isDir())
                QDir(entry.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(entry.absoluteFilePath());
        }
        ASSERT_TRUE(QFile::copy(plan, routine));
    }

    QStringList journalTexts() const
    {
        QStringList texts;
        db::Database d = db::Database::open(routine);
        db::Query q(d, QStringLiteral("SELECT Contents FROM Journal ORDER BY Id"));
        while (q.next())
            texts << q.text(0);
        return texts;
    }
    // Each scratch pad page as "id|title|plain text", in Id order.
    QStringList pages() const
    {
        QStringList found;
        db::Database d = db::Database::open(routine);
        db::Query q(d, QStringLiteral("SELECT Id, Title, Contents FROM ScratchPad ORDER BY Id"));
        while (q.next()) {
            QTextDocument page;
            page.setHtml(q.text(2));
            found << QStringLiteral("%1|%2|%3").arg(q.toInt(0)).arg(q.text(1), page.toPlainText());
        }
        return found;
    }

    std::unique_ptr<SmallDisk> disk;
    QString routine;
    QString other;
};

QAction* menu(mdiMain& window, const char* name)
{
    return window.Shell().Action(QString::fromLatin1(name));
}

void clickChecklist(mdiMain& window, int entry)
{
    QAbstractButton* button = window.Panel().Coach().btnCoachDC[size_t(entry)];
    ASSERT_TRUE(button->isEnabled()) << entry;
    button->click();
}

// Fills the small disk when the closing reaches its child windows, after
// they agreed to close at its start, the change given made first.
class FillAtChildWindows : public CloseStepObserver {
public:
    FillAtChildWindows(SmallDisk& disk, QString filler, std::function<void()> change)
        : m_disk(disk)
        , m_filler(std::move(filler))
        , m_change(std::move(change))
    {
    }
    void StepReached(CloseStep step) override
    {
        if (step != CloseStep::ChildWindows)
            return;
        m_change();
        m_disk.fill(m_filler);
    }

private:
    SmallDisk& m_disk;
    QString m_filler;
    std::function<void()> m_change;
};

} // namespace

TEST_F(ClosingKeepsUnstoredText, ADiskThatFillsWhileTheRoutineClosesKeepsTheRoutineOpenUnderTheJournal)
{
    PinnedToday today(kWednesday);
    layOutRoutine();
    mdiMain window;
    ASSERT_EQ(window.Load(routine), mdiMain::StartOutcome::Started);
    menu(window, "mnuViewJournal")->trigger();
    QPointer<frmJournal> journal = window.findChild<frmJournal*>();
    ASSERT_TRUE(journal);
    QTest::keyClicks(journal->rtfJournal, QStringLiteral("Ran 5 km."));
    messages.clear();
    const QString filler = QFileInfo(routine).absolutePath() + QStringLiteral("/.filler");
    // The journal agreed with everything it held stored; a change made
    // after (by a command, no key to store it) meets the full disk.
    const QString text = QStringLiteral("Ran 5 km. Again");
    {
        FillAtChildWindows filling(*disk, filler, [&] {
            QTextCursor end(journal->rtfJournal->document());
            end.movePosition(QTextCursor::End);
            end.insertText(QStringLiteral(" Again"));
        });
        CloseStepObserver::Override observing(filling);
        menu(window, "mnuFileClose")->trigger();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Not Saved"));
    EXPECT_EQ(cRoutine::instance().FileName, routine);
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_EQ(journal->rtfJournal->toPlainText(), text);

    QFile::remove(filler);
    messages.clear();
    menu(window, "mnuFileClose")->trigger();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(cRoutine::instance().IsOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(journal);
    EXPECT_EQ(journalTexts(), QStringList{text});
}

TEST_F(ClosingKeepsUnstoredText, EveryCommandThatClosesTheWindowsWaitsForTextTheJournalOrTheScratchPadCannotStore)
{
    PinnedToday today(kWednesday);
    using namespace ChildWindowKeys;
    const auto trigger = [](const char* action) { return [action](mdiMain& w) { menu(w, action)->trigger(); }; };
    const auto toolbar = [](int position) { return [position](mdiMain& w) { w.Shell().ToolbarButton(position)->trigger(); }; };
    const auto checklist = [](int entry) { return [entry](mdiMain& w) { clickChecklist(w, entry); }; };
    const Command commands[] = {
        {"View > Calendar", trigger("mnuViewCalendar"), Calendar},
        {"View > Reports", trigger("mnuViewReports"), Report},
        {"View > Journal", trigger("mnuViewJournal"), Journal},
        {"View > List View", trigger("mnuViewListView"), ListView},
        {"View > Scratch Pad", trigger("mnuViewScratchPad"), ScratchPad},
        {"side bar: calendar", toolbar(17), Calendar},
        {"side bar: reports", toolbar(18), Report},
        {"side bar: journal", toolbar(19), Journal},
        {"side bar: scratch pad", toolbar(20), ScratchPad},
        // The daily-review sessions run in the reports window.
        {"checklist: morning session", checklist(0), Report},
        {"checklist: past-due items", checklist(1), ListView},
        {"checklist: support wizard", checklist(2), nullptr},
        {"checklist: today's events", checklist(3), Calendar},
        {"checklist: journal entry", checklist(4), Journal},
        {"checklist: evening session", checklist(5), Report},
        {"File > Close Routine", trigger("mnuFileClose"), nullptr},
        {"opening another routine",
         [this](mdiMain& w) {
             frmRtnManager* manager = w.findChild<frmRtnManager*>();
             if (!manager) {
                 menu(w, "mnuFileOpen")->trigger();
                 manager = w.findChild<frmRtnManager*>();
             }
             ASSERT_NE(manager, nullptr);
             manager->pubRoutineItemKey = other;
             manager->OnRtnOpen();
         },
         nullptr},
        {"File > Exit", trigger("mnuFileExit"), nullptr},
    };
    const struct {
        const char* name;
        Failure failure;
    } failures[] = {
        {"the disk full", Failure::DiskFull},
        {"the routine read-only", Failure::ReadOnly},
        {"the routine held by another program", Failure::HeldByAnother},
    };
    const QString before = QStringLiteral("Ran 5 km.");
    const QString typed = QStringLiteral(" Again");
    // The child windows open, each by its key and registration.
    const auto openWindows = [] {
        std::map<std::string, qint32> open;
        for (const char* key : {Calendar, Report, Journal, ListView, ScratchPad}) {
            if (const qint32 id = cWindow::instance().IsWindowOpen(QString::fromLatin1(key)); id >= 0)
                open[key] = id;
        }
        return open;
    };

    // One case; a fatal failure ends the case, not the table.
    const auto run = [&](bool journal, Failure failure, const Command& c) {
        layOutRoutine();
        const QStringList pagesBefore = pages();
        mdiMain window;
        ASSERT_EQ(window.Load(routine), mdiMain::StartOutcome::Started);
        ASSERT_EQ(cRoutine::instance().FileName, routine);
        int wizards = 0;
        CoachWindows& coach = CoachWindows::current();
        coach.SupportWizard = [&wizards, real = coach.SupportWizard] {
            ++wizards;
            real();
        };
        window.Panel().ChoosePane(2);
        window.SetCoachSections(true, true, false, false);
        window.DrawCoach();

        // Other windows open before it, so the closings ask them first:
        // a refusal of the window after them leaves every one open. Each
        // opens beside the others, as the routine's start-up window does,
        // the window holding the text last, the first words typed in it
        // stored.
        const MainWindowParts& parts = MainWindowParts::current();
        for (const char* other : {Calendar, ListView, Report, journal ? Journal : ScratchPad}) {
            const auto opener = parts.ChildWindows.find(QString::fromLatin1(other));
            ASSERT_TRUE(opener != parts.ChildWindows.end() && opener->second) << other;
            opener->second(std::nullopt);
            ASSERT_GE(cWindow::instance().IsWindowOpen(QString::fromLatin1(other)), 0) << other;
        }
        QPointer<QWidget> child;
        qint32 pageId = -1;
        QTextEdit* editor = nullptr;
        StoreNotice* notice = nullptr;
        if (journal) {
            auto* w = window.findChild<frmJournal*>();
            ASSERT_NE(w, nullptr);
            child = w;
            editor = w->rtfJournal;
            notice = w->lblNotSaved;
        } else {
            auto* w = window.findChild<frmScratchPad*>();
            ASSERT_NE(w, nullptr);
            ASSERT_GE(w->pubScratchPad.Id, 0);
            pageId = w->pubScratchPad.Id;
            child = w;
            editor = w->rtfScratchPad;
            notice = w->lblNotSaved;
            editor->clear();
        }
        const QString key = QString::fromLatin1(journal ? Journal : ScratchPad);
        const qint32 childId = cWindow::instance().IsWindowOpen(key);
        // The View command or side-bar button of the window in front
        // brings it up again and closes nothing.
        const bool itself = c.opens && QLatin1String(c.opens) == key
                            && !QLatin1String(c.name).startsWith(QLatin1String("checklist"));
        ASSERT_GE(childId, 0);
        editor->setFocus();
        QTest::keyClicks(editor, before);
        ASSERT_FALSE(notice->Holding());
        messages.clear();

        {
            UnwritableRoutine unwritable(failure, *disk, routine);
            ASSERT_TRUE(unwritable.ready());
            QTest::keyClicks(editor, typed);
            EXPECT_TRUE(notice->Holding());
            EXPECT_EQ(messages.count(), 0);

            const std::map<std::string, qint32> openBefore = openWindows();
            ASSERT_EQ(openBefore.size(), 4u);
            c.run(window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The command was refused, told once, unless it only
            // brings the window in front again (nothing closes).
            if (itself) {
                EXPECT_EQ(messages.count(), 0);
            } else {
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().title, QStringLiteral("Not Saved")) << messages.last().prompt.toStdString();
                EXPECT_TRUE(messages.last().prompt.startsWith(journal ? QLatin1String("The journal entry for")
                                                                      : QLatin1String("The scratch pad page")))
                    << messages.last().prompt.toStdString();
            }
            ASSERT_TRUE(child);
            EXPECT_TRUE(child->isVisible());
            EXPECT_EQ(editor->toPlainText(), before + typed);
            EXPECT_EQ(cWindow::instance().IsWindowOpen(key), childId);
            EXPECT_EQ(cRoutine::instance().FileName, routine);
            EXPECT_TRUE(window.isVisible());
            // All or nothing: the windows asked before the one that
            // refused are all still open, and the command's window did
            // not open in place of any.
            EXPECT_EQ(openWindows(), openBefore);
            EXPECT_EQ(wizards, 0);
        }

        // The routine can be written again: the same command stores
        // the text and goes on.
        messages.clear();
        c.run(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        if (c.opens) {
            EXPECT_GE(cWindow::instance().IsWindowOpen(QString::fromLatin1(c.opens)), 0);
            EXPECT_EQ(bool(child), itself);
        } else {
            EXPECT_FALSE(child);
        }
        if (QLatin1String(c.name) == QLatin1String("checklist: support wizard"))
            EXPECT_EQ(wizards, 1);
        if (cRoutine::instance().IsOpen())
            menu(window, "mnuFileClose")->trigger();
        ASSERT_FALSE(cRoutine::instance().IsOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(child);

        if (journal) {
            EXPECT_EQ(journalTexts(), QStringList{before + typed});
            EXPECT_EQ(pages(), pagesBefore);
        } else {
            EXPECT_EQ(journalTexts(), QStringList());
            QStringList expected = pagesBefore;
            for (QString& page : expected) {
                if (page.section(QLatin1Char('|'), 0, 0).toInt() == pageId)
                    page = page.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') + before + typed;
            }
            EXPECT_EQ(pages(), expected);
        }
    };
    for (const bool journal : {true, false}) {
        for (const auto& f : failures) {
            for (const Command& c : commands) {
                SCOPED_TRACE(std::string(journal ? "the journal, " : "the scratch pad, ") + f.name + ", " + c.name);
                run(journal, f.failure, c);
                if (cRoutine::instance().IsOpen())
                    cRoutine::instance().CloseRoutine();
            }
        }
    }
}

// What the journal or the scratch pad shows is already in the routine (it
// was loaded so and nothing typed since, or typed and stored before the
// routine could no longer be written): the commands that close the window
// close it at once, with no message of its own, and the window does not
// write to the routine.
TEST_F(ClosingKeepsUnstoredText, TextAlreadyStoredLetsEveryCloseGoAheadWithoutWritingWhileTheRoutineCannotBeWritten)
{
    PinnedToday today(kWednesday);
    using namespace ChildWindowKeys;
    const auto trigger = [](const char* action) { return [action](mdiMain& w) { menu(w, action)->trigger(); }; };
    const Command commands[] = {
        {"View > Calendar", trigger("mnuViewCalendar"), Calendar},
        {"side bar: reports", [](mdiMain& w) { w.Shell().ToolbarButton(18)->trigger(); }, Report},
        {"checklist: today's events", [](mdiMain& w) { clickChecklist(w, 3); }, Calendar},
        {"File > Close Routine", trigger("mnuFileClose"), nullptr},
        {"File > Exit", trigger("mnuFileExit"), nullptr},
    };
    const struct {
        const char* name;
        Failure failure;
    } failures[] = {
        {"the disk full", Failure::DiskFull},
        {"the routine read-only", Failure::ReadOnly},
        {"the routine held by another program", Failure::HeldByAnother},
    };
    const QString typed = QStringLiteral("Ran 5 km.");
    const auto bytes = [this] {
        QFile file(routine);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // One case; a fatal failure ends the case, not the table.
    const auto run = [&](bool journal, bool reloaded, Failure failure, const Command& c) {
        layOutRoutine();
        mdiMain window;
        ASSERT_EQ(window.Load(routine), mdiMain::StartOutcome::Started);
        const char* view = journal ? "mnuViewJournal" : "mnuViewScratchPad";
        const auto editorOf = [journal](mdiMain& w) -> QTextEdit* {
            if (journal) {
                auto* j = w.findChild<frmJournal*>();
                return j ? j->rtfJournal : nullptr;
            }
            auto* s = w.findChild<frmScratchPad*>();
            return s ? s->rtfScratchPad : nullptr;
        };
        menu(window, view)->trigger();
        QTextEdit* editor = editorOf(window);
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        QTest::keyClicks(editor, typed);
        const QString shown = editor->toPlainText();
        ASSERT_TRUE(shown.contains(typed));
        if (reloaded) {
            // The routine closed and opened again: the window shows what
            // its file holds, and nothing is typed.
            menu(window, "mnuFileClose")->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(cRoutine::instance().IsOpen());
            ASSERT_EQ(window.Load(routine), mdiMain::StartOutcome::Started);
            menu(window, view)->trigger();
            editor = editorOf(window);
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor->toPlainText(), shown);
        }
        QPointer<QWidget> child = journal ? static_cast<QWidget*>(window.findChild<frmJournal*>())
                                          : window.findChild<frmScratchPad*>();
        ASSERT_TRUE(child);
        window.Panel().ChoosePane(2);
        window.SetCoachSections(true, true, false, false);
        window.DrawCoach();
        messages.clear();

        UnwritableRoutine unwritable(failure, *disk, routine);
        ASSERT_TRUE(unwritable.ready());
        const QByteArray stored = bytes();
        ASSERT_FALSE(stored.isEmpty());
        c.run(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The routine's own closing and the window brought up say what
        // they cannot do; the journal and the scratch pad say nothing.
        for (const auto& m : messages.messages) {
            EXPECT_NE(m.title, QStringLiteral("Not Saved")) << m.prompt.toStdString();
            EXPECT_FALSE(m.prompt.startsWith(QLatin1String("The journal entry for"))
                         || m.prompt.startsWith(QLatin1String("The scratch pad page")))
                << m.prompt.toStdString();
        }
        EXPECT_TRUE(bytes() == stored);
        // A routine another program holds is not closed at all, and its
        // windows stay with it.
        if (!c.opens && failure == Failure::HeldByAnother)
            return;
        EXPECT_FALSE(child);
        if (c.opens)
            EXPECT_GE(cWindow::instance().IsWindowOpen(QString::fromLatin1(c.opens)), 0);
        else
            EXPECT_FALSE(cRoutine::instance().IsOpen());
    };
    for (const bool journal : {true, false}) {
        for (const bool reloaded : {true, false}) {
            for (const auto& f : failures) {
                for (const Command& c : commands) {
                    SCOPED_TRACE(std::string(journal ? "the journal, " : "the scratch pad, ")
                                 + (reloaded ? "loaded, nothing typed, " : "typed and stored, ") + f.name + ", "
                                 + c.name);
                    run(journal, reloaded, f.failure, c);
                    if (cRoutine::instance().IsOpen())
                        cRoutine::instance().CloseRoutine();
                }
            }
        }
    }
}
