// The preferences dialog's pages: what each control shows of the routine's
// preferences and their fallbacks, the report styles page with its working
// copy and preview, and OK storing every page with the objective ticks in
// one transaction, or nothing when the file refuses.

#include "options/OptionsFixture.h"

#include "ui/ColorButton.h"
#include "options/FontChoicePort.h"
#include "options/ObjectiveFilter.h"
#include "options/OptionsPages.h"
#include "options/ui/ReportStyleGrid.h"
#include "platform/ColorPickerPort.h"
#include "platform/db/Database.h"
#include "services/PasswordHash.h"
#include "ui/ComboFill.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInMainWindow.h"
#include "testsupport/ui/TypedDate.h"
#include "ui/DayDateEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>

namespace {

using namespace optionstest;

// Stands in for the main window and counts the calls, so a test can tell that a stored OK
// refreshes it exactly once and a refused one not at all.
class TermsWindow : public StandInMainWindow {
public:
    void UpdateTerminology() override { ++updates; }
    void UpdateStatusBar() override { ++statusBars; }
    int updates = 0;
    int statusBars = 0;
};

// Plays the user in the font dialog: with an answer set it is chosen, without one the dialog
// counts as cancelled and the font is left as it came.
class ScriptedFonts : public FontChoicePort {
public:
    bool Choose(FontChoice& font) override
    {
        // The offered font is kept before the answer overwrites it, so a test can see what the
        // dialog was opened with even when a font is chosen.
        shown = font;
        if (!answer)
            return false;
        font = *answer;
        return true;
    }
    std::optional<FontChoice> answer;
    FontChoice shown;
};

// The same for the colour picker. The chosen colour goes back through CurrentColor, which stays
// untouched when there is no answer.
class ScriptedColors : public ColorPickerPort {
public:
    bool Show() override
    {
        if (!answer)
            return false;
        CurrentColor = *answer;
        return true;
    }
    std::optional<qint32> answer;
};

class frmOptionsPages : public OptionsRoutine {
protected:
    void SetUp() override
    {
        // The base set-up loads the routine, so the terms are filled in after it; a load
        // afterwards would replace them.
        OptionsRoutine::SetUp();
        // The routine a user has: every term has its word.
        cRoutine& routine = cRoutine::instance();
        // The pointers reach the routine's own strings, so empty terms are filled in place and a
        // term that already has a word keeps it. This changes memory only.
        for (QString* term : {&routine.ObjectiveTerm, &routine.GoalTerm, &routine.TaskTerm, &routine.AppointmentTerm,
                              &routine.CreedTerm, &routine.QuestionTerm, &routine.StimulantTerm})
            if (term->isEmpty())
                *term = QStringLiteral("Item");
        // The window must exist before the override that puts it in place of the main window.
        window.emplace();
        installed.emplace(*window);
    }
    void TearDown() override
    {
        // The override goes first, so nothing reaches the counting window while the base class
        // puts the routine's preferences back.
        installed.reset();
        OptionsRoutine::TearDown();
    }
    // The check boxes with the preference each shows.
    static std::vector<std::pair<const char*, bool RoutinePreferences::*>> Checks()
    {
        // Pairing each box with a pointer to its preference lets one loop set, read or turn them
        // all. A new check box of this kind needs only a line here to be covered by the tests of
        // showing and of storing.
        return {
            {"chkShowCompletedInTree", &RoutinePreferences::ShowCompletedItemsInTree},
            {"chkShowNotCompletedInTree", &RoutinePreferences::ShowNotCompletedItemsInTree},
            {"chkShowArchivedInTree", &RoutinePreferences::ShowArchivedItemsInTree},
            {"chkShowAppTasksInTree", &RoutinePreferences::ShowAppTasksInTree},
            {"chkUseLargeIconsInTree", &RoutinePreferences::UseLargeIconsInTree},
            {"chkShowBusyDays", &RoutinePreferences::ShowBusyDays},
            {"chkShowBusyBar", &RoutinePreferences::CalendarShowBusyBar},
            {"chkShow24Hour", &RoutinePreferences::Calendar24Hour},
            {"chkShowTaskNotes", &RoutinePreferences::ShowNotesInTaskList},
            {"chkShowTaskParent", &RoutinePreferences::ShowParentInTaskList},
            {"chkShowImages", &RoutinePreferences::ShowImagesInReports},
            {"chkShowNotes", &RoutinePreferences::ShowNotesInReports},
            {"chkShowBenefits", &RoutinePreferences::ShowBenefitsInReports},
            {"chkShowReasons", &RoutinePreferences::ShowReasonsInReports},
            {"chkShowItemSettings", &RoutinePreferences::ShowItemSettingsInReports},
            {"chkShowRORs", &RoutinePreferences::ShowRORsInReports},
            {"chkShowArchived", &RoutinePreferences::ShowArchivedItemsInReports},
            {"chkShowCompleted", &RoutinePreferences::ShowCompletedItemsInReports},
            {"chkShowNotCompleted", &RoutinePreferences::ShowNotCompletedItemsInReports},
            {"chkShowAppTasks", &RoutinePreferences::ShowAppTasksInReports},
            {"chkUseExternalVideoPlayer", &RoutinePreferences::UseExternalVideoPlayer},
            {"chkSoundFilesAutoPlay", &RoutinePreferences::SoundFilesAutoPlay},
            {"chkVideoFilesAutoPlay", &RoutinePreferences::VideoFilesAutoPlay},
            {"chkShow3DGraphs", &RoutinePreferences::Show3DGraphs},
            {"chkListViewShowParent", &RoutinePreferences::ListViewShowParents},
        };
    }
    // The routine as the file holds it, read afresh.
    RoutinePreferences Stored()
    {
        // Load overwrites the routine in memory, so the present preferences are put aside first
        // and put back at the end. A test can therefore look at the file through this and still
        // check afterwards what memory holds.
        cRoutine& routine = cRoutine::instance();
        const RoutinePreferences memory = routine;
        routine.Load();
        const RoutinePreferences stored = routine;
        // The cast confines the assignment to the preferences; the rest of the routine stays as
        // Load has just left it.
        static_cast<RoutinePreferences&>(routine) = memory;
        return stored;
    }
    void AddObjectives()
    {
        // ParentId 0 puts them at the top level, as objectives. They start unticked for reports,
        // so a tick set by a test is a real change.
        for (const char* title : {"Health", "Career"})
            RoutineBuilder::AddRow(file, QStringLiteral("Goals"),
                                   {{QStringLiteral("Title"), QString::fromLatin1(title)},
                                    {QStringLiteral("ParentId"), 0},
                                    {QStringLiteral("PriorityId"), 3},
                                    {QStringLiteral("ShowInReports"), false}});
    }
    static const QLineEdit* Box(const frmOptions& dialog, const char* name)
    {
        // The name must be that of one of the dialog's line edits: findChild gives null for any
        // other, and the callers use the result at once.
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // The override refers to the window, so it is declared after it and destroyed before it. Both
    // are optional because they can only be made once the base set-up has run.
    std::optional<TermsWindow> window;
    std::optional<MainWindowPort::Override> installed;
};

TEST_F(frmOptionsPages, EveryPageShowsItsPreferences)
{
    cRoutine& routine = cRoutine::instance();
    routine.First = QStringLiteral("Ann");
    routine.Last = QStringLiteral("Lee");
    // The routine holds the password in its stored form, and the dialog shows both password boxes
    // empty rather than anything made from it.
    routine.Password = PasswordHash::Store(QStringLiteral("secret"));
    routine.CurrencyChar = QStringLiteral("E");
    routine.DecimalChar = QStringLiteral(",");
    routine.SepChar = QStringLiteral(".");
    routine.ObjectiveTerm = QStringLiteral("Dream");
    routine.StimulantTerm = QStringLiteral("Spark");
    routine.DateFormat = 6;
    routine.TaskListNotesColor = 0x00112233;
    routine.ListViewParentColor = 0x00445566;
    routine.GlimmoraBGColor = 0x00778899;
    routine.SoundFilesToShow = QStringLiteral("Songs|*.ogg");
    routine.VideoFilesToShow = QStringLiteral("Films|*.mkv");
    const auto checks = Checks();
    // Every third preference is off and the others on, so a box that is stuck in one state or
    // bound to the wrong preference is likely to show.
    for (std::size_t i = 0; i < checks.size(); ++i)
        routine.*checks[i].second = i % 3 != 0;

    // The dialog opens on the name page, yet controls of many other pages are checked right away:
    // constructing it fills them all, whichever page is shown.
    frmOptions dialog(OptionsPage::Name);
    for (std::size_t i = 0; i < checks.size(); ++i)
        EXPECT_EQ(dialog.Control<QCheckBox>(checks[i].first)->isChecked(), i % 3 != 0) << checks[i].first;
    const std::pair<const char*, QString> texts[] = {
        {"txtFirst", QStringLiteral("Ann")},          {"txtLast", QStringLiteral("Lee")},
        {"txtPassword", QString()},                   {"txtVerify", QString()},
        {"txtCurChar", QStringLiteral("E")},          {"txtDecChar", QStringLiteral(",")},
        {"txtSepChar", QStringLiteral(".")},          {"txtObjective", QStringLiteral("Dream")},
        {"txtStimulant", QStringLiteral("Spark")},    {"txtSoundFilter", QStringLiteral("Songs|*.ogg")},
        {"txtVideoFilter", QStringLiteral("Films|*.mkv")},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(Box(dialog, name)->text(), text) << name;
    // This compares the code of the selected entry, not its row, since the two differ in this
    // list.
    EXPECT_EQ(modFuncs::SelectedCode(*dialog.cboDateFormat), 6);
    EXPECT_EQ(dialog.Control<ColorButton>("btnTaskNotesColor")->color(), 0x00112233);
    EXPECT_EQ(dialog.Control<ColorButton>("btnListViewParentColor")->color(), 0x00445566);
    EXPECT_EQ(dialog.Control<ColorButton>("ctGlimmoraBGColor")->color(), 0x00778899);
    // Colours are kept with red in the lowest byte: 0x00778899 means red 0x99, green 0x88 and blue
    // 0x77.
    EXPECT_EQ(dialog.picGlimmoraBackground->palette().color(QPalette::Window), QColor(0x99, 0x88, 0x77));
    // The limits of the boxes.
    const std::pair<const char*, int> limits[] = {{"txtFirst", 20}, {"txtPassword", 14}, {"txtCurChar", 1},
                                                  {"txtGoal", 20},  {"txtSoundFilter", 255}};
    // The lengths are set on the boxes themselves, so longer text cannot be typed in the first
    // place.
    for (const auto& [name, limit] : limits)
        EXPECT_EQ(Box(dialog, name)->maxLength(), limit) << name;
    EXPECT_EQ(Box(dialog, "txtPassword")->echoMode(), QLineEdit::Password);

    // Captions that take the routine's terms.
    routine.AppointmentTerm = QStringLiteral("Meeting");
    // The term is set before this second dialog is made, because captions take their words at
    // construction. The opening of a placeholder, "[*_", must not be left in a caption.
    frmOptions terms(OptionsPage::IncludeInReports);
    EXPECT_TRUE(terms.Control<QCheckBox>("chkShowAppTasks")->text().contains(QStringLiteral("Meeting")));
    EXPECT_FALSE(terms.Control<QCheckBox>("chkShowImages")->text().contains(QStringLiteral("[*_")));

    // The image provider's link is never shown.
    terms.show();
    // A control counts as visible only when the dialog is shown and its page is on top, so the
    // page is turned first: set pubCurTab, then DrawTab. The visible radio button proves the page
    // is up, so the link is hidden in its own right.
    terms.pubCurTab = OptionsPage::GlimmoraOptions;
    terms.DrawTab();
    EXPECT_TRUE(terms.Control<QRadioButton>("rdoGLM450")->isVisible());
    EXPECT_FALSE(terms.Control<QLabel>("lnkGlimmora")->isVisible());
}

TEST_F(frmOptionsPages, CodesOutsideTheirSetFallBack)
{
    cRoutine& routine = cRoutine::instance();
    // Codes 1 to 3 each have their button. Zero, a negative code and one past the end all select
    // the button for no export.
    const std::pair<qint16, const char*> exports[] = {
        {3, "rdoExportToAct"}, {0, "rdoNoExport"}, {4, "rdoNoExport"}, {-1, "rdoNoExport"}, {1, "rdoExportToPalm"}, {2, "rdoExportToOutlook"}};
    for (const auto& [code, button] : exports) {
        routine.ExportOptions = code;
        frmOptions dialog(OptionsPage::Export);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QString::fromLatin1(button))->isChecked()) << code;
    }
    // An unknown size falls back to the middle one, not to the first: code 7 selects the same
    // button as code 1.
    const std::pair<qint16, const char*> sizes[] = {{0, "rdoGLM250"}, {1, "rdoGLM450"}, {2, "rdoGLM650"}, {7, "rdoGLM450"}};
    for (const auto& [code, button] : sizes) {
        routine.GlimmoraSize = code;
        frmOptions dialog(OptionsPage::GlimmoraOptions);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QString::fromLatin1(button))->isChecked()) << code;
    }
    // Only style 2 means the current view date. The styles 0, 1 and 3 all show as no end date, so
    // exactly one of the two buttons is ticked in each case.
    for (qint16 style = 0; style <= 3; ++style) {
        routine.NewTaskEndDateStyle = style;
        frmOptions dialog(OptionsPage::Task);
        EXPECT_EQ(dialog.Control<QRadioButton>("rdoTaskCurrentViewDate")->isChecked(), style == 2) << style;
        EXPECT_EQ(dialog.Control<QRadioButton>("rdoTaskNoEndDate")->isChecked(), style != 2) << style;
    }
    // The rows do not follow the codes: code 8 sits in row 4, code 1 in row 0 and code 7 in row 7.
    // Code 9 is not in the list and leaves nothing selected.
    const std::pair<qint16, int> formats[] = {{8, 4}, {9, -1}, {1, 0}, {7, 7}};
    for (const auto& [code, index] : formats) {
        routine.DateFormat = code;
        frmOptions dialog(OptionsPage::NumberDate);
        EXPECT_EQ(dialog.cboDateFormat->count(), 8);
        EXPECT_EQ(dialog.cboDateFormat->currentIndex(), index) << code;
    }
    // A time past the day's last row and a start-up content its list lacks
    // select nothing.
    routine.CalendarPrimeTimeEnd = 1440;
    routine.StartUpWindow = 1;
    routine.StartUpWindowContents = 9;
    frmOptions dialog(OptionsPage::StartUp);
    // 1440 minutes would be row 97 of the times, 1440 / 15 + 1, where the day ends with row 96.
    EXPECT_EQ(dialog.Control<QComboBox>("cboEndTime")->currentIndex(), -1);
    EXPECT_EQ(dialog.cboStartUpWindowContents->currentIndex(), -1);
}

