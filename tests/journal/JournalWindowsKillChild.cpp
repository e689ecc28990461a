// The child process of the journal windows' kill test: one store the
// journal or the scratch pad window makes as the user works, counted (and
// killed) by the kill-point library between Arm and Disarm. The windows run
// headless on the routine, today pinned to the day given.
//   format <routine> <day>                the journal's Bold button on the
//                                         entry's second word
//   spell <routine> <day> <aff> <dic>     the journal's spell check taking
//                                         the first suggestion offered
//   typed <routine> <day>                 the scratch pad's store at a key
//                                         released after typing
//   deletepage <routine> <day> <title>    the scratch pad's Delete on the
//                                         page of that title
//   convert <routine> <day>               the scratch pad's Goal button on
//                                         the page's first line, the goal
//                                         editor confirming
//   convertevent <routine> <day> <kind>   the scratch pad's Task (kind
//                                         "task") or Appointment button on
//                                         the page's first line, the real
//                                         editor's OK pressed on a full
//                                         disk, then, with space back,
//                                         again; says the editor's state,
//                                         the boxes, and the events and the
//                                         stored pages with the line's text
//                                         after each OK, then the page's
//                                         text and the notice
//   sentence <routine> <day> <text>       the text typed key by key at the
//                                         end of the scratch pad's page (run
//                                         on a full disk), then, unarmed,
//                                         one key more; says how many boxes
//                                         and notices showed while armed, the
//                                         notice's text, and whether it
//                                         still shows after the last key
//   entrysentence <routine> <day> <text>  the same typed into the journal's
//                                         entry on the journal date
//   keys <routine> <day>                  the journal's store at a key
//                                         released after typing an entry,
//                                         one more word typed and a key,
//                                         and a close of the window; then,
//                                         with the disk back, the next key,
//                                         more words typed and a key, and
//                                         the window closed; says "notice"
//                                         for each of the first two keys
//                                         whose store was told over the
//                                         entry ("notice perhaps" when it
//                                         may be in the file), and
//                                         "refused" when the first close was
// Says "done" and exits 0 when the action ran; 2 otherwise. The keys
// action then says "message<TAB>title" for each message shown.
#include "editors/frmEvent.h"
#include "items/GoalEditorPort.h"
#include "items/cGoal.h"
#include "journal/frmJournal.h"
#include "journal/frmScratchPad.h"
#include "platform/SpellChecker.h"
#include "platform/SpellPort.h"
#include "routine/cRoutine.h"
#include "services/UnsureAction.h"
#include "services/UserAction.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"
#include "ui/QtModalDialogPort.h"
#include "ui/StoreNotice.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {

// Takes the first suggestion for every word asked about.
class FirstSuggestion : public SpellPort {
public:
    SpellAnswer ask(const QString&, const QStringList& suggestions) override
    {
        if (suggestions.isEmpty())
            return {SpellAnswer::Ignore, {}};
        return {SpellAnswer::Replace, suggestions.first()};
    }
};

// The goal editor's OK: the goal handed over is stored as it is, as one
// user action, as the editor stores it.
class ConfirmingGoalEditor : public GoalEditorPort {
public:
    void Show(cGoal& goal, EditorMode) override
    {
        UserAction action(ticket, goal.FileName, QStringLiteral("The goal"));
        action.Run([&] { goal.AddToDatabase(); });
        goal.WasCancelled = !action.Finish();
    }
    UnsureAction ticket;
};

void selectSecondWord(QTextEdit& editor)
{
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::NextWord);
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

void releaseKey(QWidget& editor)
{
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    QApplication::sendEvent(&editor, &released);
}

// Types the text key by key at the end of the editor while armed, then,
// unarmed, releases one key more; says how many boxes and notices showed
// while armed, the notice's text, and whether it still shows at the end.
void typeSentence(QTextEdit& editor, const StoreNotice& notice, const QString& text)
{
    ScriptedMessagePort boxes;
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    const auto key = [&](QEvent::Type type, QChar c) {
        QKeyEvent event(type, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&editor, &event);
    };
    int notices = 0;
    KillPoint::Arm();
    for (const QChar c : text) {
        const bool shown = !notice.isHidden();
        key(QEvent::KeyPress, c);
        key(QEvent::KeyRelease, c);
        if (!shown && !notice.isHidden())
            ++notices;
    }
    KillPoint::Disarm();
    std::printf("boxes %d\nnotices %d\nnotice %s\n", boxes.count(), notices, qPrintable(notice.text()));
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&editor, &released);
    std::printf("after %s\n", notice.isHidden() ? "hidden" : "shown");
}

// The rows of the query with the text, read through an opening of its own
// (-1 when it cannot be read).
int rowsWith(const QString& file, const QString& sql, const QString& text)
{
    try {
        db::Database d = db::Database::holdForReading(file);
        return d.scalar(sql, {text}).toInt();
    } catch (...) {
        return -1;
    }
}

int eventsNamed(const QString& file, const QString& text)
{
    return rowsWith(file, QStringLiteral("SELECT COUNT(*) FROM Events WHERE Event = ?"), text);
}

int pagesHolding(const QString& file, const QString& text)
{
    return rowsWith(file, QStringLiteral("SELECT COUNT(*) FROM ScratchPad WHERE Contents LIKE ?"),
                    QLatin1Char('%') + text + QLatin1Char('%'));
}

