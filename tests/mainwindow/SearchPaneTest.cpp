// The search pane on the tree fixture's routine: one table of terms (case
// over every letter, the pattern characters and a pasted apostrophe taken
// literally), the scope and blank-term refusals, group counts, archived
// icons and colours, journal titles, the results keeping the file they were
// found in, "Search Properties", and the print button into a PDF file.

#include "PrintToPdf.h"
#include "RoutineWindowFixture.h"
#include "ui/UiTestSupport.h"

#include "mainwindow/frmSearchProps.h"
#include "mainwindow/ItemSearch.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/SearchPane.h"
#include "tree/ui/TreePane.h"
#include "platform/db/Database.h"
#include "routine/cGlobalSettings.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "ui/frmPrint.h"
#include "services/ReadOnlyFilePort.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>

namespace {

// Drives the search pane inside a started main window and checks the result tree, the current item
// and the dialog, menu and print button that go with it. SetUp opens the routine, borrows the pane
// from the window and points cCurItem at the routine's file. A test then writes rows into that
// file or changes cRoutine, calls search(), and reads the tree back by node key through the sink.
// The order matters: rows, names and flags must be in place before the search that is to see them.
// cCurItem is shared both ways, since it says which file is searched and a click on a result
// writes to it.
class SearchPaneTest : public RoutineWindow {
protected:
    void SetUp() override
    {
        // The base call creates the window, so the pane can be fetched only after it. The pane
        // belongs to the window and the pointer ends with it in TearDown.
        RoutineWindow::SetUp();
        pane = &window->Panel().Search();
        // The template routine's terms are empty; the group texts and the
        // check boxes read the English words.
        cRoutine& r = cRoutine::instance();
        r.ObjectiveTerm = QStringLiteral("Objective");
        r.GoalTerm = QStringLiteral("Goal");
        r.TaskTerm = QStringLiteral("Task");
        r.AppointmentTerm = QStringLiteral("Appointment");
        r.CreedTerm = QStringLiteral("Success Creed");
        r.QuestionTerm = QStringLiteral("Success Question");
        r.StimulantTerm = QStringLiteral("Success Stimulant");
        // The file and its type pick what is searched. Tests that search an import file replace
        // both, with type 2.
        cCurItem::instance().SetFileName(file);
        cCurItem::instance().SetFiletype(1);
    }

    // Calls the pane's Search() directly, with no key or button event, so the tree can be read as
    // soon as this returns. setText also gets past the key handling, which lets a term hold an
    // apostrophe.
    void search(const QString& term)
    {
        pane->txtSearch->setText(term);
        pane->Search();
    }
    // The keys of the result nodes, group by group.
    QStringList results() const
    {
        QStringList keys;
        // The sink counts its nodes from 1, so the last index is NodeCount() itself.
        for (int i = 1; i <= pane->Sink().NodeCount(); ++i) {
            // A hit's key is a kind letter and a row id, such as G12. The root is x0 and the group
            // headers begin with H0, so both are left out. The order of the tree is kept, and
            // tests compare it.
            const QString key = pane->Sink().KeyAt(i);
            if (key != QLatin1String("x0") && !key.startsWith(QLatin1String("H0")))
                keys << key;
        }
        return keys;
    }
    QTreeWidgetItem* node(const QString& key) const { return pane->Sink().ItemByKey(key); }
    // Writes to the routine's own file and returns the new row's id, from which a test builds the
    // key it expects. Rows for an import file go through treetest::Row with that file's path.
    qint32 add(const char* table, const QHash<QString, QVariant>& row) { return treetest::Row(file, QLatin1String(table), row); }

