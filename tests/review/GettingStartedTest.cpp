// The getting-started wizard: what every page shows, where Next and Back
// lead, its keys, the sample panels adding through scripted editors, and
// the wizard as the running program opens it from the coach and at the end
// of a new routine.

#include "ReviewFixture.h"

#include "items/EnhancementEditorPort.h"
#include "items/GoalEditorPort.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/CoachPane.h"
#include "mainwindow/ui/SidePanel.h"
#include "review/GettingStartedPages.h"
#include "review/GettingStartedSamples.h"
#include "review/frmGettingStarted.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ui/ShownRows.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <map>

using namespace reviewtest;
using DialogSupport::TwipsToPixels;

namespace {

// Drives one frmGettingStarted window against a fresh copy of a routine and compares what it
// shows, opens and stores. The GettingStartedWizard fixture puts recording editors and a recording
// shell behind the wizard's ports, so a click on an Add button ends in a line of text and, if
// confirmed, a row in the routine file. Tests set pubCurStep before drawing, then read the widgets
// or the file. The last test leaves that fixture aside and lets the real main window open the
// wizard, with scripted answers closing each dialog.
void press(QWidget& target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    // The key goes to the widget holding the focus, as a typed key would, and Qt hands it on to
    // the parents if that widget ignores it. With no focus widget it goes to the target itself.
    // sendEvent delivers at once, so the event can live on the stack and the caller can check the
    // result on the next line.
    QApplication::sendEvent(target.focusWidget() ? target.focusWidget() : &target, &down);
}

void highlight(QTreeWidget& list, int row)
{
    list.setCurrentItem(list.topLevelItem(row));
}

QString translated(const QString& key)
{
    return cTranslator().GetTranslatedContents(key);
}

// Editors that record what they were opened on, and store it or cancel.
class ScriptedEditors : public GoalEditorPort, public EnhancementEditorPort {
public:
    // The goal editor returns nothing; the outcome is carried in WasCancelled. The opening is
    // recorded before the confirm check, so a cancelled editor leaves its line in opened as well.
    void Show(cGoal& goal, EditorMode mode) override
    {
        // The two texts go in through one arg call, which replaces both marks in a single pass. A
        // percent sign with a digit in a title is therefore left as it stands.
        opened << QStringLiteral("goal %1 under %2: %3 / %4").arg(int(mode)).arg(goal.ParentId).arg(goal.Title, goal.Goal);
        goal.WasCancelled = !confirm;
        if (!confirm)
            return;
        // The objectives panel leaves out a goal without a title, so the empty objective gets one
        // here before it is stored. The recorded line above still shows it empty.
        if (goal.Title.isEmpty())
            goal.Title = QStringLiteral("Own objective");
        goal.AddToDatabase();
    }
    // The suffix " on answers" makes the flag visible in the record. The expected lines below lack
    // it, so they also require the wizard to open the editor with showAnswers false.
    bool ShowQuestionEditor(cEnhancement& item, EditorMode mode, bool showAnswers) override
    {
        return show(QStringLiteral("question editor%1").arg(showAnswers ? " on answers" : ""), item, mode);
    }
    bool ShowEnhancementEditor(cEnhancement& item, EditorMode mode) override
    {
        return show(QStringLiteral("creed and stimulant editor"), item, mode);
    }
    bool confirm = true;
    QStringList opened;

private:
    // Shared by both enhancement editors. Unlike the goal editor it reports through its return
    // value, and true means cancelled. The item's text is the last argument put in, so marks
    // inside it are not replaced.
    bool show(const QString& editor, cEnhancement& item, EditorMode mode)
    {
        opened << QStringLiteral("%1 %2 kind %3 under %4: %5")
                      .arg(editor)
                      .arg(int(mode))
                      .arg(item.EnhancementType)
                      .arg(item.ParentId)
                      .arg(item.Enhancement);
        if (confirm)
            item.AddToDatabase();
        return !confirm;
    }
};

// Fixture for the wizard on its own, with a routine open behind it and no main window. It holds
// one wizard for the whole test; tests move it between pages instead of making a new one.
class GettingStartedWizard : public ReviewRoutine {
protected:
    // The base set-up has to come first, because it opens the routine copy that the delete works
    // on. Emptying Goals leaves the objectives panel with just the rows a test adds. The help path
    // is what the F1 check resolves its topic against.
    void SetUp() override
    {
        ReviewRoutine::SetUp();
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
        exec(QStringLiteral("DELETE FROM Goals"));
    }

