// The preferences dialog's frame: the property tree, the page shown with
// its title and coach text, the help topics, leaving without OK, and the
// coded lists of the start-up, appointment and time-frame pages.

#include "options/OptionsFixture.h"

#include "calendar/CalendarCommands.h"
#include "mainwindow/MainCommands.h"
#include "options/OptionsLists.h"
#include "options/OptionsPages.h"
#include "options/ui/ReportStyleGrid.h"
#include "reports/ReportWindowRules.h"
#include "services/AccessKeys.h"
#include "testsupport/ui/AccessKeyClashes.h"
#include "ui/ComboFill.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/RoutineBuilder.h"
#include "ui/DayDateEdit.h"
#include "ui/HelpKey.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <map>

namespace {

using namespace optionstest;

// Drives the dialog's property tree without a mouse. Tests name a node by the key stored under
// Qt::UserRole, so they depend neither on captions nor on positions in the tree.
class frmOptionsFrame : public OptionsRoutine {
protected:
    // Walks the whole tree, children included, and returns the first node whose key matches, or
    // nullptr when none does. The tree keeps ownership, so the pointer is good only while the
    // dialog lives.
    QTreeWidgetItem* Node(frmOptions& dialog, const QString& key)
    {
        for (QTreeWidgetItemIterator it(dialog.tvwProperties); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        return nullptr;
    }
    // Emits the tree's own click signal, so the dialog's handler runs even when the window was
    // never shown. The tree's current item is not moved by this, only the connected slots run.
    void Click(frmOptions& dialog, const QString& key)
    {
        QTreeWidgetItem* node = Node(dialog, key);
        // A failed ASSERT returns from Click alone. The calling test carries on, with the dialog
        // still on its former page.
        ASSERT_TRUE(node);
        emit dialog.tvwProperties->itemClicked(node, 0);
    }
};

TEST_F(frmOptionsFrame, TheTreeHoldsTwentySixNodesInOrderAllExpanded)
{
    struct Node {
        const char* key;
        const char* parent;
        const char* caption;
        const char* image;
    };
    // The rows stand in the order the iterator visits them, each group directly before its own
    // pages. An empty parent marks a group: 7 groups and 19 pages make the 26 nodes.
    const Node expected[] = {
        {"PS0", "", "frmOptions.PropTreeProgramSettings", "programsettings"},
        {"name", "PS0", "frmOptions.PropTreeName", "gears"},
        {"password", "PS0", "frmOptions.PropTreePassword", "gears"},
        {"startup", "PS0", "frmOptions.PropTreeStartUp", "gears"},
        {"numberdate", "PS0", "frmOptions.PropTreeNumberDate", "gears"},
        {"terminology", "PS0", "frmOptions.PropTreeTerminology", "gears"},
        {"ST0", "", "frmOptions.PropTreeSuccessTree", "successtree"},
        {"includeintree", "ST0", "frmOptions.PropTreeIncludeInTree", "gears"},
        {"iconsize", "ST0", "frmOptions.PropTreeIconSize", "gears"},
        {"CS0", "", "frmOptions.PropTreeCalendar", "calendar"},
        {"general", "CS0", "frmOptions.PropTreeCalendarGeneral", "gears"},
        {"appointment", "CS0", "frmOptions.PropTreeCalendarAppointment", "gears"},
        {"task", "CS0", "frmOptions.PropTreeCalendarTask", "gears"},
        {"export", "CS0", "frmOptions.PropTreeCalendarExport", "gears"},
        {"RS0", "", "frmOptions.PropTreeReports", "report"},
        {"includeinreports", "RS0", "frmOptions.PropTreeIncludeInReports", "gears"},
        {"reportfiltering", "RS0", "frmOptions.PropTreeReportFiltering", "gears"},
        {"reporttimeframe", "RS0", "frmOptions.PropTreeReportTimeFrame", "gears"},
        {"colorsfonts", "RS0", "frmOptions.PropTreeColorsFonts", "gears"},
        {"attachments", "RS0", "frmOptions.PropTreeAttachments", "gears"},
        {"GPH0", "", "frmOptions.PropTreeGraphs", "graph"},
        {"3dgraphs", "GPH0", "frmOptions.PropTreeGraphs3D", "gears"},
        {"LV0", "", "frmOptions.PropTreeListView", "listview"},
        {"listviewoptions", "LV0", "frmOptions.PropTreeListViewOptions", "gears"},
        {"GLM0", "", "frmOptions.PropTreeGlimmora", "glimmora"},
        {"imagesizebgcolor", "GLM0", "frmOptions.PropTreeImageSizeBGColor", "gears"},
    };
    frmOptions dialog(OptionsPage::IncludeInTree);
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(dialog.tvwProperties); *it; ++it)
        nodes.push_back(*it);
    // This must stop the test on a mismatch, because the loop below indexes expected by the
    // position of each node found.
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        const QTreeWidgetItem* node = nodes[i];
        EXPECT_EQ(node->data(0, Qt::UserRole).toString(), QLatin1String(expected[i].key));
        // A top-level node has no parent item and yields a null QString, which compares equal to
        // the empty parent key in the table.
        EXPECT_EQ(node->parent() ? node->parent()->data(0, Qt::UserRole).toString() : QString(),
                  QLatin1String(expected[i].parent));
        EXPECT_EQ(node->text(0), uitest::text(expected[i].caption));
        // The caption check alone would pass if both sides came back as the same "n/a", so that
        // text is ruled out separately.
        EXPECT_NE(node->text(0), QStringLiteral("n/a"));
        EXPECT_EQ(node->data(0, Qt::UserRole + 1).toString(), QLatin1String(expected[i].image));
        EXPECT_FALSE(node->icon(0).isNull());
        // Expansion is asked of groups only, since a node without children has nothing to expand.
        if (node->childCount() > 0)
            EXPECT_TRUE(node->isExpanded());
    }
    // Opening on page 6 shows the page of what the tree includes.
    EXPECT_EQ(dialog.stkPages->currentWidget()->objectName(), QStringLiteral("picIncludeInTree"));
    EXPECT_EQ(dialog.Control<QLabel>("lblTree")->text(), QStringLiteral("Vantrel Properties"));
}