    SearchPane* pane = nullptr;
};

TEST_F(SearchPaneTest, TermsAreFoundInAnyCaseAndTakenLiterally)
{
    // Returns the key the result node should have, so the table below can name rows whose ids are
    // known only once they are inserted.
    const auto goal = [&](qint32 parent, const QString& title, const QString& notes) {
        return QStringLiteral("G%1").arg(treetest::AddGoalRow(file, parent, title, 1, false, 0, treetest::d(2008, 2, 1),
                                                              false, 1, 0x00336699, {{QStringLiteral("Notes"), notes}}));
    };
    const auto creed = [&](const QString& text) {
        return QStringLiteral("C%1").arg(treetest::AddEnhancementRow(file, 5, 0, 0, text, 1, false, treetest::d(2008, 1, 9)));
    };
    const QString plan = goal(0, QStringLiteral("Business Plan"), QString());
    // The title does not hold the term, so this goal can be found only through its notes, and only
    // if PLANNING matches plan.
    const QString planning = goal(ids["health"], QStringLiteral("Other"), QStringLiteral("PLANNING ahead"));
    // É lies outside ASCII, so folding only A to Z would miss this text when the term is élan.
    const QString elan = creed(QStringLiteral("ÉLAN vital"));
    // Beside each literal hit, a text its characters would match as patterns.
    const QString percent = creed(QStringLiteral("100% sure"));
    // With % as a wildcard, 0% would match any text with a 0 in it, this one included. Taken
    // literally it matches only "100% sure". In the same way a_b would match axb if the underscore
    // stood for any one character.
    creed(QStringLiteral("1000 sure"));
    const QString under = creed(QStringLiteral("a_b"));
    creed(QStringLiteral("axb"));
    // With * as a wildcard, r* would also bring in "100% sure" and "1000 sure", which both hold an
    // r, and the exact comparison of the lists would fail.
    const QString star = creed(QStringLiteral("star*")), question = creed(QStringLiteral("what?"));
    const QString bracket = creed(QStringLiteral("[a] list"));
    // Read as a set of characters, [a] means a single a and would match this text, which has no
    // brackets.
    creed(QStringLiteral("a list"));
    // An apostrophe ends a quoted text in SQL, so a term placed unescaped in a statement would
    // break it.
    const QString quote = creed(QStringLiteral("it's mine"));
    // The doubled backslash in the source is one character in the text, and the term k\s reaches
    // across it.
    const QString backslash = creed(QStringLiteral("back\\slash"));
    const struct {
        const char* term;
        QStringList found;
    } cases[] = {
        {"plan", {plan, planning, ids.key("T", "undermeeting")}},
        {"élan", {elan}},
        {"0%", {percent}},
        {"a_b", {under}},
        {"r*", {star}},
        {"at?", {question}},
        {"[a]", {bracket}},
        {"it's", {quote}},
        {"k\\s", {backslash}},
        {"nowhere at all", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        // The terms are UTF-8. Read as Latin-1, the é of élan would become two characters and find
        // nothing.
        search(QString::fromUtf8(c.term));
        // Compares order as well as content: for plan, the two goals come before the task.
        EXPECT_EQ(results(), c.found);
        // The root is there after a search without hits too, as the last case shows.
        EXPECT_NE(node(QStringLiteral("x0")), nullptr);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SearchPaneTest, GroupsCountTheirHitsAndArchivedItemsShowTheirIconsAndColour)
{
    // The three colour bytes are equal, so the grey expected below does not depend on whether red
    // or blue is stored first.
    cRoutine::instance().ColorArchived = 0x00808080;
    search(QStringLiteral("o"));
    QTreeWidgetItem* tasks = node(QStringLiteral("H0Task"));
    ASSERT_NE(tasks, nullptr);
    // Compares the number in the header with the children really under it, so the test need not
    // know how many tasks of the fixture hold an o.
    EXPECT_EQ(tasks->text(0), QStringLiteral("Tasks Found  (%1)").arg(tasks->childCount()));
    EXPECT_EQ(node(QStringLiteral("x0"))->text(0), QStringLiteral("Search Results"));
    const QString done = ids.key("G", "done"), oldCreed = ids.key("C", "oldcreed");
    ASSERT_NE(node(done), nullptr);
    EXPECT_EQ(node(done)->data(0, TreeWidgetSink::ImageKeyRole).toString(), QStringLiteral("obj_comp_archived"));
    EXPECT_EQ(node(done)->foreground(0).color(), QColor(0x80, 0x80, 0x80));
    ASSERT_NE(node(oldCreed), nullptr);
    EXPECT_EQ(node(oldCreed)->data(0, TreeWidgetSink::ImageKeyRole).toString(), QStringLiteral("creed_archived"));
    // A key typed in is refused as an apostrophe, Enter runs the search.
    pane->txtSearch->clear();
    for (const QString& typed : {QStringLiteral("i"), QStringLiteral("'"), QStringLiteral("t")}) {
        // The key code is 0 and only the text tells the key, so the refusal has to go by the typed
        // character. The i and the t pass and the apostrophe is dropped, which leaves "it".
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(pane->txtSearch, &key);
    }
    EXPECT_EQ(pane->txtSearch->text(), QStringLiteral("it"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pane->txtSearch, &enter);
    // The tree still held the hits for o, so this one question shows that Enter ran a new search
    // with the typed text.
    EXPECT_EQ(results(), QStringList{ids.key("Q", "taskq")});
}

TEST_F(SearchPaneTest, RefusalsBeepAndKeepTheResultsAndTheScopeChoosesTheKinds)
{
    window->show();
    window->activateWindow();
    window->Panel().ChoosePane(3);
    search(QStringLiteral("o"));
    const QStringList before = results();
    ASSERT_FALSE(before.isEmpty());
    // Parks the focus on another control, so that finding it in the text box afterwards proves the
    // refusal moved it.
    pane->btnClear->setFocus();
    search(QStringLiteral("   "));
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(results(), before);
    EXPECT_EQ(window->focusWidget(), pane->txtSearch);
    // The scope is eight shorts on the side panel, one for each kind. With all of them 0 there is
    // nothing to search, so the term o, which had hits before, is refused.
    for (short* flag : {&window->Panel().bSearchObjectives, &window->Panel().bSearchGoals, &window->Panel().bSearchTasks,
                        &window->Panel().bSearchAppointments, &window->Panel().bSearchCreeds, &window->Panel().bSearchQuestions,
                        &window->Panel().bSearchStimulants, &window->Panel().bSearchJournal})
        *flag = 0;
    search(QStringLiteral("o"));
    // The count runs on from the blank term's beep, so 2 means one more beep.
    EXPECT_EQ(feedback.beeps, 2);
    EXPECT_EQ(results(), before);
    // The focus goes to the control that can mend the refusal: the text box for a blank term, the
    // properties button for an empty scope.
    EXPECT_EQ(window->focusWidget(), pane->btnSearchProps);
    window->Panel().bSearchCreeds = 1;
    search(QStringLiteral("o"));
    // One flag is enough to search again. The archived creed is found along with the current one.
    EXPECT_EQ(results(), (QStringList{ids.key("C", "creed"), ids.key("C", "oldcreed")}));
}

TEST_F(SearchPaneTest, JournalTitlesTakeTheTopicOrTheUsersJournal)
{
    const qint32 topic = add("JournalTopics", {{"Topic", QStringLiteral("Work")}, {"ParentId", 0}, {"ParentType", 0}});
    // A topic id of 0 means that the entry has no topic, and its title then falls back to the
    // user's first name.
    const auto entry = [&](qint32 topicId) {
        return add("Journal", {{"EntryDate", treetest::d(2008, 1, 7)}, {"Contents", QStringLiteral("a day out")},
                               {"FContents", QString()}, {"JournalTopicId", topicId}});
    };
    const qint32 withTopic = entry(topic), without = entry(0);
    const struct {
        const char* first;
        const char* ending;
    } cases[] = {{"James", "James' Journal"}, {"JAMES", "JAMES's Journal"}, {"John", "John's Journal"}};
    // A name that ends in a small s takes only an apostrophe, as James' does. The check minds the
    // case, so JAMES gets 's like John.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The name goes into the title when the results are built, so each case has to search
        // again.
        cRoutine::instance().First = QString::fromLatin1(c.first);
        search(QStringLiteral("DAY OUT"));
        ASSERT_NE(node(QStringLiteral("J%1").arg(without)), nullptr);
        EXPECT_EQ(node(QStringLiteral("J%1").arg(without))->text(0),
                  QStringLiteral("Jan. 07, 2008 - Topic: ") + QLatin1String(c.ending));
        EXPECT_EQ(node(QStringLiteral("J%1").arg(withTopic))->text(0), QStringLiteral("Jan. 07, 2008 - Topic: Work"));
        EXPECT_EQ(node(QStringLiteral("H0Journal"))->text(0), QStringLiteral("Journal Entries Found  (2)"));
    }
}

// A search that stops before its results are rebuilt leaves them with the
// file they were found in: a click selects the item there.
TEST_F(SearchPaneTest, ResultsKeepTheFileTheyWereFoundIn)
{
    search(QStringLiteral("Health"));
    const QString health = ids.key("G", "health");
    ASSERT_NE(node(health), nullptr);
    // Points the current item away from the routine, so that the click below has to restore both
    // the file and its type from the results.
    cCurItem::instance().SetFileName(tmp.file(QStringLiteral("Other.vti")));
    cCurItem::instance().SetFiletype(2);
    search(QString());  // a blank term: stopped
    // The press tells the pane which button is down, and NodeClick acts on it, so the press has to
    // come first.
    pane->MousePressed(Qt::LeftButton, node(health));
    pane->NodeClick(node(health));
    EXPECT_EQ(cCurItem::instance().FileName(), file);
    EXPECT_EQ(cCurItem::instance().Filetype(), 1);
    EXPECT_EQ(cCurItem::instance().CurType(), ItemTypeCode::Goal);
    EXPECT_EQ(cCurItem::instance().Id(), ids["health"]);
    pane->NodeClick(node(QStringLiteral("H0Obj")));
    // A header stands for no item, so clicking it leaves type 0.
    EXPECT_EQ(cCurItem::instance().CurType(), 0);
    // Clear empties the tree and keeps the term.
    pane->btnClear->click();
    EXPECT_EQ(pane->Sink().NodeCount(), 0);
    EXPECT_EQ(pane->txtSearch->text(), QString());
}

// The menu a right click shows: by kind in the routine, "Read Only" for
// the items of a read-only import file; nothing on the root or a header.
class ReadOnlyFiles : public ReadOnlyFilePort {
public:
    // The one path reported as read-only. It is empty for the routine's own cases, so it matches
    // no file there.
    QString path;
    bool IsReadOnly(const QString& p) const override { return p == path; }
};

TEST_F(SearchPaneTest, RightClicksOpenTheMenuOfTheKindOrReadOnly)
{
    const qint32 entry = add("Journal", {{"EntryDate", treetest::d(2008, 1, 7)}, {"Contents", QStringLiteral("one entry")},
                                         {"FContents", QString()}, {"JournalTopicId", 0}});
    const QString import = tmp.file(QStringLiteral("Shared.vti"));
    // Copied after the journal entry is added, so the copy holds the same rows with the same ids
    // and one set of keys serves both files.
    ASSERT_TRUE(QFile::copy(file, import));
    ReadOnlyFiles readOnly;
    // Declared after readOnly, so it is destroyed first and does not outlive the object it refers
    // to.
    ReadOnlyFilePort::Override installed(readOnly);
    const QString journal = QStringLiteral("J%1").arg(entry);
    const struct {
        bool fromImport;
        QString key;
        const char* menu;
        qint32 type;
    } cases[] = {
        {false, ids.key("G", "health"), "mnuGoals", ItemTypeCode::Goal},
        {false, ids.key("T", "pasttask"), "mnuGoals", ItemTypeCode::Task},
        {false, ids.key("Q", "goalq"), "mnuEnhancements", ItemTypeCode::Question},
        {false, journal, "mnuJournalEntry", ItemTypeCode::JournalEntry},
        {false, QStringLiteral("x0"), "", 0},
        {false, QStringLiteral("H0Obj"), "", 0},
        {true, ids.key("G", "health"), "mnuReadOnly", ItemTypeCode::Goal},
        {true, ids.key("C", "creed"), "mnuReadOnly", ItemTypeCode::Creed},
        {true, journal, "", ItemTypeCode::JournalEntry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + (c.fromImport ? " of the import file" : ""));
        cCurItem::instance().SetFileName(c.fromImport ? import : file);
        cCurItem::instance().SetFiletype(c.fromImport ? 2 : 1);
        readOnly.path = c.fromImport ? import : QString();
        search(QStringLiteral("e"));
        ASSERT_NE(node(c.key), nullptr);
        QString shown;
        // Queued before the click, because a menu that runs its own event loop would hold
        // NodeClick until it is closed. If the menu returns at once, processEvents() below runs
        // the timer instead. With no menu up, shown stays empty, which is what the cases with ""
        // expect.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->objectName();
                menu->close();
            }
        });
        pane->MousePressed(Qt::RightButton, node(c.key));
        pane->NodeClick(node(c.key));
        QApplication::processEvents();
        EXPECT_EQ(shown, QLatin1String(c.menu));
        // The item becomes the current one even where no menu is offered, as for a journal entry
        // of the import file.
        EXPECT_EQ(cCurItem::instance().CurType(), c.type);
        EXPECT_EQ(cCurItem::instance().FileName(), c.fromImport ? import : file);
        // The remembered button reads 1 after the click has been handled, although the right
        // button was pressed, so a later click is not taken for a right click.
        EXPECT_EQ(window->Panel().intTreeMouseButton, 1);
    }
}