    // The step must be set before Start, which draws the page for it. The window is shown as well
    // because Qt reports the children of a hidden window as not visible, and most checks here ask
    // isVisible.
    void open(short step)
    {
        w.pubCurStep = step;
        w.Start();
        w.show();
    }

    // Moves a wizard that is already open to another page without going through its buttons. What
    // the page before left behind is still there when DrawStep runs, so leftovers would be
    // noticed.
    void go(short step)
    {
        w.pubCurStep = step;
        w.DrawStep();
    }

    // The stored objectives' titles and texts, in Id order.
    QStringList objectives()
    {
        // Reads through its own connection to the file, so it reports what was stored and not what
        // the wizard holds in memory. With the rows in Id order, last() is the objective added
        // most recently.
        QStringList stored;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT Title, Goal FROM Goals WHERE ParentId = 0 ORDER BY Id"));
        while (q.next())
            stored << q.text(0) + QStringLiteral(" / ") + q.text(1);
        return stored;
    }

    ScriptedEditors editors;
    // Member order matters: the editors are built before the overrides that refer to them, and the
    // wizard comes last. Destruction runs the other way round, so the wizard goes first and the
    // overrides are lifted while the editors still exist.
    GoalEditorPort::Override goalsInstalled{editors};
    EnhancementEditorPort::Override enhancementsInstalled{editors};
    RecordingShellPort shell;
    frmGettingStarted w;
};

// Walks pages 1 to 67 and then the menu, page 100, in one window, and compares each with the
// tables below. A new page needs its section's range extended, the key count raised, and an entry
// in specials if it is not plain.
TEST_F(GettingStartedWizard, EveryPageShowsItsTextsPictureHeightAndExtra)
{
    // The pages that differ from a plain page; every other one is a plain
    // page 2000 high. The section table gives the side picture.
    enum Shown { Plain, Menu, Objectives, List, SupportButton };
    // The height is in twips and is converted before the comparison. The list number is the kind
    // of enhancement the page offers, 5, 6 or 7, the same number the editors record as the kind; 0
    // stands for a page without a list.
    struct Special {
        int height;
        Shown shown;
        qint32 list = 0;
    };
    const std::map<short, Special> specials{
        {3, {2500, Plain}},       {5, {2500, Plain}},       {13, {2500, Plain}},
        {46, {2500, Plain}},      {14, {1080, Objectives}}, {22, {2000, SupportButton}},
        {30, {1080, List, 5}},    {38, {1080, List, 6}},    {44, {1080, List, 7}},
        {100, {2000, Menu}},
    };
    struct SectionCase {
        short first;
        short last;
        int picture;
        const char* firstTitleKey;
    };
    // The ranges join without a gap: 10, 4, 8, 8, 8, 6 and 23 pages make 67, and the menu makes
    // 68. The menu comes last, so the check of page 68 after the loop starts from a drawn menu.
    const SectionCase sections[] = {
        {1, 10, 2, "gsSteps.gsIntro.lblTitle.YouHaveJustFound"},
        {11, 14, 3, "gsSteps.gsAddObjs.lblTitle.Welcome"},
        {15, 22, 4, "gsSteps.gsAddSupport.lblTitle.InOrderToAchieve"},
        {23, 30, 5, "gsSteps.gsAddCreeds.lblTitle.DuringThePursuit"},
        {31, 38, 6, "gsSteps.gsAddQuestions.lblTitle.YourMindIs"},
        {39, 44, 7, "gsSteps.gsAddStimulants.lblTitle.MaintainingAPositive"},
        {45, 67, 8, "gsSteps.gsWhatToDoDaily.lblTitle.ThePreviousSteps"},
        {100, 100, 1, "gsSteps.gsTutorialMenu.lblTitle.TutorialMenu"},
    };
    open(100);
    QSet<QString> keys;
    for (const SectionCase& section : sections) {
        for (short step = section.first; step <= section.last; ++step) {
            SCOPED_TRACE(step);
            go(step);
            const GettingStarted::Page page = GettingStarted::PageOf(step);
            // The table names the title key of a section's first page and no others. The pages
            // after it are held to the key pattern and to having keys of their own.
            if (step == section.first) {
                EXPECT_EQ(page.TitleKey, QString::fromLatin1(section.firstTitleKey));
            }
            // The contents key is the title key with one part exchanged:
            // "gsSteps.gsIntro.lblTitle.YouHaveJustFound" goes with
            // "gsSteps.gsIntro.lblContents.YouHaveJustFound". The key is copied first because
            // replace changes the string it is called on.
            EXPECT_EQ(page.ContentsKey, QString(page.TitleKey).replace(QStringLiteral(".lblTitle."),
                                                                       QStringLiteral(".lblContents.")));
            keys << page.TitleKey << page.ContentsKey;
            EXPECT_EQ(w.lblTitle->text(), translated(page.TitleKey));
            EXPECT_EQ(w.lblContents->text(), translated(page.ContentsKey));
            EXPECT_TRUE(w.lblTitle->isVisible());
            EXPECT_TRUE(w.lblContents->isVisible());
            EXPECT_EQ(w.SidePicture(), section.picture);

            const auto special = specials.find(step);
            // A page missing from specials falls back to the plain layout. Page 2 is expected 2000
            // high with no extra, while page 30 is expected 1080 high with list 5.
            const Special expected = special == specials.end() ? Special{2000, Plain} : special->second;
            EXPECT_EQ(w.lblContents->height(), TwipsToPixels(expected.height));
            EXPECT_EQ(w.picTutorialMenu->isVisible(), expected.shown == Menu);
            EXPECT_EQ(w.picAddObjs->isVisible(), expected.shown == Objectives);
            EXPECT_EQ(w.picList->isVisible(), expected.shown == List);
            EXPECT_EQ(w.btnSupportWizard->isVisible(), expected.shown == SupportButton);
            // pubCurList is compared on list pages alone; the 0 in the table is no promise about
            // its value elsewhere.
            if (expected.shown == List) {
                EXPECT_EQ(w.pubCurList, expected.list);
            }
            // The menu has neither Back nor Next, since its section buttons lead on, but it keeps
            // Exit. Both buttons must stay enabled even where they are hidden.
            const bool tutorial = expected.shown != Menu;
            EXPECT_EQ(w.btnBack->isVisible(), tutorial);
            EXPECT_EQ(w.btnNext->isVisible(), tutorial);
            EXPECT_TRUE(w.btnBack->isEnabled());
            EXPECT_TRUE(w.btnNext->isEnabled());
            EXPECT_TRUE(w.btnExit->isVisible());
        }
    }
    // 68 pages, two keys each, none shared.
    EXPECT_EQ(keys.size(), 136);

    // A number outside the pages draws nothing beyond the reset.
    go(68);
    // The page drawn before was the menu, which shows its panel and hides Next. Finding both the
    // other way round shows that the reset ran, and the hidden title shows that no page was drawn
    // after it.
    EXPECT_FALSE(w.lblTitle->isVisible());
    EXPECT_FALSE(w.picTutorialMenu->isVisible());
    EXPECT_TRUE(w.btnNext->isVisible());
}

// Inside a section the buttons move by one page. Past either end they return to the menu: from 14
// Next gives 100 and Back gives 13, and from 11 Back gives 100 and not 10.
TEST_F(GettingStartedWizard, NextAndBackStopAtTheSectionsAndTheMenuButtonsStartThem)
{
    struct Case {
        short from;
        short next;
        short back;
    } cases[] = {
        {1, 2, 100},   {5, 6, 4},     {10, 100, 9},  {11, 12, 100}, {14, 100, 13}, {15, 16, 100},
        {22, 100, 21}, {23, 24, 100}, {30, 100, 29}, {31, 32, 100}, {38, 100, 37}, {39, 40, 100},
        {44, 100, 43}, {45, 46, 100}, {67, 100, 66},
    };
    open(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        go(c.from);
        w.btnNext->click();
        EXPECT_EQ(w.pubCurStep, c.next);
        // The click on Next has already moved the wizard, so it is put back before Back is tried
        // from the same page.
        go(c.from);
        w.btnBack->click();
        EXPECT_EQ(w.pubCurStep, c.back);
    }
    // Runs parallel to menuButtons and matches the first pages in the section table. The loop is
    // bounded by the number of buttons, so a button added to the menu needs its page here.
    const short firsts[] = {1, 11, 15, 23, 31, 39, 45};
    for (size_t i = 0; i < w.menuButtons.size(); ++i) {
        go(100);
        w.menuButtons[i]->click();
        EXPECT_EQ(w.pubCurStep, firsts[i]);
    }
}

// The presses depend on one another: Return takes the wizard from the menu to page 1 and then to
// 2, and the keypad's Enter, a separate key in Qt, takes it to 3. F1 leaves the wizard open, so
// Escape still has something to close.
TEST_F(GettingStartedWizard, EnterPressesNextEscCloses)
{
    open(100);
    EXPECT_EQ(w.windowTitle(), uitest::text("frmGettingStarted.Caption"));
    // On the menu Enter starts the highlighted section.
    press(w, Qt::Key_Return);
    EXPECT_EQ(w.pubCurStep, 1);
    press(w, Qt::Key_Return);
    EXPECT_EQ(w.pubCurStep, 2);
    press(w, Qt::Key_Enter);
    EXPECT_EQ(w.pubCurStep, 3);
    press(w, Qt::Key_F1);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].toLocalFile().endsWith(QStringLiteral("Vantrel6/Where_to_Start.htm")));
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Collects the keys and looks each up in the built strings. "n/a" and blank text count as missing,
// and "[*_" left in a text is a mark for one of the routine's terms that was not replaced.
TEST_F(GettingStartedWizard, EveryKeyOfTheWizardHasARealText)
{
    QStringList keys{QStringLiteral("frmGettingStarted.Caption"), QStringLiteral("Sample.Custom")};
    for (short step = 1; step <= GettingStarted::kLastPage; ++step)
        keys << GettingStarted::PageOf(step).TitleKey << GettingStarted::PageOf(step).ContentsKey;
    // The menu's page number lies outside the run of numbered pages, so the loop above does not
    // reach it.
    keys << GettingStarted::PageOf(GettingStarted::kMenuPage).TitleKey
         << GettingStarted::PageOf(GettingStarted::kMenuPage).ContentsKey;
    for (const char* area : {"Career", "Education", "Family", "Financial", "Health", "Recreation", "Retirement"})
        keys << QStringLiteral("SampleObjs.%1Title").arg(QLatin1String(area))
             << QStringLiteral("SampleObjs.%1Contents").arg(QLatin1String(area));
    // The user's own objective has a title but no contents key, because it opens with an empty
    // text.
    keys << QStringLiteral("SampleObjs.CustomTitle");
    for (const char* list : {"SampleCreeds", "SampleQuestions", "SampleStimulants"})
        for (int n = 1; n <= 7; ++n)
            keys << QStringLiteral("%1.Sample0%2").arg(QLatin1String(list)).arg(n);
    cTranslator t;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QString text = t.GetTranslatedContents(key);
        EXPECT_NE(text, QStringLiteral("n/a"));
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_FALSE(text.contains(QStringLiteral("[*_"))) << text.toStdString();
    }
}