TEST_F(frmOptionsFrame, APageNodeShowsItsPageAloneAGroupNodeChangesNothing)
{
    frmOptions dialog(OptionsPage::StartUp);
    // isVisible is false for every child of a window that is not shown, so the counts below need
    // the dialog on screen.
    dialog.show();
    for (const OptionsPageInfo& page : OptionsPages::All()) {
        SCOPED_TRACE(page.NodeKey);
        Click(dialog, QString::fromLatin1(page.NodeKey));
        EXPECT_EQ(dialog.pubCurTab, page.Page);
        // Counting the visible boxes over the full page range proves that the former page was
        // hidden, which checking the new page alone would not.
        int visible = 0;
        for (short p = OptionsPage::First; p <= OptionsPage::Last; ++p)
            visible += dialog.PageBox(p)->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 1);
        EXPECT_TRUE(dialog.PageBox(page.Page)->isVisible());
        EXPECT_EQ(dialog.PageBox(page.Page)->objectName(), QLatin1String(page.PageBox));
        EXPECT_EQ(dialog.lblProperty->text(), uitest::text(page.TitleKey));
        EXPECT_EQ(dialog.lblCoach->text(), uitest::text(page.CoachKey));
    }

    // The loop above ends on whichever page is listed last. Going back to a known page gives the
    // group clicks a fixed state to leave untouched.
    Click(dialog, QStringLiteral("startup"));
    for (const char* group : {"PS0", "ST0", "CS0", "RS0", "GPH0", "LV0", "GLM0"}) {
        SCOPED_TRACE(group);
        Click(dialog, QString::fromLatin1(group));
        EXPECT_EQ(dialog.pubCurTab, OptionsPage::StartUp);
        EXPECT_TRUE(dialog.PageBox(OptionsPage::StartUp)->isVisible());
        EXPECT_EQ(dialog.lblProperty->text(), uitest::text("frmOptions.lblProperty.StartUp"));
    }

    // The page already shown fetches its texts again and keeps its values.
    dialog.lblProperty->setText(QStringLiteral("stale"));
    dialog.lblCoach->setText(QStringLiteral("stale"));
    // The tick is turned away from its loaded value, so a page click that loaded the settings
    // again would show up as a changed tick.
    dialog.Control<QCheckBox>("chkShowBusyBar")->setChecked(!dialog.Control<QCheckBox>("chkShowBusyBar")->isChecked());
    const bool ticked = dialog.Control<QCheckBox>("chkShowBusyBar")->isChecked();
    Click(dialog, QStringLiteral("appointment"));
    Click(dialog, QStringLiteral("appointment"));
    EXPECT_EQ(dialog.lblProperty->text(), uitest::text("frmOptions.lblProperty.Appointment"));
    EXPECT_EQ(dialog.lblCoach->text(), uitest::text("frmOptions.lblCoach.Appointment"));
    EXPECT_EQ(dialog.Control<QCheckBox>("chkShowBusyBar")->isChecked(), ticked);
}

