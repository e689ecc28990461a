// The main window's texts: after the translation no text, tip or action
// reads "n/a", stays empty or shows a term token where a key applies; items
// sharing a key show one word; the View menu's search item is found
// whichever case its key's last word has; and the terms pass through their
// three states: the cleared routine's at start-up, the open routine's while
// it is open, the user's default terms on the menus once it is closed while
// the add buttons and samples keep the closed routine's wording.

#include "ui/UiTestSupport.h"

#include "mainwindow/MainMenuTable.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/CoachPane.h"
#include "platform/db/Database.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/PinnedToday.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>

namespace {

const DayNumber kWednesday = Days::Make(2026, 12, 16);

class MainWindowTranslation : public MainWindowFixture {
protected:
    QAction* action(mdiMain& window, const char* name) { return window.Shell().Action(QString::fromLatin1(name)); }
    // A caption as the user reads it, without the mark of its access key.
    QString words(mdiMain& window, const char* name) { return action(window, name)->text().remove(QLatin1Char('&')); }

    // Replaces the strings copy's rows of a key (in any case) by one row.
    void restoreKey(const QString& key, const QString& text)
    {
        db::Database d = db::Database::open(tmp.file(QStringLiteral("strings.vtt")));
        d.execute(QStringLiteral("DELETE FROM Strings WHERE lower(Key) = lower(?)"), {key});
        if (!text.isEmpty())
            d.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"), {key, text});
    }
};

// What a user might see of a text gone wrong.
QString fault(const QString& what, const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("%1 is empty").arg(what);
    if (text == QLatin1String("n/a"))
        return QStringLiteral("%1 reads n/a").arg(what);
    if (text.contains(QLatin1String("[*_")))
        return QStringLiteral("%1 shows a term token: %2").arg(what, text);
    return {};
}

} // namespace