// The chosen list takes objectives with a title, completed and archived ones included, and leaves
// out goals below an objective. "archived" stands before "Health" at equal priority although it
// was stored later and a capital comes first in byte order, so neither decides the order.
TEST_F(GettingStartedWizard, TheObjectivesPanelAddsASampleThroughTheEditorAndListsItAtOnce)
{
    const int health = RoutineBuilder::AddGoal(file, {.title = QStringLiteral("Health"), .parentId = 0, .priority = 3});
    RoutineBuilder::AddGoal(file,
                            {.title = QStringLiteral("archived"), .parentId = 0, .archived = true, .priority = 3});
    RoutineBuilder::AddGoal(
        file, {.title = QStringLiteral("Done"), .parentId = 0, .status = ItemStatus::Completed, .priority = 1});
    RoutineBuilder::AddGoal(file, {.title = QStringLiteral("a goal"), .parentId = health, .priority = 1});
    RoutineBuilder::AddGoal(file, {.parentId = 0, .priority = 1});  // no title, not listed
    open(14);
    EXPECT_EQ(ShownRows(*w.ctSamples),
              (QStringList{"Career", "Education", "Family", "Financial", "Health", "Recreation", "Retirement",
                           translated(QStringLiteral("SampleObjs.CustomTitle"))}));
    EXPECT_EQ(ShownRows(*w.ctChosen), (QStringList{"Done", "archived", "Health"}));
    // Each row carries the Id of its goal as user data, and that ties the shown title to the
    // stored row.
    EXPECT_EQ(w.ctChosen->topLevelItem(2)->data(0, Qt::UserRole).toInt(), health);

    // Nothing highlighted: a beep, no editor.
    w.btnAddObj->click();
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_TRUE(editors.opened.isEmpty());

    highlight(*w.ctSamples, 1);
    w.btnAddObj->click();
    const QString education = translated(QStringLiteral("SampleObjs.EducationContents"));
    EXPECT_EQ(objectives().last(), QStringLiteral("Education / ") + education);
    EXPECT_EQ(ShownRows(*w.ctChosen), (QStringList{"Done", "archived", "Health", "Education"}));

    // Cancelled: nothing stored, the list as it was.
    editors.confirm = false;
    highlight(*w.ctSamples, 4);
    w.btnAddObj->click();
    EXPECT_EQ(ShownRows(*w.ctChosen), (QStringList{"Done", "archived", "Health", "Education"}));

    // The user's own opens an empty objective.
    editors.confirm = true;
    highlight(*w.ctSamples, 7);
    w.btnAddObj->click();
    EXPECT_EQ(editors.opened, (QStringList{"goal 1 under 0: Education / " + education,
                                           "goal 1 under 0: Health / " +
                                               translated(QStringLiteral("SampleObjs.HealthContents")),
                                           "goal 1 under 0:  / "}));
    EXPECT_EQ(ShownRows(*w.ctChosen), (QStringList{"Done", "archived", "Health", "Education", "Own objective"}));
    EXPECT_EQ(feedback.beeps, 1);
}