// OK, Cancel and Help each carry an access key that no other control of
// the dialog, on any page, carries.
TEST_F(frmOptionsFrame, OkCancelAndHelpHaveAccessKeysOfTheirOwn)
{
    frmOptions dialog(OptionsPage::First);
    // Gathers every caption under its access key, so a key used twice shows as a list with two
    // entries and the failure message names both.
    std::map<QChar, QStringList> captionsByKey;
    // findChildren searches all levels and takes in hidden widgets, so the pages not shown at the
    // moment are counted as well.
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            text = label->text();
        // Widgets that are neither buttons nor buddied labels leave the text empty. They drop out
        // here together with captions that have no key.
        if (const QChar key = AccessKeys::KeyOf(text); !key.isNull())
            captionsByKey[key] << text;
    }
    const struct {
        QPushButton* button;
        const char* caption;
    } buttons[] = {
        {dialog.btnOK, "&OK"},
        {dialog.btnCancel, "&Cancel"},
        {dialog.btnHelp, "&Help"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        const QChar key = AccessKeys::KeyOf(b.button->text());
        ASSERT_FALSE(key.isNull());
        // The list must hold this one caption and nothing else. A second control with the same
        // caption would fail too, since the list would then have two equal entries.
        EXPECT_EQ(captionsByKey[key], QStringList{b.button->text()});
    }
    // And so does every control of a page beside them, once the dialog shows.
    dialog.show();
    // Lets events posted by showing the dialog be handled before the keys are compared.
    QApplication::processEvents();
    // Comparing the joined text with an empty string, rather than testing for an empty list, makes
    // a failure print the clashes themselves.
    EXPECT_EQ(accesskeys::Clashes(dialog).join(QLatin1Char('\n')).toStdString(), "");
}

// The Colors and Fonts sample names an objective by the routine's own term
// and sends the user to the settings above it (there is no toolbar); the
// export page says what its choices need that Linux lacks.
TEST_F(frmOptionsFrame, PageTextsUseTheRoutinesTermsAndSayWhatLinuxLacks)
{
    // The term is set before the dialog is built, so the sample has it when its cells are filled.
    cRoutine::instance().ObjectiveTerm = QStringLiteral("Dream");
    frmOptions dialog(OptionsPage::ColorsFonts);
    EXPECT_EQ(dialog.ssReport->Cell(2, 4)->text(), QStringLiteral("Dream:"));
    const QString notes = dialog.ssReport->Cell(4, 13)->text();
    EXPECT_FALSE(notes.contains(QStringLiteral("toolbar"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("above"))) << notes.toStdString();
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("lblExportLinuxNote"));
    ASSERT_NE(note, nullptr);
    // The dialog was opened on the colors page, yet the note must already sit on the export page,
    // so pages are built whichever one is opened first.
    EXPECT_EQ(note->parentWidget(), dialog.PageBox(OptionsPage::Export));
    EXPECT_EQ(note->text(), uitest::text("frmOptions.lblExportLinuxNote"));
    EXPECT_TRUE(note->text().contains(QStringLiteral("Linux")));
}

