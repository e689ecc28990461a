#pragma once
// Shared set-up of the opening, closing, login, statistics and checklist
// tests: a small routine made by the program's own creation code, rows put
// into it, a dump of its rows, a main window and a password prompt that
// record what they are asked.

#include "RoutineTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/PasswordPromptPort.h"
#include "routine/PasswordTries.h"
#include "routine/RoutineLock.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QStringList>
#include <deque>
#include <optional>

namespace lifecycle {

// A private copy of the built strings database, in force from now on.
inline void useStringsCopy(const TempFolder& tmp)
{
    ProgramState::current().StringsDBPath = CopyBuiltStrings(tmp.file(QStringLiteral("Vantrel2008.vtt")));
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
}

// Creates a routine at path through cRoutine::CreateNew and leaves no
// routine open, nor held. Its LogInfo holds the creation's login of today.
inline void makeRoutine(const QString& path, const QString& password = QString())
{
    cRoutine& r = cRoutine::instance();
    r.FileName.clear();
    r.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, password);
    r.FileName.clear();
    RoutineLock::Release();
}

inline void exec(const QString& path, const QString& sql, const QVariantList& params = {})
{
    db::Database d = db::Database::open(path);
    d.execute(sql, params);
}

inline int count(const QString& path, const QString& table)
{
    db::Database d = db::Database::open(path);
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(table))).toInt();
}

// Every row of every table, one line a row in Id order; LogInfo without its
// indicators, which each closing rewrites, and without the commit stamp.
inline QStringList dumpRows(const QString& path)
{
    QStringList lines;
    db::Database d = db::Database::open(path);
    for (const QString& table : d.tableNames()) {
        // The count of the file's commits moves with the closing's own
        // writes, as the login's indicators do.
        if (table == QLatin1String(db::kCommitStampTable))
            continue;
        const bool logInfo = table == QLatin1String("LogInfo");
        const QString sql = logInfo ? QStringLiteral("SELECT Id, LoginDate FROM LogInfo ORDER BY Id")
                                    : QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(table));
        for (db::Recordset rs = d.openRecordset(sql); !rs.isEOF(); rs.MoveNext()) {
            QStringList cells;
            for (const QString& f : rs.fieldNames())
                cells << (rs.isNull(f) ? QStringLiteral("<null>") : rs.text(f));
            lines << table + QLatin1Char('|') + cells.join(QLatin1Char('|'));
        }
    }
    return lines;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A goal row; answers its Id.
inline int addGoal(const QString& path, int parentId, short status, short datePreset, DayNumber aDate,
                   bool archived = false, short goalSupport = 0, short eventSupport = 0)
{
    return RoutineBuilder::AddGoal(path, {.title = QStringLiteral("g"), .parentId = parentId, .status = status,
                                          .due = aDate, .preset = datePreset, .archived = archived, .priority = 5,
                                          .goalSupport = goalSupport, .eventSupport = eventSupport});
}

// A task (style 3) or appointment (4); answers its Id.
inline int addEvent(const QString& path, short style, int parentId, short parentType, short status,
                    short datePreset, DayNumber aDate, bool archived = false, bool recurring = false)
{
    return RoutineBuilder::AddEvent(path, {.style = style, .text = QStringLiteral("e"), .parentId = parentId,
                                           .parentType = parentType, .due = aDate, .preset = datePreset,
                                           .status = status, .archived = archived, .recurring = recurring,
                                           .priority = 5});
}

inline void addOccurrence(const QString& path, int eventId, DayNumber aDate, short status, bool deleted = false)
{
    RoutineBuilder::AddOccurrence(
        path, {.eventId = eventId, .date = aDate, .status = status, .deleted = deleted, .priority = 5});
}

inline void addLogin(const QString& path, DayNumber day)
{
    exec(path, QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {day});
}

inline void addSession(const QString& path, int sessionId, DayNumber day)
{
    exec(path, QStringLiteral("INSERT INTO DRResults (SessionId, PerformDate) VALUES (?, ?)"), {sessionId, day});
}

// Answers the password prompt with typed texts; std::nullopt presses
// Cancel. Each wrong text is followed by OK on the "Password Incorrect"
// page, as a user goes on. Once the script is used up, Cancel.
class ScriptedPasswordPrompt : public PasswordPromptPort {
public:
    ScriptedPasswordPrompt() : m_previous(PasswordPromptPort::install(this)) {}
    ~ScriptedPasswordPrompt() override { PasswordPromptPort::install(m_previous); }

    void script(std::initializer_list<std::optional<QString>> typed) { m_typed.insert(m_typed.end(), typed); }

    bool Ask(const QString& theStored, const QString& theFileName) override
    {
        ++asked;
        askedFor = theFileName;
        PasswordTries tries(theStored);
        for (;;) {
            if (m_typed.empty() || !m_typed.front()) {
                if (!m_typed.empty())
                    m_typed.pop_front();
                tries.CancelClicked();
                return tries.pubIsPasswordGood;
            }
            const QString text = *m_typed.front();
            m_typed.pop_front();
            if (tries.OkClicked(text) || tries.OkClicked(text))
                return tries.pubIsPasswordGood;
        }
    }

    int asked = 0;
    QString askedFor;  // the file the last prompt named

private:
    std::deque<std::optional<QString>> m_typed;
    PasswordPromptPort* m_previous;
};

// The creation's recording window with the opening's and closing's own
// steps recorded too.
class Window : public routinetest::RecordingWindow {
public:
    void ShowStatusBar(const QString& name, const QString& loginDays) override
    {
        steps << QStringLiteral("ShowStatusBar %1|%2").arg(name, loginDays);
    }
    void ShowCalendar() override { steps << QStringLiteral("ShowCalendar"); }
    void ShowReports() override { steps << QStringLiteral("ShowReports"); }
    void ShowJournal() override { steps << QStringLiteral("ShowJournal"); }
    void ShowListView() override { steps << QStringLiteral("ShowListView"); }
    void ShowScratchPad() override { steps << QStringLiteral("ShowScratchPad"); }
};

} // namespace lifecycle