TEST_F(frmOptionsPages, TheObjectiveListTicksAsStored)
{
    // The routine brings goals of its own; without this the list would hold more than the three
    // added below.
    db::Database::open(file).execute(QStringLiteral("DELETE FROM Goals"));
    const auto objective = [&](const char* title, int priority, bool shown) {
        return RoutineBuilder::AddRow(file, QStringLiteral("Goals"),
                                      {{QStringLiteral("Title"), QString::fromLatin1(title)},
                                       {QStringLiteral("ParentId"), 0},
                                       {QStringLiteral("PriorityId"), priority},
                                       {QStringLiteral("ShowInReports"), shown}});
    };
    // The order of adding differs from the order expected, so a list that merely followed the Ids
    // would fail.
    const int b = objective("bake", 2, true);
    const int a = objective("Archery", 2, false);
    const int z = objective("Zen", 1, true);
    frmOptions dialog(OptionsPage::ReportFiltering);
    ASSERT_EQ(dialog.ctObjectives->count(), 3);
    // Priority comes first and then the title: Zen leads with priority 1, and of the two with
    // priority 2 Archery stands before bake though it was added later.
    const std::tuple<QString, int, Qt::CheckState> rows[] = {
        {QStringLiteral("Zen"), z, Qt::Checked}, {QStringLiteral("Archery"), a, Qt::Unchecked}, {QStringLiteral("bake"), b, Qt::Checked}};
    for (int i = 0; i < 3; ++i) {
        const QListWidgetItem* row = dialog.ctObjectives->item(i);
        // Each row carries the Id of its goal as user data, which ties a tick to a row of the
        // table whatever its place in the list.
        EXPECT_EQ(std::tuple(row->text(), row->data(Qt::UserRole).toInt(), row->checkState()), rows[i]) << i;
        EXPECT_TRUE(row->flags() & Qt::ItemIsUserCheckable);
    }
}