// Both ways to ask for help, the button and F1, must lead to the topic of the page shown,
// including for page numbers outside the range.
TEST_F(frmOptionsFrame, HelpOpensThePageShownsTopicAndTheHowTosTheirs)
{
    RecordingShellPort shell;
    // Builds the expected file name from a page number. Page 3 gives
    // "Vantrel_Properties_-_Start-Up_Window_Settings.htm", and a number without a case falls
    // through to the name page's topic.
    const auto topic = [](short page) {
        return QStringLiteral("Vantrel_Properties_-_%1.htm").arg(QLatin1String([page] {
            switch (page) {
            case 2: return "Password_Settings";
            case 3: return "Start-Up_Window_Settings";
            case 4: return "Number_and_Date_Settings";
            case 5: return "Terminology_Settings";
            case 6: return "Success_Tree_Settings";
            case 7: return "Success_Tree_Icon_Size_Settings";
            case 8: return "Calendar_Settings";
            case 9: return "Appointment_Settings";
            case 10: return "Task_Settings";
            case 11: return "Export_Settings";
            case 12: return "Report_Settings";
            case 13: return "Report_Filter_Settings";
            case 14: return "Report_Time-Frame_Settings";
            case 15: return "Report_Colors_and_Fonts";
            case 16: return "Report_Attachment_Settings";
            case 17: return "Graph_Settings";
            case 18: return "List_View_Settings";
            case 19: return "Glimmora_Image_Settings";
            default: return "Name_Settings";  // 1, and 0 and 20
            }
        }()));
    };
    // Runs one step past each end of the 19 pages: 0 and 20 must open a usable page and give the
    // same topic as page 1.
    for (short page = 0; page <= 20; ++page) {
        SCOPED_TRACE(page);
        frmOptions dialog(page);
        // The dialog is not shown here, so isVisible would be false. isVisibleTo asks whether the
        // page would appear once its window did.
        EXPECT_TRUE(dialog.stkPages->currentWidget()->isVisibleTo(&dialog));
        shell.clear();
        dialog.btnHelp->click();
        Press(dialog, Qt::Key_F1);
        // One entry comes from the button and one from F1. An exact list also catches a key press
        // that opens the topic twice or not at all.
        EXPECT_EQ(shell.fileNames(), (QStringList{topic(page), topic(page)}));
        EXPECT_EQ(HelpKey::TopicAt(dialog.btnOK), QStringLiteral("Vantrel6/") + topic(page));
    }
    frmOptions dialog(OptionsPage::Export);
    shell.clear();
    dialog.Control<QPushButton>("btnHowToOutlook")->click();
    dialog.Control<QPushButton>("btnHowToPalm")->click();
    EXPECT_EQ(shell.fileNames(), (QStringList{QStringLiteral("How_To_Export_To_Microsoft_Outlook.htm"),
                                              QStringLiteral("How_To_Export_To_Palm.htm")}));
    // Showing comes before the two negative checks, which would hold for any control of a hidden
    // dialog and so prove nothing.
    dialog.show();
    EXPECT_TRUE(dialog.Control<QPushButton>("btnHowToOutlook")->isVisible());
    EXPECT_FALSE(dialog.Control<QRadioButton>("rdoExportToAct")->isVisible());
    EXPECT_FALSE(dialog.Control<QPushButton>("btnHowToAct")->isVisible());
}

// Each way out is run through the real modal call after two settings were changed, so that
// anything written on leaving would alter the file's bytes.
TEST_F(frmOptionsFrame, CancelEscapeAndTheCloseBoxLeaveItCancelledAndTheFileAsItWas)
{
    const QByteArray before = FileBytes();
    const std::vector<std::pair<const char*, std::function<void(frmOptions&)>>> leaving = {
        {"Cancel", [](frmOptions& d) { d.btnCancel->click(); }},
        {"Escape", [](frmOptions& d) { Press(d, Qt::Key_Escape); }},
        {"close box", [](frmOptions& d) { d.close(); }},
    };
    // Holds the steps to run inside the next modal dialog. They must be handed over before Run,
    // which does not return until the dialog has closed.
    uitest::ScriptedModal modal;
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        // The copy in the capture list is needed because a structured binding cannot be captured
        // by plain reference in C++17.
        modal.then([&, leave = leave](QDialog& d) {
            auto& dialog = static_cast<frmOptions&>(d);
            // The flag is already true before anything is pressed, so a way out that does nothing
            // special still counts as cancelled.
            EXPECT_TRUE(dialog.pubWasCancelled);
            // These two edits make the settings differ from the stored ones. Without them an
            // unwanted save could write back equal values and go unnoticed.
            dialog.Control<QCheckBox>("chkShowBusyBar")->setChecked(!dialog.Control<QCheckBox>("chkShowBusyBar")->isChecked());
            Pick(*dialog.cboTimeFrame, 3);
            leave(dialog);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_TRUE(dialog.pubWasCancelled);
        });
        EXPECT_FALSE(frmOptions::Run(OptionsPage::Appointment));
        EXPECT_EQ(FileBytes(), before);
    }
    // Three modals for three ways out means that no further dialog, such as a question about the
    // changes, came up in between.
    EXPECT_EQ(modal.shown.size(), 3u);
    EXPECT_EQ(modal.shown.front(), uitest::text("frmReportOptions.Caption"));
}

