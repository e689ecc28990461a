#pragma once
// Set-up of the journal window's tests: the journal routine (JournalFixture)
// open as the program's routine for a user named James, a fresh window
// registry, a scripted topic dialog, and the window made, loaded and shown
// headless on the journal date.

#include "JournalFixture.h"

#include "ui/MonthCalendar.h"
#include "journal/JournalTopicEditorPort.h"
#include "journal/JournalWindowRules.h"
#include "journal/NamingDialogRules.h"
#include "journal/cJournalTopic.h"
#include "journal/frmJournal.h"
#include "routine/cRoutine.h"
#include "schema/RoutinePreferences.h"
#include "services/cWindow.h"

#include <QApplication>
#include <QTextEdit>

#include <deque>
#include <memory>
#include <optional>

namespace journaltest {

// The topic dialog answering with the names scripted, in turn; a name of
// std::nullopt cancels. Each confirmation stores as the dialog's OK does.
class ScriptedTopicDialog : public JournalTopicEditorPort {
public:
    void Show(cJournalTopic& topic, EditorMode mode) override
    {
        ++shown;
        topic.WasCancelled = true;
        if (names.empty())
            return;
        const std::optional<QString> name = names.front();
        names.pop_front();
        if (name)
            NamingDialogRules::ConfirmTopic(topic, mode, *name);
    }
    std::deque<std::optional<QString>> names;
    int shown = 0;
};

class JournalWindowRoutine : public JournalRoutine {
public:
    void SetUp() override
    {
        JournalRoutine::SetUp();
        m_preferences = cRoutine::instance();
        cRoutine::instance().FileName = file;
        cRoutine::instance().First = QStringLiteral("James");
        cWindow::instance().reset();
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        cWindow::instance().reset();
        cRoutine::instance().FileName.clear();
        static_cast<RoutinePreferences&>(cRoutine::instance()) = m_preferences;
        JournalRoutine::TearDown();
    }

    qint32 addTopic(const QString& name, int parentType = 10)
    {
        exec(QStringLiteral("INSERT INTO JournalTopics (Topic, ParentId, ParentType) VALUES (?, 0, ?)"),
             {name, parentType});
        return lastId(QStringLiteral("JournalTopics"));
    }
    qint32 addEntry(DayNumber date, qint32 topic, const QString& text)
    {
        exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, ?)"),
             {date, QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()), text, topic});
        return lastId(QStringLiteral("Journal"));
    }
    qint32 lastId(const QString& table)
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT MAX(Id) FROM %1").arg(table)).toInt();
    }
    // The Journal rows as "date|topic|plain text" in Id order.
    QStringList entries()
    {
        QStringList found;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT EntryDate, JournalTopicId, Contents FROM Journal ORDER BY Id"));
        while (q.next())
            found << QStringLiteral("%1|%2|%3").arg(q.toInt(0)).arg(q.toInt(1)).arg(q.text(2));
        return found;
    }
    static QString entry(DayNumber date, qint32 topic, const QString& text)
    {
        return QStringLiteral("%1|%2|%3").arg(date).arg(topic).arg(text);
    }

    // The window loaded and shown on the journal date.
    frmJournal& open()
    {
        window = std::make_unique<frmJournal>();
        window->resize(1000, 700);
        window->show();
        window->Load();
        QApplication::processEvents();
        return *window;
    }
    // What the user typed, as the editor holds it.
    void type(const QString& text) { window->rtfJournal->setPlainText(text); }
    QString shown() const { return window->rtfJournal->toPlainText(); }
    // The days of the shown month coloured as having entries.
    QList<int> colouredDays() const
    {
        QList<int> days;
        const MonthCalendar& calendar = *window->ctCurDate;
        for (int day = 1; day <= 31; ++day) {
            if (calendar.DayColor(day) == JournalWindowRules::EntryDayColour)
                days << day;
        }
        return days;
    }

    ScriptedTopicDialog topicDialog;
    JournalTopicEditorPort::Override topicDialogInstalled{topicDialog};
    std::unique_ptr<frmJournal> window;

private:
    RoutinePreferences m_preferences;
};

} // namespace journaltest