// Row n of a list holds sample n + 1, and row 7, after the seven samples, is the user's own entry,
// which opens the editor with an empty text. Questions go to the question editor; creeds and
// stimulants share the other one.
TEST_F(GettingStartedWizard, TheSampleListsAddAtTheTopOfTheRoutineWithTheRightEditor)
{
    struct Case {
        short page;
        int row;
        QString opened;
    };
    const QString question = translated(QStringLiteral("SampleQuestions.Sample01"));
    const QString creed = translated(QStringLiteral("SampleCreeds.Sample03"));
    const Case cases[] = {
        {38, 0, QStringLiteral("question editor 1 kind 6 under 0: ") + question},
        {30, 2, QStringLiteral("creed and stimulant editor 1 kind 5 under 0: ") + creed},
        {44, 7, QStringLiteral("creed and stimulant editor 1 kind 7 under 0: ")},
        {38, 7, QStringLiteral("question editor 1 kind 6 under 0: ")},
    };
    open(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        go(c.page);
        ASSERT_EQ(w.ctList->topLevelItemCount(), 8);
        EXPECT_EQ(w.ctList->topLevelItem(7)->text(0), translated(QStringLiteral("Sample.Custom")));
        // Cleared for each case so that the comparison also proves that one click opened exactly
        // one editor.
        editors.opened.clear();
        highlight(*w.ctList, c.row);
        w.btnAddSampleEnhancement->click();
        EXPECT_EQ(editors.opened, QStringList{c.opened});
    }
    // The question stored at the top, as the list showed it.
    db::Database d = db::Database::open(file);
    db::Query q(d, QStringLiteral("SELECT Enhancement, ParentId, ParentType FROM Enhancements WHERE "
                                  "EnhancementType = 6 ORDER BY Id DESC"));
    ASSERT_TRUE(q.next());
    // Two questions were stored, and the newest is the user's own with no text. The second step
    // therefore reaches the sample from the first case.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), question);
    EXPECT_EQ(q.toInt(1), 0);

    // Clearing the selection leaves Qt's current item in place, so the beep shows that the button
    // goes by what is selected. A count of 1 also means that the four additions above made no
    // sound.
    w.ctList->clearSelection();
    w.btnAddSampleEnhancement->click();
    EXPECT_EQ(feedback.beeps, 1);
}