// Compares the page numbers the callers pass with the name of the page box that really appears, so
// a renumbering on either side is noticed.
TEST_F(frmOptionsFrame, EveryCallerOpensTheDialogOnItsPage)
{
    MainWindowParts parts;
    // The override has to be in place before InstallOpeners, so that the openers land in this
    // test's own parts, which are checked next.
    MainWindowParts::Override installed(parts);
    frmOptions::InstallOpeners();
    ASSERT_TRUE(parts.Preferences);
    ASSERT_TRUE(parts.PreferencesOnPage);
    uitest::ScriptedModal modal;
    std::vector<QString> shown;
    // Notes which page the dialog is on while it is open, as the dialog is no longer there to ask
    // once the opener returns.
    const auto record = [&](QDialog& d) { shown.push_back(static_cast<frmOptions&>(d).stkPages->currentWidget()->objectName()); };

    struct Case {
        const char* caller;
        short page;
        const char* pageBox;
    };
    std::vector<Case> cases = {
        {"the tree pane's options", OptionsPage::IncludeInTree, "picIncludeInTree"},
        {"the calendar's appointment options", CalendarCommands::AppointmentsOptionsPage, "picAppointment"},
        {"the calendar's task options", CalendarCommands::TasksOptionsPage, "picTask"},
    };
    // Pairs a report type with the page its options open on. Several types may share a page, as 1
    // and 2 do.
    const std::pair<qint32, const char*> reports[] = {
        {1, "picReportFiltering"}, {2, "picReportFiltering"}, {3, "picIncludeInReports"}, {7, "picReportTimeFrame"},
        {11, "picName"}, {13, "picGraphs"}, {14, "picReportTimeFrame"}, {16, "picGlimmoraOptions"}};
    // The page number comes from the rule under test while the box name is spelled out here, so
    // the two are independent of each other.
    for (const auto& [type, box] : reports)
        cases.push_back({"the reports window's options", ReportWindowRules::OptionsPageFor(type), box});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        SCOPED_TRACE(c.page);
        // Emptied for each case, so that the size check proves exactly one dialog was opened by
        // this call.
        shown.clear();
        modal.then(record);
        EXPECT_FALSE(parts.PreferencesOnPage(c.page));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], QLatin1String(c.pageBox));
    }
    // The opener that takes no page number must come up on the name page.
    shown.clear();
    modal.then(record);
    EXPECT_FALSE(parts.Preferences());
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("picName")});
}

// --- The coded lists

class frmOptionsLists : public OptionsRoutine {};