// An import file's journal titles take its own topics and its owner's name.
TEST_F(SearchPaneTest, AnImportFilesJournalTitlesComeFromThatFile)
{
    // The routine's user and the import file's owner have different names, so the title shows
    // which file the name was read from.
    cRoutine::instance().First = QStringLiteral("John");
    const QString import = tmp.file(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(QFile::copy(file, import));
    {
        // The block closes this connection before rows are added to the file and the search reads
        // it.
        db::Database d = db::Database::open(import);
        d.execute(QStringLiteral("UPDATE Preferences SET First = ?"), {QStringLiteral("Ross")});
    }
    // The topic is added to the import file alone, so its text cannot have come from the routine.
    const qint32 topic = treetest::Row(import, QStringLiteral("JournalTopics"),
                                       {{"Topic", QStringLiteral("Shared topic")}, {"ParentId", 0}, {"ParentType", 10}});
    const auto entry = [&](qint32 topicId) {
        return treetest::Row(import, QStringLiteral("Journal"),
                             {{"EntryDate", treetest::d(2008, 1, 7)}, {"Contents", QStringLiteral("shared day")},
                              {"FContents", QString()}, {"JournalTopicId", topicId}});
    };
    const qint32 withTopic = entry(topic), without = entry(0);
    cCurItem::instance().SetFileName(import);
    cCurItem::instance().SetFiletype(2);
    search(QStringLiteral("shared"));
    ASSERT_NE(node(QStringLiteral("J%1").arg(without)), nullptr);
    EXPECT_EQ(node(QStringLiteral("J%1").arg(without))->text(0), QStringLiteral("Jan. 07, 2008 - Topic: Ross' Journal"));
    EXPECT_EQ(node(QStringLiteral("J%1").arg(withTopic))->text(0), QStringLiteral("Jan. 07, 2008 - Topic: Shared topic"));
}

// A desktop style that puts pictures on a button box's OK and Cancel.
class PicturedButtonBoxes : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Qt's button box asks this hint whether its standard buttons carry icons. Other hints go
        // to the underlying style.
        if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST_F(SearchPaneTest, SearchPropertiesOkAndCancelAreWordsAsInEveryDialog)
{
    // Set before the dialog is built, because its buttons are made then. The application takes
    // ownership of the style.
    QApplication::setStyle(new PicturedButtonBoxes);
    short flags[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    frmSearchProps d({&flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5], &flags[6], &flags[7]});
    ASSERT_EQ(d.buttons->buttons().size(), 2);
    for (QAbstractButton* button : d.buttons->buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
}

TEST_F(SearchPaneTest, SearchPropertiesStoresOnOKOnlyAndStaysOnTheScreen)
{
    short flags[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // The dialog gets pointers to the caller's flags and writes through them. Index 0 is
    // objectives, 2 is tasks and 7 is the journal, so clearing tasks and journal gives 1, 1, 0, 1,
    // 1, 1, 1, 0.
    const std::array<short*, 8> pointers{&flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5], &flags[6], &flags[7]};
    {
        frmSearchProps d(pointers);
        EXPECT_EQ(uitest::shown(d.chkMajors->text()), QStringLiteral("Objectives"));
        EXPECT_EQ(uitest::shown(d.chkGoals->text()), QStringLiteral("Goals"));
        d.chkTasks->setChecked(false);
        d.chkJournal->setChecked(false);
        d.reject();
    }
    EXPECT_EQ(std::vector<short>(flags, flags + 8), std::vector<short>(8, 1));
    {
        frmSearchProps d(pointers);
        d.chkTasks->setChecked(false);
        d.chkJournal->setChecked(false);
        d.OK();
    }
    EXPECT_EQ(std::vector<short>(flags, flags + 8), (std::vector<short>{1, 1, 0, 1, 1, 1, 1, 0}));
    {
        frmSearchProps d(pointers);
        d.show();
        d.chkMajors->setChecked(false);
        // Losing the activation closes the dialog as a cancel does: the cleared first box is not
        // stored and flags[0] stays 1.
        QEvent away(QEvent::WindowDeactivate);
        QApplication::sendEvent(&d, &away);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(flags[0], 1);
    // Placed at a point, moved back onto the screen near its edges.
    frmSearchProps d(pointers);
    // The screen is passed in, so the expected places do not depend on the display the test runs
    // on.
    const QRect screen(0, 0, 1280, 800);
    const QSize size = d.size();
    // Each axis is corrected by itself. At x 1270 a dialog 300 wide would end at 1570, so x
    // becomes 1280 - 300 = 980 while y stays 120.
    const struct {
        QPoint at;
        QPoint placed;
    } cases[] = {
        {{100, 120}, {100, 120}},
        {{1270, 120}, {1280 - size.width(), 120}},
        {{100, 790}, {100, 800 - size.height()}},
        {{1279, 799}, {1280 - size.width(), 800 - size.height()}},
    };
    for (const auto& c : cases) {
        d.PlaceAt(c.at, screen);
        EXPECT_EQ(d.pos(), c.placed);
    }
}

TEST_F(SearchPaneTest, ThePrintButtonPrintsTheResultsUnderTheirCaption)
{
    // Fills the tree first, so that there are results to print.
    search(QStringLiteral("e"));
    ExpectPrintedToPdf(*pane->btnPrintSearch, tmp.file(QStringLiteral("search.pdf")),
                       QStringLiteral("search-results.pdf"));
}

} // namespace

// Follows the highlight between the tree (pane 1) and the search pane (pane 3): whichever pane is
// shown, its highlighted node must be the current item, since that is what Delete acts on.
TEST_F(SearchPaneTest, TheShownPanesHighlightedNodeIsTheItemActedOn)
{
    TreePane* tree = &window->Panel().Tree();
    const auto highlighted = [](const PaneTreeView* view) { return PaneTreeView::KeyOf(view->currentItem()); };
    struct Case {
        const char* name;
        const char* term;
        const char* clicked;   // the search result clicked
        const char* expected;  // the item the tree highlights and Delete names
        const char* text;
    };
    const Case cases[] = {
        {"a result the tree shows is highlighted there", "Sleep", "sleep", "sleep", "Sleep more"},
        {"a result the tree does not show gives way to the tree's highlight", "No status", "nostatus", "marathon",
         "Run a marathon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->Panel().ChoosePane(1);
        // Starts each case with marathon highlighted in the tree. That is the highlight the second
        // case falls back on, as the tree has no node for nostatus.
        tree->NodeClick(tree->Sink().ItemByKey(ids.key("G", "marathon")));
        window->Panel().ChoosePane(3);
        search(QString::fromLatin1(c.term));
        QTreeWidgetItem* result = node(ids.key("G", c.clicked));
        ASSERT_NE(result, nullptr);
        pane->NodeClick(result);
        // While the search pane is shown, the clicked result is the current item, even one that
        // the tree does not show.
        EXPECT_EQ(cCurItem::instance().Id(), ids[c.clicked]);

        // Showing the tree settles the two: sleep is highlighted there, while nostatus gives way
        // and marathon becomes the current item again.
        window->Panel().ChoosePane(1);
        EXPECT_EQ(highlighted(tree->tvwMain), ids.key("G", c.expected));
        EXPECT_EQ(cCurItem::instance().CurType(), ItemTypeCode::Goal);
        EXPECT_EQ(cCurItem::instance().Id(), ids[c.expected]);
        // The focus can be checked only where the platform gives the application a focused window.
        EXPECT_TRUE(tree->tvwMain->hasFocus() || !QApplication::focusWindow());

        // Delete asks about the highlighted item, and Enter (the default)
        // removes nothing.
        messages.clear();
        // Goes through the Edit menu's action, so the prompt shows which item the command itself
        // picked.
        window->Shell().Action(QStringLiteral("mnuEditDelete"))->trigger();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().prompt.contains(QLatin1Char('"') + QLatin1String(c.text) + QLatin1Char('"')))
            << messages.last().prompt.toStdString();
        EXPECT_EQ(messages.last().icon, MsgIcon::Question);
        EXPECT_EQ(messages.last().defaultAnswer, MsgAnswer::No);
        // Reads the row from the file rather than from the window, to show that the answer No left
        // it there.
        db::Database d = db::Database::open(file);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Goals WHERE Id = ?"), {ids[c.expected]}).toInt(), 1);
    }

    // The search pane shown again highlights the selection where it has it,
    // and a double click on a result shows it in the tree.
    search(QStringLiteral("Run"));
    window->Panel().ChoosePane(1);
    // Selects tenk while the search pane is hidden. It is among the hits for Run, so the pane has
    // to highlight it when it is shown again.
    tree->NodeClick(tree->Sink().ItemByKey(ids.key("G", "tenk")));
    window->Panel().ChoosePane(3);
    EXPECT_EQ(highlighted(pane->tvwSearch), ids.key("G", "tenk"));
    pane->ShowInTree(node(ids.key("G", "marathon")));
    // ShowInTree changes the pane by itself; the test does not call ChoosePane here.
    EXPECT_EQ(window->Panel().pubCurTab, 1);
    EXPECT_EQ(highlighted(tree->tvwMain), ids.key("G", "marathon"));
    EXPECT_EQ(cCurItem::instance().Id(), ids["marathon"]);
}

TEST_F(SearchPaneTest, ASearchWithoutHitsSaysSoUnderTheResults)
{
    search(QStringLiteral("no such words anywhere"));
    // The root and one line with the message. results() leaves that line out, so it does not count
    // as a hit.
    ASSERT_EQ(pane->Sink().NodeCount(), 2);
    EXPECT_EQ(pane->Sink().KeyAt(1), QStringLiteral("x0"));
    EXPECT_EQ(pane->Sink().ItemAt(2)->text(0), uitest::text("mdiMain.SearchNoResults"));
    EXPECT_TRUE(results().isEmpty());
}

TEST_F(SearchPaneTest, IdenticalHitsShowTheirParentsText)
{
    // The parent type tells which table the parent id belongs to: 2 goes with a goal, 3 with a
    // task, and 0 with id 0 puts the task at the top.
    const auto task = [&](qint32 parent, short parentType, const char* text) {
        return QStringLiteral("T%1").arg(treetest::AddEventRow(file, 3, parent, parentType, QLatin1String(text), 1, false,
                                                               0, treetest::d(2008, 2, 1), false, false));
    };
    const auto goal = [&](qint32 parent, const char* text) {
        return QStringLiteral("G%1").arg(
            treetest::AddGoalRow(file, parent, QLatin1String(text), 1, false, 0, treetest::d(2008, 2, 1), false));
    };
    // Alike tasks under a goal, under a task and at the top; one that only
    // begins alike; alike goals under two objectives.
    const QString underGoal = task(ids["marathon"], 2, "Warm up");
    const QString underTask = task(ids["project"], 3, "Warm up");
    const QString atTop = task(0, 0, "Warm up");
    const QString longer = task(ids["marathon"], 2, "Warm up slowly");
    const QString goalUnderHealth = goal(ids["health"], "Warm up");
    const QString goalUnderCareer = goal(ids["career"], "Warm up");

    search(QStringLiteral("warm up"));
    // The parent's text is added only to tell identical hits apart. "Warm up slowly" shares the
    // goal marathon with the first task but has a text of its own, so it gets no addition. The
    // task at the top is identical to others but has no parent to name.
    const struct {
        QString key;
        const char* text;
    } cases[] = {
        {underGoal, "Warm up (Run a marathon)"}, {underTask, "Warm up (Tidy the garage)"},
        {atTop, "Warm up"},                      {longer, "Warm up slowly"},
        {goalUnderHealth, "Warm up (Health)"},   {goalUnderCareer, "Warm up (career)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(node(c.key), nullptr);
        EXPECT_EQ(node(c.key)->text(0), QString::fromLatin1(c.text));
    }
}