// --- The report styles page

TEST_F(frmOptionsPages, TheStylesPageShowsTheCurrentAreaAndItsEditsStayInTheCopy)
{
    cRoutine& routine = cRoutine::instance();
    routine.GoalBorderStyle = 7;  // a code the list does not offer
    routine.GoalBorderColor = 0x000000FF;
    routine.MemoBackColor = 0x00EEDDCC;
    routine.MemoBorderStyle = 12;
    RecordingFeedbackPort feedback;
    // Taken after the changes above, which were made in memory only. The file must still have
    // these bytes once the dialog has been cancelled.
    const QByteArray before = FileBytes();
    {
        frmOptions dialog(OptionsPage::ColorsFonts);
        EXPECT_EQ(dialog.pubCurArea, 1);
        EXPECT_EQ(dialog.cboReportArea->currentIndex(), 1);
        EXPECT_EQ(dialog.cboBorderStyle->count(), 11);
        // Area 0 stands for no area chosen, so there is nothing to edit and the four style
        // controls are disabled; each of the areas 1 to 10 enables them again.
        for (qint32 area = 0; area <= 10; ++area) {
            SCOPED_TRACE(area);
            Pick(*dialog.cboReportArea, area);
            EXPECT_EQ(dialog.pubCurArea, area);
            for (QWidget* control : std::initializer_list<QWidget*>{dialog.btnFont, dialog.cboBorderStyle,
                                                                    dialog.ctBorderColor, dialog.ctBackColor})
                EXPECT_EQ(control->isEnabled(), area != 0);
        }
        Pick(*dialog.cboReportArea, 4);
        // A code the list lacks selects no entry, but the copy keeps the 7. Merely looking at an
        // area must not change its style.
        EXPECT_EQ(dialog.cboBorderStyle->currentIndex(), -1);
        EXPECT_EQ(dialog.ctBorderColor->color(), 0x000000FF);
        EXPECT_EQ(dialog.pubStyles[4].BorderStyle, 7);
        Pick(*dialog.cboReportArea, 9);
        EXPECT_EQ(modFuncs::SelectedCode(*dialog.cboBorderStyle), 12);
        EXPECT_EQ(dialog.ctBackColor->color(), 0x00EEDDCC);

        // Each change lands in the current area of the copy only.
        const ReportStyleCopy loaded = dialog.pubStyles;
        // The copy is remembered just before the first change, and the expected styles are built
        // from it with three values of area 9 replaced. Comparing all areas at once shows that no
        // other one was touched.
        Pick(*dialog.cboBorderStyle, 3);
        dialog.ctBorderColor->setColor(0x00010203);
        dialog.ctBackColor->setColor(0x00040506);
        ReportStyleCopy expected = loaded;
        expected[9].BorderStyle = 3;
        expected[9].BorderColor = 0x00010203;
        expected[9].BackColor = 0x00040506;
        EXPECT_TRUE(dialog.pubStyles == expected);
        // A click on a cell chooses its area; the gap chooses none, and a
        // change then beeps and stores nothing.
        emit dialog.ssReport->CellClicked(6, 2);
        // The click on the preview moves the list along with it, so the back colour set next must
        // land in area 1 and no longer in area 9.
        EXPECT_EQ(dialog.pubCurArea, 1);
        EXPECT_EQ(dialog.cboReportArea->currentIndex(), 1);
        dialog.ctBackColor->setColor(0x00070809);
        expected[1].BackColor = 0x00070809;
        emit dialog.ssReport->CellClicked(4, 7);
        EXPECT_EQ(dialog.pubCurArea, 0);
        EXPECT_FALSE(dialog.btnFont->isEnabled());
        // The control is disabled while no area is chosen, but setting it from code still sends
        // its signal. The dialog answers with one beep and leaves the copy alone.
        Pick(*dialog.cboBorderStyle, 1);
        EXPECT_EQ(feedback.beeps, 1);
        EXPECT_TRUE(dialog.pubStyles == expected);

        // Edits survive moving between areas and pages.
        Pick(*dialog.cboReportArea, 2);
        // Turning away and back through pubCurTab and DrawTab must not reload the styles from the
        // routine, which still holds the old ones.
        dialog.pubCurTab = OptionsPage::Name;
        dialog.DrawTab();
        dialog.pubCurTab = OptionsPage::ColorsFonts;
        dialog.DrawTab();
        EXPECT_TRUE(dialog.pubStyles == expected);
        // The preview draws the copy: the title's back colour, the goal's
        // text in black whatever its colour, the memo's frame.
        EXPECT_EQ(dialog.ssReport->Cell(2, 2)->background().color(), QColor(0x09, 0x08, 0x07));
        EXPECT_EQ(dialog.ssReport->Cell(4, 6)->foreground().color(), QColor(Qt::black));
        // Frames are numbered from 0 and areas from 1, so the memo, area 9, is frame 8 and the
        // goal, area 4, is frame 3. The memo's border style 3, picked above, is drawn as a dotted
        // line.
        const auto& frames = dialog.ssReport->Frames();
        ASSERT_EQ(frames.size(), 10u);
        EXPECT_EQ(frames[8].Pen.style(), Qt::DotLine);
        EXPECT_EQ(frames[3].Pen.style(), Qt::NoPen);  // code 7 draws no line
        EXPECT_EQ(std::tuple(frames[3].Column, frames[3].Row, frames[3].LastColumn, frames[3].LastRow),
                  std::tuple(4, 6, 8, 7));
        dialog.btnCancel->click();
        EXPECT_TRUE(dialog.pubWasCancelled);
    }
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(frmOptionsPages, TheFontCommandStoresSixValuesOrNothing)
{
    ScriptedFonts fonts;
    // Both overrides are installed before the dialog is made and outlive it, so the font command
    // meets the scripted answers and not a real dialog waiting for a user.
    FontChoicePort::Override fontsInstalled(fonts);
    ScriptedColors colors;
    ColorPickerPort::Override colorsInstalled(colors);
    frmOptions dialog(OptionsPage::ColorsFonts);
    Pick(*dialog.cboReportArea, 3);
    const ReportStyleCopy loaded = dialog.pubStyles;
    const QString previewText = dialog.ssReport->Cell(4, 4)->font().family();

    // No answer is set yet, so this click is a cancelled choice. The current font of the area must
    // have been offered, and neither the copy nor the preview may change.
    dialog.btnFont->click();
    EXPECT_EQ(fonts.shown.Family, loaded[3].Font);
    EXPECT_EQ(fonts.shown.Size, double(loaded[3].Size));
    EXPECT_TRUE(dialog.pubStyles == loaded);
    EXPECT_EQ(dialog.ssReport->Cell(4, 4)->font().family(), previewText);

    // Half points round to the even neighbour: 10.5 gives 10 and 12.5 gives 12, while 11.5 gives
    // 12 and 13.5 gives 14. Rounding halves upward would give 11 and 13 for the first and third.
    const std::pair<double, qint16> sizes[] = {{10.5, 10}, {11.5, 12}, {12.5, 12}, {13.5, 14}};
    for (const auto& [size, points] : sizes) {
        fonts.answer = FontChoice{QStringLiteral("Serif"), size, true, true, true};
        colors.answer = 0x00123456;
        dialog.btnFont->click();
        // Five values come from the font choice and the sixth, the colour, from the colour picker.
        // They are compared together, so a part left behind from the old style shows.
        const ReportAreaStyle& s = dialog.pubStyles[3];
        EXPECT_EQ(std::tuple(s.Font, s.Size, s.Bold, s.Italic, s.Underline, s.Color),
                  std::tuple(QStringLiteral("Serif"), points, true, true, true, 0x00123456))
            << size;
    }
    // The loop ended with 13.5 points, stored as 14, and the preview must already show that last
    // choice.
    EXPECT_EQ(dialog.ssReport->Cell(4, 4)->font().pointSize(), 14);
    EXPECT_TRUE(dialog.ssReport->Cell(4, 4)->font().underline());
}

TEST_F(frmOptionsPages, TheDateSampleShowsTodayInTheShortForm)
{
    // The default locale belongs to the whole process, so it is kept here and put back on the last
    // line for the tests that follow.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The day is pinned before the dialog is made, because the sample is drawn with it. 5 March
    // 2026 is a Thursday, and its day is written with two digits as 05.
    PinnedToday pinned(d(2026, 3, 5));
    frmOptions dialog(OptionsPage::ColorsFonts);
    EXPECT_EQ(dialog.ssReport->Cell(4, 9)->text(), QStringLiteral("Thu. Mar. 05, 2026"));
    EXPECT_EQ(dialog.ssReport->Cell(4, 11)->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.ssReport->Cell(2, 2)->text(), uitest::text("frmReportOptions.ReportTitle"));
    QLocale::setDefault(previous);
}

// --- OK

TEST_F(frmOptionsPages, OkStoresEveryPageAndTheTicksAndShowsThemAgain)
{
    AddObjectives();
    const std::vector<ObjectiveTick> before = ObjectiveFilter::Load(file);
    ASSERT_FALSE(before.empty());
    // An Id of 40000 does not fit a signed 16-bit number, whose limit is 32767, so this also shows
    // that the start-up contents are kept in a wider type.
    const QString scratch = QStringLiteral("INSERT INTO ScratchPad (Id, Title) VALUES (40000, 'Later')");
    db::Database::open(file).execute(scratch);
    {
        frmOptions dialog(OptionsPage::Name);
        // The blanks around the name are meant to go: the file must hold "Bo" afterwards.
        dialog.Control<QLineEdit>("txtFirst")->setText(QStringLiteral(" Bo "));
        dialog.Control<QLineEdit>("txtLast")->setText(QStringLiteral("Kim"));
        dialog.Control<QLineEdit>("txtCurChar")->setText(QStringLiteral("E"));
        dialog.Control<QLineEdit>("txtGoal")->setText(QStringLiteral("Aim"));
        // Row 4 of the date formats carries code 8, which is the value the file must hold
        // afterwards, not the row.
        Pick(*dialog.cboDateFormat, 4);
        // The window is picked before its contents, since the choice fills the second list with
        // the scratch pad's pages. They come in Id order, so the page 40000 is the last entry.
        Pick(*dialog.cboStartUpWindow, 4);  // the scratch pad
        Pick(*dialog.cboStartUpWindowContents, dialog.cboStartUpWindowContents->count() - 1);
        // Each box is turned to the opposite of the preference in memory, so all of them are real
        // changes.
        for (const auto& [check, preference] : Checks())
            dialog.Control<QCheckBox>(check)->setChecked(!(cRoutine::instance().*preference));
        // Row 28 counted from 0 starts at 28 * 15 = 420 minutes, seven in the morning, and that
        // number is what the file gets.
        Pick(*dialog.Control<QComboBox>("cboCalStartTime"), 28);
        Pick(*dialog.cboTimeUnits, 1);
        dialog.Control<ColorButton>("btnTaskNotesColor")->setColor(0x00010101);
        dialog.Control<QRadioButton>("rdoTaskCurrentViewDate")->setChecked(false);
        dialog.Control<QRadioButton>("rdoTaskNoEndDate")->setChecked(true);
        dialog.Control<QRadioButton>("rdoExportToOutlook")->setChecked(true);
        // The first objective is ticked here and checked through ObjectiveFilter after OK, because
        // the ticks are stored with the goals and not among the preferences.
        dialog.ctObjectives->item(0)->setCheckState(Qt::Checked);
        Pick(*dialog.cboTimeFrame, 15);
        dialog.dtpSDate->setDay(d(2026, 1, 2));
        dialog.dtpEDate->setDay(d(2026, 2, 3));
        // The back colour goes to whichever area is current, so area 10 must be picked first; the
        // file keeps it as MemoDataBackColor.
        Pick(*dialog.cboReportArea, 10);
        dialog.ctBackColor->setColor(0x00020202);
        dialog.Control<QLineEdit>("txtVideoFilter")->setText(QStringLiteral("Films|*.mkv"));
        dialog.Control<ColorButton>("btnListViewParentColor")->setColor(0x00030303);
        dialog.Control<QRadioButton>("rdoGLM650")->setChecked(true);
        dialog.Control<ColorButton>("ctGlimmoraBGColor")->setColor(0x00040404);
        dialog.btnOK->click();
        EXPECT_FALSE(dialog.pubWasCancelled);
        EXPECT_FALSE(dialog.isVisible());
    }
    // The main window is told exactly once of the new terms and once of the new name, however many
    // pages were changed.
    EXPECT_EQ(window->updates, 1);
    EXPECT_EQ(window->statusBars, 1) << "the status bar shows the new name";
    // Read back from the file, so a value that only reached the routine in memory would fail
    // below.
    const RoutinePreferences stored = Stored();
    EXPECT_EQ(stored.First, QStringLiteral("Bo"));
    EXPECT_EQ(stored.Last, QStringLiteral("Kim"));
    EXPECT_EQ(stored.CurrencyChar, QStringLiteral("E"));
    EXPECT_EQ(stored.GoalTerm, QStringLiteral("Aim"));
    EXPECT_EQ(stored.DateFormat, 8);
    EXPECT_EQ(stored.StartUpWindow, 5);
    EXPECT_EQ(stored.StartUpWindowContents, 40000);
    for (const auto& [check, preference] : Checks())
        EXPECT_NE(stored.*preference, m_saved.*preference);
    EXPECT_EQ(stored.CalendarTimeStart, 420);
    EXPECT_EQ(stored.CalendarTimeUnits, 3);
    EXPECT_EQ(stored.TaskListNotesColor, 0x00010101);
    EXPECT_EQ(stored.NewTaskEndDateStyle, 1);
    EXPECT_EQ(stored.ExportOptions, 2);
    EXPECT_EQ(stored.ReportTimeFrame, 15);
    EXPECT_EQ(stored.ReportSDate, d(2026, 1, 2));
    EXPECT_EQ(stored.ReportEDate, d(2026, 2, 3));
    EXPECT_EQ(stored.MemoDataBackColor, 0x00020202);
    EXPECT_EQ(stored.VideoFilesToShow, QStringLiteral("Films|*.mkv"));
    EXPECT_EQ(stored.ListViewParentColor, 0x00030303);
    EXPECT_EQ(stored.GlimmoraSize, 2);
    EXPECT_EQ(stored.GlimmoraBGColor, 0x00040404);
    EXPECT_TRUE(ObjectiveFilter::Load(file)[0].Shown);

    // Opened again from the file, the dialog shows them.
    cRoutine::instance().Load();
    frmOptions again(OptionsPage::Name);
    EXPECT_EQ(again.Control<QLineEdit>("txtFirst")->text(), QStringLiteral("Bo"));
    // The wide Id comes back as a selected entry, which needs the contents list to be filled for
    // the stored window before the page is looked up in it.
    EXPECT_EQ(modFuncs::SelectedCode(*again.cboStartUpWindowContents), 40000);
    EXPECT_EQ(again.pubStyles[10].BackColor, 0x00020202);
    EXPECT_EQ(again.ctObjectives->item(0)->checkState(), Qt::Checked);
}

TEST_F(frmOptionsPages, AFailedCheckTellsItsMessageOnItsPageWithTheFocusInItsBox)
{
    ScriptedMessagePort messages;
    frmOptions dialog(OptionsPage::Name);
    dialog.show();
    // Two boxes on different pages are spoiled. OK stops at the first failed check, so just one
    // message appears, and it is the one about the separator: a blank does not count as a
    // character there.
    dialog.Control<QLineEdit>("txtSepChar")->setText(QStringLiteral(" "));
    dialog.Control<QLineEdit>("txtTask")->clear();
    const QByteArray before = FileBytes();
    dialog.btnOK->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().prompt, uitest::text("frmReportOptions.VerifyNoSepCharMsg"));
    EXPECT_EQ(messages.last().title, uitest::text("frmReportOptions.VerifyNoSepCharTitle"));
    // The dialog was opened on the name page, so OK itself must have turned to the page with the
    // box at fault.
    EXPECT_EQ(dialog.pubCurTab, OptionsPage::NumberDate);
    EXPECT_EQ(dialog.stkPages->currentWidget(), dialog.PageBox(OptionsPage::NumberDate));
    // The dialog is asked for its own focus widget, which it remembers even when its window is not
    // the active one, as may happen in a test run.
    EXPECT_EQ(dialog.focusWidget(), dialog.Control<QLineEdit>("txtSepChar"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.pubWasCancelled);
    EXPECT_EQ(FileBytes(), before);
}

// A term that is not plain words is told with the label of its box, one
// of seven alike; each of the seven labels carries an access key of its
// own, taken by no other control of the page nor by OK, Cancel and Help.
TEST_F(frmOptionsPages, TheTerminologyPageNamesTheBoxAtFaultAndGivesEachLabelAKey)
{
    ScriptedMessagePort messages;
    frmOptions dialog(OptionsPage::Name);
    dialog.show();
    const QByteArray before = FileBytes();
    // The term contains markup, so it must be refused before it could be stored and later shown as
    // formatted text.
    dialog.Control<QLineEdit>("txtAppointment")->setText(QStringLiteral("<b>Meeting</b>"));
    dialog.btnOK->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, uitest::text("frmReportOptions.VerifyTermNotPlainTitle"));
    // The name in the message is the label's text without the ampersand that marks its access key.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("\"Appointment\""))) << messages.last().prompt.toStdString();
    EXPECT_EQ(dialog.focusWidget(), dialog.Control<QLineEdit>("txtAppointment"));
    EXPECT_EQ(FileBytes(), before);

    QWidget* page = dialog.PageBox(OptionsPage::Terminology);
    QStringList captions;
    // The casts give the three buttons one common pointer type, which the list in the loop needs.
    // These buttons are there on every page, so their keys are taken on this page as well.
    for (const QAbstractButton* button : {static_cast<QAbstractButton*>(dialog.btnOK),
                                          static_cast<QAbstractButton*>(dialog.btnCancel),
                                          static_cast<QAbstractButton*>(dialog.btnHelp)})
        captions << button->text();
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
        captions << button->text();
    int labels = 0;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        // Only a label with a buddy passes its access key on to a box. Other labels on the page
        // are plain text and are not counted.
        if (!label->buddy())
            continue;
        ++labels;
        EXPECT_TRUE(label->text().contains(QRegularExpression(QStringLiteral("&[^&]"))))
            << label->text().toStdString();
        captions << label->text();
    }
    EXPECT_EQ(labels, 7);
    QSet<QChar> keys;
    for (const QString& caption : captions) {
        // An ampersand followed by some other character marks the access key. A button may have
        // none and is passed over, while the labels were already held to have one above.
        const qsizetype at = caption.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (at < 0)
            continue;
        // Access keys ignore letter case, so G and g count as the same key and clash here.
        const QChar key = caption[at + 1].toLower();
        EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
        keys.insert(key);
    }
}