TEST_F(frmOptionsLists, TheStartUpWindowFillsItsContentsListEndingOnTheFirstEntry)
{
    // A routine with its own words for goals and creeds.
    cRoutine& routine = cRoutine::instance();
    routine.GoalTerm = QStringLiteral("Dream");
    routine.CreedTerm = QStringLiteral("Motto");
    // These are stored codes, which count from 1, while list rows count from 0. Window 1 with
    // contents 2 is therefore expected at rows 0 and 1.
    routine.StartUpWindow = 1;
    routine.StartUpWindowContents = 2;
    frmOptions dialog(OptionsPage::StartUp);

    EXPECT_EQ(Entries(*dialog.cboStartUpWindow),
              (std::vector<Entry>{{uitest::text("frmOptions.StartUpWindowCalendar"), 1},
                                  {uitest::text("frmOptions.StartUpWindowReport"), 2},
                                  {uitest::text("frmOptions.StartUpWindowJournal"), 3},
                                  {uitest::text("frmOptions.StartUpWindowListView"), 4},
                                  {uitest::text("frmOptions.StartUpWindowScratchPad"), 5}}));
    // The stored window and contents are selected.
    EXPECT_EQ(dialog.cboStartUpWindow->currentIndex(), 0);
    EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), 1);

    cTranslator t;
    // Two ways to look up a text: plain takes it as it stands, and terms has the routine's own
    // words put in.
    const auto plain = [&](const char* key) { return t.GetContents(QString::fromLatin1(key)); };
    const auto terms = [&](const char* key) { return t.GetTranslatedContents(QString::fromLatin1(key)); };
    const QString bar = QStringLiteral("____");
    const QString dash = QStringLiteral("----");
    struct Case {
        // A row of the window list, not its code: 1 is the report window, 2 the journal, 3 the
        // list view and 0 the calendar.
        int window;
        std::vector<Entry> entries;
    };
    // The dialog opens on row 0, so the calendar comes last; picked first, it would be no change.
    // Separators take up rows without using a code, so code 8, the creed report, sits in row 9.
    const Case cases[] = {
        {1, {{terms("ObjectiveReport"), 1}, {terms("ObjectiveSupportReport"), 2}, {terms("RoutineOutlineReport"), 3},
             {bar, -1}, {terms("GoalTimeLineReport"), 4}, {terms("GoalNoticesReport"), 5},
             {terms("InsufficientSupportReport"), 6}, {terms("AchievementReport"), 7}, {bar, -1},
             {terms("SuccessCreedReport"), 8}, {terms("SuccessQuestionReport"), 9}, {terms("SuccessStimulantReport"), 10},
             {bar, -1}, {terms("PerformanceReport"), 11}, {terms("LoginHistoryReport"), 12}, {bar, -1},
             {terms("SuccessIndicatorsGraph"), 13}, {terms("SuccessIndicatorsHistoryGraph"), 14}, {bar, -1},
             {terms("MotivatingImageReport"), 16}}},
        {2, {{plain("frmOptions.StartUpWindowJournalDefault"), 1}}},
        {3, {{plain("frmListView.ComboAll"), 1}, {dash, -1}, {terms("frmListView.ComboObjective"), 2},
             {terms("frmListView.ComboGoal"), 3}, {terms("frmListView.ComboTask"), 4},
             {terms("frmListView.ComboAppointment"), 5}, {dash, -1}, {terms("frmListView.ComboCreed"), 6},
             {terms("frmListView.ComboQuestion"), 7}, {terms("frmListView.ComboStimulant"), 8}, {dash, -1},
             {terms("frmListView.ComboPastDue"), 9}}},
        {0, {{plain("frmOptions.StartUpWindowCalendarDayView"), 1},
             {plain("frmOptions.StartUpWindowCalendarColumnView"), 2},
             {plain("frmOptions.StartUpWindowCalendarWeekView"), 3}}},
    };
    // Each pick changes the window, so each refills the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Pick(*dialog.cboStartUpWindow, c.window);
        EXPECT_EQ(Entries(*dialog.cboStartUpWindowContents), c.entries);
        EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), 0);
        // Separators carry code -1 and must not be selectable, while every other entry must be.
        for (int i = 0; i < int(c.entries.size()); ++i)
            EXPECT_EQ(Choosable(*dialog.cboStartUpWindowContents, i), c.entries[size_t(i)].code != -1) << i;
    }
    // The routine's own words reach the translated entries only.
    Pick(*dialog.cboStartUpWindow, 1);
    // Row 4 is the goal time line report: three reports and a separator come before it.
    EXPECT_TRUE(dialog.cboStartUpWindowContents->itemText(4).contains(QStringLiteral("Dream")));
    Pick(*dialog.cboStartUpWindow, 3);
    // Row 7 is the creed entry, just after the list's second separator.
    EXPECT_TRUE(dialog.cboStartUpWindowContents->itemText(7).contains(QStringLiteral("Motto")));

    // A choice made for one window is not kept when the window comes back.
    Pick(*dialog.cboStartUpWindow, 0);
    // Takes the week view, the last of the three rows, so a kept choice would show as row 2 rather
    // than row 0 at the end.
    Pick(*dialog.cboStartUpWindowContents, 2);
    Pick(*dialog.cboStartUpWindow, 2);
    Pick(*dialog.cboStartUpWindow, 0);
    EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), 0);
}