TEST_F(MainWindowTranslation, NoTextTipOrActionReadsNaOrStaysEmptyWhereAKeyApplies)
{
    PinnedToday today(kWednesday);
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);

    QStringList faults;
    const auto check = [&](const QString& what, const QString& text) {
        if (const QString f = fault(what, text); !f.isEmpty())
            faults << f;
    };
    // Every item of the menus and pop-ups has a key, but the few that keep
    // their design captions; every one reads as a caption.
    const std::set<QString> kept = {
        QStringLiteral("mnuGoalsPriority"), QStringLiteral("mnuJournalCut"),  QStringLiteral("mnuJournalCopy"),
        QStringLiteral("mnuJournalPaste"),  QStringLiteral("mnuJournalUndo"), QStringLiteral("mnuJournalTime"),
        QStringLiteral("mnuString"),        QStringLiteral("mnuStringAdd"),   QStringLiteral("mnuStringEdit"),
    };
    std::set<QString> keyed;
    for (const MainWindowTexts::MenuText& row : MainWindowTexts::Menus()) {
        keyed.insert(QString::fromLatin1(row.control));
        if (!window.Shell().Action(QString::fromLatin1(row.control)))
            faults << QStringLiteral("no control %1").arg(QLatin1String(row.control));
    }
    for (const MainMenuTable::MenuRow& row : MainMenuTable::Menus()) {
        const QString name = QString::fromLatin1(row.name);
        if (row.kind == MainMenuTable::Kind::Separator || row.kind == MainMenuTable::Kind::Popup)
            continue;
        if (!keyed.count(name) && !kept.count(name))
            faults << QStringLiteral("%1 has no key").arg(name);
        check(name, window.Shell().Action(name)->text());
    }
    // Every action of the window, the toolbar's among them: text and tip.
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->isSeparator() || a->objectName().isEmpty())
            continue;
        if (a->text() == QLatin1String("n/a") || a->toolTip() == QLatin1String("n/a"))
            faults << QStringLiteral("action %1 reads n/a").arg(a->objectName());
    }
    // A tip says what it has to say: none stops at a colon.
    for (const MainMenuTable::ToolbarRow& row : MainMenuTable::Toolbar()) {
        if (row.separator)
            continue;
        const QString tip = window.Shell().ToolbarButton(row.position)->toolTip();
        check(QStringLiteral("toolbar button %1's tip").arg(row.position), tip);
        if (tip.trimmed().endsWith(QLatin1Char(':')))
            faults << QStringLiteral("toolbar button %1's tip ends in a colon: %2").arg(row.position).arg(tip);
    }
    // Labels and buttons, the hidden coach buttons too.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == QLatin1String("n/a"))
            faults << QStringLiteral("label %1 reads n/a").arg(label->objectName());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text() == QLatin1String("n/a") || button->toolTip() == QLatin1String("n/a"))
            faults << QStringLiteral("button %1 reads n/a").arg(button->objectName());
    for (QPushButton* button : window.Panel().Coach().findChildren<QPushButton*>())
        check(button->objectName(), button->text());
    for (QToolButton* button : {window.Panel().btnViewTree, window.Panel().btnViewCoach, window.Panel().btnViewSearch})
        check(button->objectName(), button->text());
    for (QToolButton* close : {window.Panel().btnTreeClose, window.Panel().btnCoachClose, window.Panel().btnSearchClose})
        check(close->objectName() + QStringLiteral("'s tip"), close->toolTip());
    check(QStringLiteral("the tree button's tip"), window.Panel().btnViewTree->toolTip());
    for (const char* header : {"lblTreeHeader", "lblCoachHeader", "lblSearchHeader"})
        check(QString::fromLatin1(header), window.findChild<QLabel*>(QString::fromLatin1(header))->text());
    check(QStringLiteral("sbrName"), window.Shell().sbrName->text());
    check(QStringLiteral("sbrLoginDays"), window.Shell().sbrLoginDays->text());
    check(QStringLiteral("the title"), window.windowTitle());
    for (const QString* tip : {&window.Panel().pubTipsOptions, &window.Panel().pubTipsPrintTree, &window.Panel().pubTipsTreeClose,
                               &window.Panel().pubTipsCoachClose, &window.Panel().pubTipsSearchClose, &window.Panel().pubTipsSearchProps,
                               &window.Panel().pubTipsPrintSearch})
        check(QStringLiteral("a pane button's tip"), *tip);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // Items sharing a key show one word; the three close buttons one tip.
    EXPECT_EQ(action(window, "mnuGoalsCompleted")->text(), action(window, "mnuEditCompleted")->text());
    for (const char* view : {"mnuGoalsView", "mnuEnhancementsView", "mnuOccurrencesView", "mnuReadOnlyView",
                             "mnuJournalEntryView"})
        EXPECT_EQ(action(window, view)->text(), uitest::text("View")) << view;
    EXPECT_EQ(window.Panel().btnCoachClose->toolTip(), window.Panel().btnTreeClose->toolTip());
    EXPECT_EQ(window.Panel().btnSearchClose->toolTip(), window.Panel().btnTreeClose->toolTip());
    // The items that keep their design captions.
    EXPECT_EQ(action(window, "mnuGoalsPriority")->text(), QStringLiteral("Priorit&y"));
    EXPECT_EQ(action(window, "mnuJournalTime")->text(), QStringLiteral("&Insert Time Stamp"));
    EXPECT_EQ(window.Panel().Coach().chkShowCoach->text(), QStringLiteral("Show Coach on Startup"));
}