TEST_F(frmOptionsPages, ATypedReportDateIsStoredAndOneThatCannotBeReadIsRefusedOnItsPage)
{
    ScriptedMessagePort messages;
    frmOptions dialog(OptionsPage::Name);
    dialog.show();
    Pick(*dialog.cboTimeFrame, 15);
    const QByteArray before = FileBytes();
    // The first text has the letter O in place of the zero in the year, so it cannot be read as a
    // date; the second is the same date written properly. The checks passed along describe the
    // refused state: the page turned to, nothing stored and the file unchanged.
    TypedDate::RefusedThenRead(messages, dialog, *dialog.btnOK, *dialog.dtpEDate, QStringLiteral("End date"),
                               QStringLiteral("3 Feb 2O26"), QStringLiteral("3 Feb 2026"), [&] {
                                   EXPECT_EQ(dialog.pubCurTab, OptionsPage::ReportTimeFrame);
                                   EXPECT_EQ(dialog.stkPages->currentWidget(),
                                             dialog.PageBox(OptionsPage::ReportTimeFrame));
                                   EXPECT_TRUE(dialog.pubWasCancelled);
                                   EXPECT_EQ(FileBytes(), before);
                               });
    EXPECT_EQ(Stored().ReportEDate, d(2026, 2, 3));
}