TEST_F(frmOptionsLists, TheScratchPadOffersItsTitledPagesAndAStoredSeparatorStillLoads)
{
    // Clears the table first, so the list can be compared entry for entry with the pages added
    // below.
    db::Database::open(file).execute(QStringLiteral("DELETE FROM ScratchPad"));
    const auto page = [&](const QVariant& title) {
        return RoutineBuilder::AddRow(file, QStringLiteral("ScratchPad"), {{QStringLiteral("Title"), title}});
    };
    const int ideas = page(QStringLiteral("Ideas"));
    // A page without a title must not be offered. It is placed between the two titled ones so that
    // a gap or an extra row would shift the second.
    page(QVariant());
    const int books = page(QStringLiteral("<b>Books</b>"));
    cRoutine& routine = cRoutine::instance();
    // Here 5 is the stored code of the scratch pad window, whose contents are coded by the page's
    // row id instead of a fixed number.
    routine.StartUpWindow = 5;
    routine.StartUpWindowContents = books;
    {
        frmOptions dialog(OptionsPage::StartUp);
        EXPECT_EQ(Entries(*dialog.cboStartUpWindowContents),
                  (std::vector<Entry>{{QStringLiteral("Ideas"), ideas}, {QStringLiteral("<b>Books</b>"), books}}));
        // Row 1, not 2, because the untitled page takes no row.
        EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), 1);
    }
    // A page numbered beyond 16 bits is offered and selected like any other.
    db::Database::open(file).execute(QStringLiteral("INSERT INTO ScratchPad (Id, Title) VALUES (40000, 'Later')"));
    // 40000 is above 32767, the largest value of a signed 16-bit number. Squeezed into one it
    // would turn into -25536 and match no page.
    routine.StartUpWindowContents = 40000;
    {
        frmOptions dialog(OptionsPage::StartUp);
        EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), 2);
        EXPECT_EQ(modFuncs::SelectedCode(*dialog.cboStartUpWindowContents), 40000);
    }
    // A stored separator (-1) names nothing, and still loads as it was.
    routine.StartUpWindow = 2;
    routine.StartUpWindowContents = -1;
    {
        frmOptions dialog(OptionsPage::StartUp);
        // Several entries of the report list share the code -1. The first of them, in row 3 after
        // the first three reports, is the one selected.
        EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), 3);
        EXPECT_EQ(modFuncs::SelectedCode(*dialog.cboStartUpWindowContents), -1);
    }
    // A content the window's list lacks selects nothing; a routine without
    // pages gives an empty list.
    db::Database::open(file).execute(QStringLiteral("DELETE FROM ScratchPad"));
    routine.StartUpWindow = 5;
    // The id still names the page deleted just above, so the stored contents point at nothing when
    // the dialog loads.
    routine.StartUpWindowContents = ideas;
    frmOptions dialog(OptionsPage::StartUp);
    EXPECT_EQ(dialog.cboStartUpWindowContents->count(), 0);
    EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), -1);
}

// Picks each of the 16 frames on two fixed days and compares both date fields with dates worked
// out by hand or by day arithmetic.
TEST_F(frmOptionsLists, TheTimeFrameSetsTheDatesOfItsFrame)
{
    // A Sunday that is also the first of its month is the edge case, where this week and this
    // month both begin today. The Wednesday after it lies inside both.
    const DayNumber sunday = d(2026, 3, 1);
    const DayNumber wednesday = d(2026, 3, 4);
    struct Case {
        int frame;
        DayNumber start;  // 0: the dates stay as they were
        DayNumber end;
    };
    const DayNumber kept = d(2020, 1, 1);
    const auto cases = [&](DayNumber today) {
        const int weekday = today == sunday ? 0 : 3;
        // Weeks begin on Sunday. From Wednesday 4 March, three days back is 1 March, so frame 5,
        // the week before, runs from 22 to 28 February.
        const DayNumber thisSunday = today - weekday;
        // Frames 10 to 14 count today as one of their days, so 7 days reach back only 6: on 4
        // March frame 10 starts on 26 February.
        return std::vector<Case>{
            {0, 0, 0},
            {1, today, today},  // no logins: all of it starts today
            {2, today, today},
            {3, today - 1, today - 1},
            {4, thisSunday, today},
            {5, thisSunday - 7, thisSunday - 1},
            {6, d(2026, 3, 1), today},
            {7, d(2026, 2, 1), d(2026, 2, 28)},
            {8, d(2026, 1, 1), today},
            {9, d(2025, 1, 1), d(2025, 12, 31)},
            {10, today - 6, today},
            {11, today - 29, today},
            {12, today - 89, today},
            {13, today - 179, today},
            {14, today - 364, today},
            {15, 0, 0},
        };
    };
    // Frame 1 is expected to start today only because no login is on record, so the log has to be
    // empty.
    db::Database::open(file).execute(QStringLiteral("DELETE FROM LogInfo"));
    for (DayNumber today : {sunday, wednesday}) {
        // Today must be pinned before the dialog is built and stay pinned while the frame is
        // picked, or the real date would decide the result.
        PinnedToday pinned(today);
        for (const Case& c : cases(today)) {
            SCOPED_TRACE(QStringLiteral("%1, frame %2").arg(Days::ToDate(today).toString(), QString::number(c.frame)).toStdString());
            frmOptions dialog(OptionsPage::ReportTimeFrame);
            // The fields start on two different days far from all expected ones, so an untouched
            // date, or a start and end mixed up, can be told apart.
            dialog.dtpSDate->setDay(kept);
            dialog.dtpEDate->setDay(kept + 1);
            Pick(*dialog.cboTimeFrame, c.frame);
            // A 0 in the table stands for no change, so the comparison falls back to the date put
            // in before the pick.
            EXPECT_EQ(dialog.dtpSDate->day(), c.start ? c.start : kept);
            EXPECT_EQ(dialog.dtpEDate->day(), c.end ? c.end : kept + 1);
        }
    }
}