// Covers both ways a term reaches the user: in the rows of the panels and in the text handed to
// the editor. The terms are set before the wizard opens, because its texts are put together when a
// page is drawn.
TEST_F(GettingStartedWizard, ASampleShowsAndStoresTheRoutinesOwnTerms)
{
    cRoutine& routine = cRoutine::instance();
    const RoutineTerms kept = routine.Terms();
    // The routine is one object shared by the whole program, so changed terms would reach the
    // tests that follow. The guard puts them back however the test is left.
    const auto restore = qScopeGuard([&] {
        routine.ObjectiveTerm = kept.Objective;
        routine.GoalTerm = kept.Goal;
    });
    routine.ObjectiveTerm = QStringLiteral("Dream");
    routine.GoalTerm = QStringLiteral("Milestone");
    open(14);
    const QString own = ShownRows(*w.ctSamples).last();
    EXPECT_TRUE(own.contains(QStringLiteral("Dream"))) << own.toStdString();
    highlight(*w.ctSamples, 1);
    w.btnAddObj->click();
    EXPECT_TRUE(objectives().last().contains(QStringLiteral("Milestone"))) << objectives().last().toStdString();

    go(38);
    // Row 5 is the sixth sample question. It uses the term in the plural, so "Milestone" has to
    // appear as "Milestones". The recorded opening ends with the item's text, which must be the
    // same words the list showed.
    const QString sample = ShownRows(*w.ctList)[5];
    EXPECT_TRUE(sample.contains(QStringLiteral("Milestones"))) << sample.toStdString();
    highlight(*w.ctList, 5);
    w.btnAddSampleEnhancement->click();
    EXPECT_TRUE(editors.opened.last().endsWith(sample));
}