TEST_F(frmOptionsPages, ResetTerminologyStoresTheStandardWordsOnlyWithOk)
{
    cRoutine& routine = cRoutine::instance();
    routine.GoalTerm = QStringLiteral("Aim");
    // Saved first, so that file and memory both hold a word other than the standard one and a
    // reset that went too far would show in either.
    ASSERT_TRUE(routine.Save());
    const QByteArray before = FileBytes();
    {
        frmOptions dialog(OptionsPage::Terminology);
        dialog.Control<QPushButton>("btnResetTerminology")->click();
        // The button only fills the boxes. The Cancel that follows must leave the file and the
        // routine with "Aim".
        EXPECT_EQ(dialog.Control<QLineEdit>("txtGoal")->text(), uitest::text("Goal"));
        dialog.btnCancel->click();
    }
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(routine.GoalTerm, QStringLiteral("Aim"));
    frmOptions dialog(OptionsPage::Terminology);
    dialog.Control<QPushButton>("btnResetTerminology")->click();
    // The same click followed by OK does store the words, in the file and in memory alike.
    dialog.btnOK->click();
    const RoutinePreferences stored = Stored();
    EXPECT_EQ(stored.GoalTerm, uitest::text("Goal"));
    EXPECT_EQ(stored.StimulantTerm, uitest::text("Stimulant"));
    EXPECT_EQ(routine.GoalTerm, uitest::text("Goal"));
}