void selectFirstLine(QTextEdit& editor)
{
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString& action = args.at(1);
    PinnedToday today(args.at(3).toInt());
    cRoutine::instance().FileName = args.at(2);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    bool ran = false;
    if (action == QLatin1String("format") || action == QLatin1String("spell")) {
        frmJournal journal;
        journal.resize(1000, 700);
        journal.show();
        journal.Load();
        QApplication::processEvents();
        if (action == QLatin1String("format")) {
            selectSecondWord(*journal.rtfJournal);
            KillPoint::Arm();
            journal.btnBold->click();
            KillPoint::Disarm();
        } else if (args.size() >= 6) {
            const SpellChecker checker(args.at(4), args.at(5));
            FirstSuggestion answers;
            SpellPort::Override answersInstalled{answers};
            KillPoint::Arm();
            journal.CheckSpelling(checker);
            KillPoint::Disarm();
        }
        ran = !journal.rtfJournal->toPlainText().isEmpty();
    } else if (action == QLatin1String("keys")) {
        ScriptedMessagePort told;
        {
            frmJournal journal;
            journal.resize(1000, 700);
            journal.show();
            journal.Load();
            QApplication::processEvents();
            const auto typeAndKey = [&](const char* text) {
                journal.rtfJournal->setPlainText(QString::fromLatin1(text));
                releaseKey(*journal.rtfJournal);
                if (journal.lblNotSaved->Holding())
                    std::fputs(journal.lblNotSaved->text().contains(QLatin1String("may or may not")) ? "notice perhaps\n"
                                                                                                      : "notice\n",
                               stdout);
            };
            KillPoint::Arm();
            typeAndKey("Ran 10 km");
            typeAndKey("Ran 10 km today");
            const bool closed = journal.close();
            KillPoint::Disarm();
            if (!closed)
                std::fputs("refused\n", stdout);
            releaseKey(*journal.rtfJournal);
            journal.rtfJournal->setPlainText(QStringLiteral("Ran 10 km today, 50 min"));
            releaseKey(*journal.rtfJournal);
            journal.close();
            QApplication::processEvents();
        }
        std::fputs("done\n", stdout);
        for (const RecordedMessage& m : told.messages)
            std::fputs(qPrintable(QStringLiteral("message\t%1\n").arg(m.title)), stdout);
        return 0;
    } else if (action == QLatin1String("typed")) {
        frmScratchPad pad;
        QTextCursor end(pad.rtfScratchPad->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\nwater the plants"));
        QKeyEvent released(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
        KillPoint::Arm();
        QApplication::sendEvent(pad.rtfScratchPad, &released);
        KillPoint::Disarm();
        ran = true;
    } else if (action == QLatin1String("deletepage") && args.size() >= 5) {
        frmScratchPad pad;
        // The page shown as the user's choice shows it, without the store
        // of the page left, so the file holds only what the delete writes.
        const int row = pad.cboScratchPadTopics->findText(args.at(4));
        if (row < 0)
            return 2;
        pad.pubScratchPad.SetDefaults();
        pad.pubScratchPad.Id = pad.cboScratchPadTopics->itemData(row).toInt();
        pad.pubScratchPad.LoadFromId();
        pad.LoadScratchPadEntry();
        KillPoint::Arm();
        pad.btnDelete->click();
        KillPoint::Disarm();
        ran = pad.cboScratchPadTopics->findText(args.at(4)) < 0;
    } else if (action == QLatin1String("sentence") && args.size() >= 5) {
        frmScratchPad pad;
        typeSentence(*pad.rtfScratchPad, *pad.lblNotSaved, args.at(4));
        ran = true;
    } else if (action == QLatin1String("entrysentence") && args.size() >= 5) {
        frmJournal journal;
        journal.resize(1000, 700);
        journal.show();
        journal.Load();
        QApplication::processEvents();
        typeSentence(*journal.rtfJournal, *journal.lblNotSaved, args.at(4));
        ran = true;
    } else if (action == QLatin1String("convertevent") && args.size() >= 5) {
        ScriptedMessagePort boxes;
        QtModalDialogPort modal;
        ModalDialogPort::Override modalInstalled{modal};
        InstallEventEditor();
        frmScratchPad pad;
        selectFirstLine(*pad.rtfScratchPad);
        const QString line = pad.rtfScratchPad->textCursor().selectedText();
        const QString file = args.at(2);
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<frmEvent*>(QApplication::activeModalWidget());
            if (!editor) {
                std::puts("no editor");
                return;
            }
            const auto ok = [&](bool armed) {
                if (armed)
                    KillPoint::Arm();
                editor->btnOK->click();
                if (armed)
                    KillPoint::Disarm();
                std::printf("ok %s boxes %d events %d pages %d\n", editor->isVisible() ? "open" : "closed",
                            boxes.count(), eventsNamed(file, line), pagesHolding(file, line));
            };
            ok(true);
            for (const RecordedMessage& m : boxes.messages)
                std::printf("box %s\t%s\n", qPrintable(m.title), qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char('|'))));
            ok(false);
        });
        (args.at(4) == QLatin1String("task") ? pad.btnTask : pad.btnAppointment)->click();
        std::printf("page %s\nnotice %s\n", qPrintable(pad.rtfScratchPad->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('|'))),
                    pad.lblNotSaved->Holding() ? "shown" : "hidden");
        ran = true;
    } else if (action == QLatin1String("convert")) {
        ConfirmingGoalEditor editor;
        GoalEditorPort::Override editorInstalled{editor};
        frmScratchPad pad;
        selectFirstLine(*pad.rtfScratchPad);
        KillPoint::Arm();
        pad.btnGoal->click();
        KillPoint::Disarm();
        ran = true;
    }
    if (!ran)
        return 2;
    std::fputs("done\n", stdout);
    return 0;
}