// The scripted modal has to exist before the click, since the click does not return until the
// support wizard is closed. Coming back must leave the getting-started wizard on page 22 with its
// button still there; page 23 then hides it.
TEST_F(GettingStartedWizard, PageTwentyTwosButtonOpensTheSupportWizardAndStays)
{
    open(22);
    uitest::ScriptedModal modal;
    w.btnSupportWizard->click();
    EXPECT_EQ(modal.shown, std::vector<QString>{uitest::text("frmSupportWizard.Caption")});
    EXPECT_EQ(w.pubCurStep, 22);
    EXPECT_TRUE(w.btnSupportWizard->isVisible());
    go(23);
    EXPECT_FALSE(w.btnSupportWizard->isVisible());
}

class GettingStartedInTheProgram : public MainWindowFixture {
};

// Opens the wizard in two ways in one running program and expects its menu both times. The empty
// list of missing ports at the end is checked with the main window still loaded.
TEST_F(GettingStartedInTheProgram, TheCoachAndANewRoutineOpenTheWizardOnItsMenu)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    CoachPane& coach = window.Panel().Coach();
    ASSERT_TRUE(coach.btnCoachGS[0]->isEnabled());

    uitest::ScriptedModal modal;
    std::vector<short> steps;
    // The cast is to a reference, so a different dialog throws and fails the test. The step is
    // noted while the wizard is open, and the click on Exit ends its modal loop so that the code
    // that opened it can go on.
    const auto onTheMenu = [&](QDialog& d) {
        auto& wizard = dynamic_cast<frmGettingStarted&>(d);
        steps.push_back(wizard.pubCurStep);
        EXPECT_TRUE(wizard.picTutorialMenu->isVisible());
        wizard.btnExit->click();
    };
    // Both answers are queued before anything opens: the first is used up by the coach's button,
    // the second by CreateNew.
    modal.then(onTheMenu);
    modal.then(onTheMenu);
    coach.btnCoachGS[0]->click();

    // A routine made in the program ends in the wizard.
    cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), tmp.file(QStringLiteral("New.vtr")),
                                   QString());
    const QString caption = uitest::text("frmGettingStarted.Caption");
    EXPECT_EQ(modal.shown, (std::vector<QString>{caption, caption}));
    EXPECT_EQ(steps, (std::vector<short>{100, 100}));
    EXPECT_TRUE(mdiMain::MissingStartPorts().isEmpty());
}

} // namespace