TEST_F(frmOptionsPages, PasswordsAreKeptChangedOrRemoved)
{
    ScriptedMessagePort messages;
    cRoutine& routine = cRoutine::instance();
    // The old password is saved to the file, because each step below reads the stored one back
    // from there.
    routine.Password = PasswordHash::Store(QStringLiteral("old"));
    ASSERT_TRUE(routine.Save());
    // Every step gets a dialog of its own, as if opened anew, and the result tells whether its OK
    // stored. The steps build on each other, since each starts from the password the one before
    // left.
    const auto ok = [](const std::function<void(frmOptions&)>& edit) {
        frmOptions dialog(OptionsPage::Password);
        edit(dialog);
        dialog.btnOK->click();
        return !dialog.pubWasCancelled;
    };
    // Empty boxes keep it.
    EXPECT_TRUE(ok([](frmOptions&) {}));
    // Checking a password ignores letter case, so OLD matches the stored "old" and proves that it
    // was kept.
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("OLD"), Stored().Password));
    // A verification in another letter case is refused.
    EXPECT_FALSE(ok([](frmOptions& d) {
        // The two boxes are compared by exact letters, although a later check of the password is
        // not: a slip of the shift key is told here.
        d.txtPassword->setText(QStringLiteral("New"));
        d.txtVerify->setText(QStringLiteral("new"));
    }));
    EXPECT_EQ(messages.last().prompt, uitest::text("frmReportOptions.VerifyNoVerifyMsg"));
    // A new one is taken in any letter case at the next opening.
    EXPECT_TRUE(ok([](frmOptions& d) {
        // The blank at the end of the first box does not count against the second, so the pair is
        // taken as equal and the password stored without it.
        d.txtPassword->setText(QStringLiteral("New "));
        d.txtVerify->setText(QStringLiteral("New"));
    }));
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("nEW"), Stored().Password));
    // The remove box empties and disables the pair; OK stores no password.
    EXPECT_TRUE(ok([](frmOptions& d) {
        // Text is typed first, so the empty box below is the work of the remove box and not just
        // its initial state.
        d.txtPassword->setText(QStringLiteral("x"));
        d.chkRemovePassword->setChecked(true);
        EXPECT_TRUE(d.txtPassword->text().isEmpty());
        EXPECT_FALSE(d.txtPassword->isEnabled());
        EXPECT_FALSE(d.txtVerify->isEnabled());
    }));
    EXPECT_FALSE(PasswordHash::IsSet(Stored().Password));
}