// Loading must select by code and leave row -1 when no entry has that code, without recalculating
// the dates.
TEST_F(frmOptionsLists, TheStoredFrameUnitsAndTimesAreSelectedAndTheDatesAsStored)
{
    cRoutine& routine = cRoutine::instance();
    routine.ReportSDate = d(2024, 5, 6);
    routine.ReportEDate = d(2024, 6, 7);
    struct Case {
        short frame;
        int frameIndex;
        short units;
        int unitsIndex;
    };
    // Frames 16 and -1 lie outside the codes 0 to 15, and units 5 is neither 2 nor 3, so each of
    // these must select nothing. Units 2 and 3 are rows 0 and 1.
    const Case cases[] = {{4, 4, 2, 0}, {16, -1, 3, 1}, {-1, -1, 5, -1}, {15, 15, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        routine.ReportTimeFrame = c.frame;
        routine.CalendarTimeUnits = c.units;
        frmOptions dialog(OptionsPage::Appointment);
        EXPECT_EQ(dialog.cboTimeFrame->count(), 16);
        EXPECT_EQ(dialog.cboTimeFrame->currentIndex(), c.frameIndex);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(dialog.cboTimeFrame->itemData(i).toInt(), i);
        EXPECT_EQ(Entries(*dialog.cboTimeUnits),
                  (std::vector<Entry>{{uitest::text("frmReport.CalendarTimeUnits15"), 2},
                                      {uitest::text("frmReport.CalendarTimeUnits30"), 3}}));
        EXPECT_EQ(dialog.cboTimeUnits->currentIndex(), c.unitsIndex);
        // Frame 4 would set this week's dates if it were picked by hand. Selecting it while
        // loading must not overwrite the stored range.
        EXPECT_EQ(dialog.dtpSDate->day(), d(2024, 5, 6));
        EXPECT_EQ(dialog.dtpEDate->day(), d(2024, 6, 7));
    }

    // The four time lists hold the rows of Times; a stored time selects the
    // quarter hour that holds it, 1440 minutes no row.
    routine.CalendarTimeStart = 370;
    // 1440 / 15 is 96, which would be row 97, one past the last of the 96 rows. The last minute of
    // the day, 1439, still belongs to row 96.
    routine.CalendarTimeEnd = 1440;
    routine.CalendarPrimeTimeStart = 0;
    routine.CalendarPrimeTimeEnd = 1439;
    frmOptions dialog(OptionsPage::Appointment);
    EXPECT_EQ(dialog.Control<QComboBox>("cboCalStartTime")->count(), 96);
    EXPECT_EQ(dialog.Control<QComboBox>("cboCalStartTime")->itemData(0).toInt(), 1);
    EXPECT_EQ(modFuncs::SelectedCode(*dialog.Control<QComboBox>("cboCalStartTime")), 25);
    EXPECT_EQ(dialog.Control<QComboBox>("cboCalEndTime")->currentIndex(), -1);
    EXPECT_EQ(modFuncs::SelectedCode(*dialog.Control<QComboBox>("cboStartTime")), 1);
    EXPECT_EQ(modFuncs::SelectedCode(*dialog.Control<QComboBox>("cboEndTime")), 96);
}

} // namespace