TEST_F(MainWindowTranslation, TheSearchItemIsFoundWhicheverCaseItsKeyEndsIn)
{
    PinnedToday today(kWednesday);
    struct Case {
        const char* name;
        QString storedKey;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"stored with a capital C", QStringLiteral("mdiMain.mnuViewSearch.Caption"), QStringLiteral("Find Things"),
         QStringLiteral("Find Things")},
        {"stored with a small c", QStringLiteral("mdiMain.mnuViewSearch.caption"), QStringLiteral("Look Up"),
         QStringLiteral("Look Up")},
        {"missing in either form", QStringLiteral("mdiMain.mnuViewSearch.Caption"), QString(), QStringLiteral("n/a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreKey(c.storedKey, c.text);
        mdiMain window;
        window.Shell().TranslateInterface();
        EXPECT_EQ(words(window, "mnuViewSearch"), c.shown);
    }
}

TEST_F(MainWindowTranslation, TheRoutinesTermsWhileItIsOpenTheDefaultTermsAfterItCloses)
{
    PinnedToday today(kWednesday);
    {
        db::Database d = db::Database::open(plan);
        d.execute(QStringLiteral("UPDATE Preferences SET GoalTerm = 'Milestone', TaskTerm = 'Step'"));
    }
    const auto withTerm = [](const char* key, const char* token, const char* term) {
        return uitest::text(key).replace(QString::fromLatin1(token), QString::fromLatin1(term));
    };

    mdiMain window;
    ASSERT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
    ASSERT_FALSE(cRoutine::instance().IsOpen());
    // At start-up: the keys' texts with the cleared routine's terms, the
    // add buttons' design texts.
    EXPECT_EQ(words(window, "mnuFileAddGoal"),
              withTerm("mdiMain.mnuFileAddGoal.Caption", "[*_GOAL_*]", "Goal"));
    EXPECT_EQ(words(window, "mnuGoalsCreateTask"),
              withTerm("CreateSupportingTask", "[*_TASK_*]", "Task"));
    EXPECT_EQ(window.Shell().ToolbarButton(9)->text(), QStringLiteral("New Goal"));
    const QString supportAtStart = window.Panel().Coach().btnCoachDC[2]->text();

    cRoutine::instance().OpenThisRoutine(plan);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    for (const char* item : {"mnuFileAddGoal", "mnuGoalsCreateGoal"})
        EXPECT_EQ(words(window, item), QStringLiteral("Milestone")) << item;
    for (const char* item : {"mnuFileAddTask", "mnuGoalsCreateTask"})
        EXPECT_EQ(words(window, item), QStringLiteral("Step")) << item;
    EXPECT_EQ(words(window, "mnuFileAddCreed"), uitest::text("Default CreedTerm"));
    EXPECT_EQ(window.Shell().ToolbarButton(9)->text(), withTerm("mdiMain.tbrMain.Goal", "[*_GOAL_*]", "Milestone"));
    EXPECT_EQ(window.Shell().ToolbarButton(10)->text(), withTerm("mdiMain.tbrMain.Task", "[*_TASK_*]", "Step"));
    // The add buttons have no tip of their own: hovering offers the text.
    EXPECT_EQ(window.Shell().ToolbarButton(9)->toolTip(), window.Shell().ToolbarButton(9)->text().remove(QLatin1Char('&')));
    EXPECT_TRUE(window.Panel().Coach().btnCoachSam[0]->text().contains(QStringLiteral("Milestone")));
    EXPECT_TRUE(window.Panel().Coach().btnCoachSam[1]->text().contains(QStringLiteral("Step")));
    // The support step is captioned at start-up only.
    EXPECT_EQ(window.Panel().Coach().btnCoachDC[2]->text(), supportAtStart);

    // The user changes the default terms while the routine is open.
    cGlobalSettings& settings = cGlobalSettings::instance();
    struct Restore {
        cGlobalSettings& settings;
        const cGlobalSettings saved = settings;
        ~Restore() { settings = saved; }
    } restore{settings};
    settings.GoalTerm = QStringLiteral("Aim");
    cRoutine::instance().CloseRoutine();
    ASSERT_FALSE(cRoutine::instance().IsOpen());
    EXPECT_EQ(words(window, "mnuFileAddObjective"), uitest::text("Default ObjectiveTerm"));
    for (const char* item : {"mnuFileAddGoal", "mnuGoalsCreateGoal"})
        EXPECT_EQ(words(window, item), QStringLiteral("Aim")) << item;
    EXPECT_EQ(words(window, "mnuGoalsCreateTask"), settings.TaskTerm);
    // The add buttons and the samples keep the closed routine's wording.
    EXPECT_EQ(window.Shell().ToolbarButton(9)->text(), withTerm("mdiMain.tbrMain.Goal", "[*_GOAL_*]", "Milestone"));
    EXPECT_TRUE(window.Panel().Coach().btnCoachSam[0]->text().contains(QStringLiteral("Milestone")));
}