TEST_F(frmOptionsPages, ASaveRefusedByAnotherProcessKeepsTheDialogOpenAndEverythingAsTheFile)
{
    cRoutine& routine = cRoutine::instance();
    // Memory, file and ticks are each compared with their state from before the refused OK, so all
    // three are kept here or just below.
    const RoutinePreferences loaded = routine;
    AddObjectives();
    const std::vector<ObjectiveTick> ticks = ObjectiveFilter::Load(file);
    ASSERT_FALSE(ticks.empty());
    ScriptedMessagePort messages;
    QProcess holder;
    {
        // Loaded first; the other process takes the file while it is open.
        frmOptions dialog(OptionsPage::Name);
        ASSERT_EQ(dialog.ctObjectives->count(), int(ticks.size()));
        holder.start(QStringLiteral(VANTREL_DBHOLDER), {file});
        ASSERT_TRUE(holder.waitForReadyRead(30000));
        ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
        dialog.show();
        dialog.Control<QLineEdit>("txtFirst")->setText(QStringLiteral("Zed"));
        // The tick is turned to the opposite of the stored one, so a save that let the ticks
        // through while the preferences were refused would be noticed.
        dialog.ctObjectives->item(0)->setCheckState(ticks[0].Shown ? Qt::Unchecked : Qt::Checked);
        dialog.btnOK->click();
        // OK must not close the dialog, and what was typed stays in it for another try.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.pubWasCancelled);
        EXPECT_EQ(dialog.Control<QLineEdit>("txtFirst")->text(), QStringLiteral("Zed"));
    }
    // The holder must have let go of the file before it is read again below.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_FALSE(messages.messages.empty());
    // The main window is told nothing, since neither terms nor name were stored.
    EXPECT_EQ(window->updates, 0);
    EXPECT_EQ(window->statusBars, 0);
    EXPECT_EQ(routine.First, loaded.First);
    EXPECT_EQ(Stored().First, loaded.First);
    // The ticks live in another table than the preferences, and both must be unchanged: the two go
    // into the file together or not at all.
    EXPECT_EQ(ObjectiveFilter::Load(file), ticks);
}

} // namespace
