// The import viewer over import files made by the program: the sections of
// each kind of item against a reference read line by line, what differs
// from the reports window's individual report of the same items in a
// routine (one table), the date preset row for every code, the viewer's
// item types, a file viewed with no routine open, its attachments box and
// autoplay, its print and its openers.

#include "ImportTestSupport.h"

#include "items/ItemKinds.h"
#include "import/frmImpViewer.h"
#include "mainwindow/MainCommands.h"
#include "platform/MediaTestPort.h"
#include "platform/PicturePort.h"
#include "reports/AttachmentPlayer.h"
#include "reports/ReportComposer.h"
#include "reports/ReportSections.h"
#include "ui/AttachmentsBoxFrame.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "ui/frmPrint.h"
#include "testsupport/PdfTools.h"
#include "testsupport/RecordingMedia.h"
#include "testsupport/ReportDocumentText.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ui/PdfPictures.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

using namespace importtest;
using namespace RoutineBuilder;

namespace {

// Points into the source tree, not a build folder, so a reference rewritten by a test run lands
// where the next comparison reads it.
const QString kReferences = QStringLiteral(VANTREL_SOURCE_DIR "/tests/import/data");

// Answers by name alone and never opens the path, so the empty face.png made in SetUp counts as a
// 40 by 30 picture and the layout does not depend on a real image or a decoder.
class KnownPictures : public PicturePort {
public:
    std::optional<QSize> pictureSize(const QString& path) override
    {
        if (path.endsWith(QLatin1String(".png")))
            return QSize(40, 30);
        // No size for other names. The comparison with ".png" is case-sensitive, so a name ending
        // in ".PNG" would land here too.
        return std::nullopt;
    }
};

// One item of each kind, by its id.
struct Items {
    // Plain int members, so that a table can name one of them with a pointer to member and read
    // the same item from two files, whose ids need not agree.
    int objective, goal, task, appointment, recurringTask, creed, question, stimulant;
};

// Adds to the import fixture what a viewer needs: known preferences, a fixed locale, attachment
// files that exist, and picture and media ports that stand in for the real ones. Tests make a file
// with make(), open it again because make() leaves it closed, fill it, and then either compose
// rows directly with rowsOf() or open a window with select() and view().
class ImportViewer : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // The default locale belongs to the whole process and would otherwise follow the machine,
        // so dates and numbers in the rows could differ from the reference. TearDown goes back to
        // the system's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Copies just the RoutinePreferences part of the routine object. It has to come before
        // quiet(), which overwrites some of those fields.
        m_preferences = cRoutine::instance();
        quiet();
        // Opening for writing creates each file with no content; the tests need them to exist, not
        // to be playable. gone.png and gone.wav are used later as paths that are not created here.
        for (const char* name : {"song.wav", "clip.mp4", "plan.txt", "face.png"}) {
            QFile f(tmp.file(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
    }
    void TearDown() override
    {
        // Assigning through the base reference puts back the preferences alone and leaves the rest
        // of the shared routine object as the test left it.
        static_cast<RoutinePreferences&>(cRoutine::instance()) = m_preferences;
        QLocale::setDefault(QLocale::system());
        ImportFixture::TearDown();
    }

    // Every switch the viewer ignores off, so the sections show they are
    // ignored; autoplay off until a test turns it on.
    static void quiet()
    {
        // This is the one shared object, so the change is seen at once by code that reads the
        // preferences from it, and it lasts until TearDown or a later assignment.
        RoutinePreferences& p = cRoutine::instance();
        p.ShowImagesInReports = p.ShowRORsInReports = p.ShowItemSettingsInReports = p.ShowNotesInReports =
            p.ShowBenefitsInReports = p.ShowReasonsInReports = false;
        // The cases about date-sensitive colours set this to 2; with 1 they start from the other
        // style.
        p.ColorStyle = 1;
        p.SoundFilesAutoPlay = p.VideoFilesAutoPlay = p.UseExternalVideoPlayer = false;
    }

    QString file(const char* name) const { return tmp.file(QString::fromLatin1(name)); }

    // The items of the reference, each with the fields its section shows;
    // `label` marks the file in the objective's title.
    Items addItems(const QString& path, const QString& label)
    {
        const short active = ItemStatus::Active;
        Items ids{};
        // Benefits holds only spaces while Notes and Reasons hold text, so one item covers both a
        // blank memo and filled ones. The two rows added to Resources next cover a list of more
        // than one entry, the second with a trailing space.
        ids.objective = AddObjective(
            path, {.title = QStringLiteral("Health ") + label, .text = QStringLiteral("Live well"), .status = active,
                   .preset = DatePreset::None, .priority = 2, .colour = 0x0000AA00, .goalSupport = 3,
                   .eventSupport = 4,
                   .more = {{QStringLiteral("Notice"), 21},
                            {QStringLiteral("Notes"), QStringLiteral("Sleep eight hours")},
                            {QStringLiteral("Benefits"), QStringLiteral("   ")},
                            {QStringLiteral("Reasons"), QStringLiteral("More energy")},
                            {QStringLiteral("Image"), file("face.png")},
                            {QStringLiteral("Sound"), file("song.wav")},
                            {QStringLiteral("Link"), QStringLiteral("www.example.org/health")}}});
        AddRow(path, QStringLiteral("Resources"), {{QStringLiteral("GoalId"), ids.objective},
                                                  {QStringLiteral("Contents"), QStringLiteral("Running shoes")}});
        AddRow(path, QStringLiteral("Resources"), {{QStringLiteral("GoalId"), ids.objective},
                                                  {QStringLiteral("Contents"), QStringLiteral("A park nearby ")}});
        AddRow(path, QStringLiteral("Challenges"), {{QStringLiteral("GoalId"), ids.objective},
                                                   {QStringLiteral("Contents"), QStringLiteral("Cold mornings")}});
        // Completed, archived and given a preset besides its due date, so the same goal serves the
        // cases on archived colours and on the "1 week" row. Its own colour, 0x000000FF, must
        // differ from the archived colour a case sets.
        ids.goal = AddGoal(
            path, {.title = QStringLiteral("Run"), .text = QStringLiteral("Run five miles"), .parentId = ids.objective,
                   .status = ItemStatus::Completed, .due = Days::Make(2028, 3, 7), .preset = DatePreset::OneWeek,
                   .archived = true, .priority = 5, .colour = 0x000000FF, .goalSupport = 0, .eventSupport = 2,
                   .more = {{QStringLiteral("Notice"), 7},
                            {QStringLiteral("Benefits"), QStringLiteral("Stronger heart")},
                            {QStringLiteral("Image"), file("face.png")},
                            {QStringLiteral("Video"), file("clip.mp4")}}});
        AddRow(path, QStringLiteral("Requirements"), {{QStringLiteral("GoalId"), ids.goal},
                                                     {QStringLiteral("Contents"), QStringLiteral("Forty minutes")}});
        ids.task = AddTask(path, {.text = QStringLiteral("Buy shoes"), .parentId = ids.goal, .parentType = 2,
                                  .due = Days::Make(2028, 3, 2), .preset = DatePreset::Custom, .status = active,
                                  .priority = 1, .colour = 0x00808000, .notes = QStringLiteral("Size nine")});
        // Priority 17 is looked up by name in the import file's own Priorities table by the test
        // of the viewer with no routine open. The notes are blank on purpose, unlike the task's
        // "Size nine".
        ids.appointment = AddAppointment(path, {.text = QStringLiteral("See the coach"), .parentId = ids.goal,
                                                .parentType = 2, .due = Days::Make(2028, 3, 9),
                                                .preset = DatePreset::None, .status = active, .priority = 17,
                                                .notes = QStringLiteral("   ")});
        ids.recurringTask = AddTask(
            path, {.text = QStringLiteral("Stretch"), .parentId = ids.goal, .parentType = 2,
                   .due = Days::Make(2028, 3, 1), .preset = DatePreset::OneWeek, .status = active,
                   .recurring = true, .priority = 3,
                   .more = {{QStringLiteral("RecurrenceString"), QStringLiteral("Every day, from Mar. 01, 2028")}}});
        // The recurrence row refers to the task by its id, so the task has to be added first.
        AddRecurrence(path, {.eventId = ids.recurringTask, .tracked = true, .contributionStyle = 2});
        ids.creed = AddCreed(path, {.text = QStringLiteral("I keep my word"), .status = active, .colour = 0x00112233,
                                    .more = {{QStringLiteral("Image"), file("face.png")},
                                             {QStringLiteral("Video"), file("clip.mp4")}}});
        ids.question = AddQuestion(path, {.text = QStringLiteral("Did I run today?"), .status = active,
                                          .answers = QStringLiteral("Yes, before work"),
                                          .more = {{QStringLiteral("Image"), file("face.png")}}});
        // The picture's path names a file that was not created, and the link names a local file
        // instead of a web address.
        ids.stimulant = AddStimulant(path, {.text = QStringLiteral("Go on"), .status = active,
                                            .more = {{QStringLiteral("Image"), file("gone.png")},
                                                     {QStringLiteral("Link"), file("plan.txt")}}});
        return ids;
    }

    // The rows one item's individual report writes under a policy, with
    // the test's folder named "<folder>".
    QStringList rowsOf(const SectionPolicy& policy, qint32 viewerType, qint32 id)
    {
        // The composer writes into the document and the sections write through the composer, so
        // the three are built in this order and live until the rows have been read. Preferences
        // are taken from the policy, which is how one function serves both the import file and a
        // routine.
        ReportDocument document;
        ReportComposer composer(document, policy.Preferences());
        ReportSections sections(composer, policy);
        sections.BeginReport();
        composer.ClearReport();
        sections.AddIndividualItem(viewerType, id);
        QStringList rows = ReportRowsText(document, 2);
        // The temporary folder changes from run to run, so its path is replaced before anything is
        // compared. Searches for a picture's path rely on this replacement too.
        rows.replaceInStrings(tmp.path(), QStringLiteral("<folder>"));
        // Line breaks inside a text become visible escapes, which keeps one report row on one
        // line; the reference is split at line breaks and compared line by line.
        rows.replaceInStrings(QStringLiteral("\r"), QStringLiteral("\\r"));
        rows.replaceInStrings(QStringLiteral("\n"), QStringLiteral("\\n"));
        return rows;
    }

    // The selection as a click in the import window sets it.
    void select(const QString& path, qint32 type, qint32 id)
    {
        // Load takes no argument, so the selection must already be in ProgramState. The type here
        // is the selection's, not the viewer's: an objective is selected as 2 and viewed as 1.
        ProgramState::current().SelectedItem = {path, 2, id, type};
        cCurItem::instance().Load();
    }

    // Builds a viewer without showing it. The id and type are public fields that Load works from,
    // so they are set first; autoplay also happens by the time this returns. The caller owns the
    // window, which is destroyed with the pointer.
    std::unique_ptr<frmImpViewer> view(qint32 id, qint32 type)
    {
        auto w = std::make_unique<frmImpViewer>();
        w->pubItemId = id;
        w->pubItemType = type;
        w->Load();
        return w;
    }

    // Each port object is declared before the override that refers to it, so it is constructed
    // first and destroyed last, and the override does not outlive its target.
    KnownPictures pictures;
    PicturePort::Override picturesInstalled{pictures};
    RecordingMedia media;
    MediaTestPort::Override mediaInstalled{media};
    // The import side's policy, handed to rowsOf() and the composers directly so that sections can
    // be checked without a window.
    ImportFileSections importSections;

private:
    // The preferences as they were before quiet(), kept from SetUp to TearDown.
    RoutinePreferences m_preferences;
};

// Writes the rows of eight items under headings such as "== goal" and compares the whole text with
// a stored file. The recurring task is viewed with the same type, 3, as the plain one, so any
// difference between them comes from the stored item.
TEST_F(ImportViewer, EachKindsSectionMatchesItsReference)
{
    const QString path = make(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    const Items ids = addItems(path, QStringLiteral("(import)"));
    // Each area's frame in a colour of its own, so the reference shows
    // which area outlines what.
    RoutinePreferences& p = cRoutine::instance();
    // Counts up through the nine areas in the order listed: the header's frame gets 1, the header
    // data's 2, and so on to 9 for the last. A number in the reference therefore identifies its
    // area. The loop before turns on a frame for the same nine areas.
    qint32 colour = 0;
    for (qint16* style : {&p.HeaderBorderStyle, &p.HeaderDataBorderStyle, &p.GoalBorderStyle, &p.DateBorderStyle,
                          &p.DateDataBorderStyle, &p.MemoBorderStyle, &p.MemoDataBorderStyle, &p.MiscBorderStyle,
                          &p.MiscDataBorderStyle})
        *style = 1;
    for (qint32* frame : {&p.HeaderBorderColor, &p.HeaderDataBorderColor, &p.GoalBorderColor, &p.DateBorderColor,
                          &p.DateDataBorderColor, &p.MemoBorderColor, &p.MemoDataBorderColor, &p.MiscBorderColor,
                          &p.MiscDataBorderColor})
        *frame = ++colour;
    const struct {
        const char* name;
        qint32 type;
        int id;
    } items[] = {
        {"objective", 1, ids.objective},     {"goal", 2, ids.goal},
        {"task", 3, ids.task},               {"appointment", 4, ids.appointment},
        {"recurring task", 3, ids.recurringTask}, {"creed", 5, ids.creed},
        {"question", 6, ids.question},       {"stimulant", 7, ids.stimulant},
    };
    QStringList all;
    for (const auto& item : items) {
        all << QStringLiteral("== %1").arg(QLatin1String(item.name));
        all << rowsOf(importSections, item.type, item.id);
    }
    // The closing line break makes the last element of the split an empty string, as it is for a
    // reference file written from this same text.
    const QString text = all.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString reference = kReferences + QStringLiteral("/import-viewer-sections.txt");
    QFile f(reference);
    // With the variable set to 1 the run rewrites the reference and returns without comparing, so
    // a pass in that mode says nothing about the rows.
    if (qEnvironmentVariableIntValue("VANTREL_WRITE_REFERENCES") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << reference.toStdString();
    const QStringList expected = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList written = text.split(QLatin1Char('\n'));
    // Runs to the longer of the two lists. value(i) gives an empty string past the end, so a
    // missing or surplus row with text shows up as a difference instead of an index out of range.
    // ASSERT stops at the first one, since a single inserted row would make the lines after it
    // differ too.
    for (int i = 0; i < std::max(expected.size(), written.size()); ++i)
        ASSERT_EQ(written.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
    EXPECT_EQ(messages.count(), 0);
}

// The reports window's individual report on a routine file.
class RoutineFileSections : public OpenRoutineSections {
public:
    explicit RoutineFileSections(QString file) : m_file(std::move(file)) {}
    // The only thing changed from the open routine's policy is which file is read; the rest of its
    // choices are inherited and are what the test compares against.
    QString FileName() const override { return m_file; }

private:
    QString m_file;
};

// Puts the same items in a routine and in an import file, then asks one question of both reports
// for each row of a table. The answers are short texts such as "yes", "no" or a colour, so each
// row states what either side shows.
TEST_F(ImportViewer, ItDiffersFromTheReportsWindowsIndividualReportOnlyWhereItSays)
{
    const QString path = make(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    lifecycle::makeRoutine(routine);
    // Repeats the switches of SetUp, so the cases start from them whatever making the routine left
    // in the shared preferences.
    quiet();
    // The two sets differ only in the label at the end of the objective's title, which is how the
    // first case tells which file was read.
    const Items inImport = addItems(path, QStringLiteral("(import)"));
    const Items inRoutine = addItems(routine, QStringLiteral("(routine)"));
    const RoutineFileSections routineSections(routine);

    const auto has = [](const QStringList& rows, const QString& text) {
        return rows.filter(text).isEmpty() ? QStringLiteral("no") : QStringLiteral("yes");
    };
    // The text colour of the block showing `text`.
    const auto colourOf = [](const QStringList& rows, const QString& text) {
        // The quotes are part of the search, so "Run" finds the block whose whole text is Run and
        // not the one with "Run five miles".
        const QStringList lines = rows.filter(QLatin1Char('"') + text + QLatin1Char('"'));
        if (lines.isEmpty())
            return QStringLiteral("none");
        // Skips the four characters of " fg " and takes the eight after it: a row containing " fg
        // 0x345678" gives "0x345678". It is the first such mark in the first matching row.
        const int fg = int(lines.front().indexOf(QLatin1String(" fg ")));
        return lines.front().mid(fg + 4, 8);
    };
    // Matches a picture block whose path begins with the test's folder, in the form rowsOf()
    // leaves it after its replacement.
    const auto picture = [&](const QStringList& rows) { return has(rows, QStringLiteral("picture \"<folder>")); };

    // One point of comparison: how to change the preferences, which item to report, how to read
    // the rows, and the answer expected from each side.
    struct Case {
        const char* point;
        std::function<void(RoutinePreferences&)> preferences;
        qint32 type;
        // Applied with .* to either set of ids, so a row names its item once although the two
        // files have their own ids.
        int Items::*item;
        std::function<QString(const QStringList&)> seen;
        const char* routineSees;
        const char* importSees;
    };
    const auto off = [](RoutinePreferences&) {};
    // Rows where both sides answer alike matter as much as those that differ. A creed's picture
    // and a goal's requirements are absent from both with their switch off and present in both
    // with it on, so the import report follows those two switches although it ignores others.
    const Case cases[] = {
        {"the file read", off, 1, &Items::objective,
         [&](const QStringList& r) { return has(r, QStringLiteral("(import)")); }, "no", "yes"},
        {"an archived goal's colour under date-sensitive colours", [](RoutinePreferences& p) {
             // The routine's report replaces the goal's colour with ColorArchived, seen as
             // 0x345678. The import report keeps the goal's own 0x000000FF, seen as 0x0000FF.
             p.ColorStyle = 2;
             p.ColorReports = true;
             p.ColorArchived = 0x00345678;
         }, 2, &Items::goal, [&](const QStringList& r) { return colourOf(r, QStringLiteral("Run")); }, "0x345678",
         "0x0000FF"},
        {"an active creed's colour under date-sensitive colours", [](RoutinePreferences& p) {
             // The same contrast for an active creed: 0xABCDEF from ColorCurrent in the routine,
             // and the creed's own 0x112233 in the import file.
             p.ColorStyle = 2;
             p.ColorReports = true;
             p.ColorCurrent = 0x00ABCDEF;
         }, 5, &Items::creed, [&](const QStringList& r) { return colourOf(r, QStringLiteral("I keep my word")); },
         "0xABCDEF", "0x112233"},
        {"an objective's picture", off, 1, &Items::objective, picture, "no", "yes"},
        {"a goal's picture", off, 2, &Items::goal, picture, "no", "yes"},
        {"a question's picture", off, 6, &Items::question, picture, "no", "yes"},
        {"a creed's picture, switch off", off, 5, &Items::creed, picture, "no", "no"},
        {"a creed's picture, switch on", [](RoutinePreferences& p) { p.ShowImagesInReports = true; }, 5,
         &Items::creed, picture, "yes", "yes"},
        {"a goal due by a preset", off, 2, &Items::goal,
         [&](const QStringList& r) { return has(r, QStringLiteral("\"1 week\"")); }, "no", "yes"},
        {"a goal's priority, notice and support targets", off, 2, &Items::goal,
         [&](const QStringList& r) { return has(r, QStringLiteral("\"Notice:\"")); }, "no", "yes"},
        {"an event's priority", off, 3, &Items::task,
         [&](const QStringList& r) { return has(r, QStringLiteral("\"Priority:\"")); }, "no", "yes"},
        {"an objective's notes and reasons", off, 1, &Items::objective,
         [&](const QStringList& r) { return has(r, QStringLiteral("\"More energy\"")); }, "no", "yes"},
        {"a task's notes", off, 3, &Items::task,
         [&](const QStringList& r) { return has(r, QStringLiteral("\"Size nine\"")); }, "no", "yes"},
        {"an objective's resources, switch off", off, 1, &Items::objective,
         [&](const QStringList& r) { return has(r, QStringLiteral("Running shoes")); }, "no", "yes"},
        {"a goal's requirements, switch off", off, 2, &Items::goal,
         [&](const QStringList& r) { return has(r, QStringLiteral("Forty minutes")); }, "no", "no"},
        {"a goal's requirements, switch on", [](RoutinePreferences& p) { p.ShowRORsInReports = true; }, 2,
         &Items::goal, [&](const QStringList& r) { return has(r, QStringLiteral("Forty minutes")); }, "yes", "yes"},
        {"an objective's statistics", off, 1, &Items::objective,
         [&](const QStringList& r) { return has(r, QStringLiteral("kind 0 id 0 height fit")); }, "yes", "no"},
        {"a recurring task's performance part", off, 3, &Items::recurringTask,
         [&](const QStringList& r) { return has(r, QStringLiteral("kind 0 id 0 height fit")); }, "yes", "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        RoutinePreferences& p = cRoutine::instance();
        // A full copy, put back at the end of the pass so that one case's switches do not reach
        // the next. The checks between use EXPECT, which does not leave the loop, so the restoring
        // line is reached when they fail.
        const RoutinePreferences kept = p;
        c.preferences(p);
        EXPECT_EQ(c.seen(rowsOf(routineSections, c.type, inRoutine.*c.item)), QLatin1String(c.routineSees));
        EXPECT_EQ(c.seen(rowsOf(importSections, c.type, inImport.*c.item)), QLatin1String(c.importSees));
        p = kept;
    }
}

TEST_F(ImportViewer, ADatePresetRowNamesEachPresetOfTheComboAndLeavesOtherCodesEmpty)
{
    // The keys of the codes' names; none for 0, 4, 17 and 18.
    const char* const keys[] = {"",         "Today",    "Tomorrow", "1 week",      "",        "1 month", "End of Month",
                                "60 days",  "90 days",  "6 months", "1 year",      "End of Year", "3 years", "5 years",
                                "10 years", "15 years", "20 years", "",            ""};
    // Covers 0 to 18, one code for each of the nineteen keys in the table; the code is used
    // directly as the index.
    for (qint16 code = 0; code <= 18; ++code) {
        SCOPED_TRACE(code);
        // Tests the key's first character: an empty key means no name is expected, and the text
        // lookup is skipped.
        const QString name = *keys[code] ? uitest::text(keys[code]) : QString();
        ReportDocument document;
        ReportComposer composer(document, importSections.Preferences());
        ReportSections sections(composer, importSections);
        composer.ClearReport();
        sections.AddDatePreset(QStringLiteral("Accomplish By:"), code, 2, 9, 1);
        // The same row as a date's, its value the preset's name.
        ReportDocument dated;
        // Two short-lived composers share one document: the first clears it and the second adds
        // the row. What was written stays in the document, so the composers themselves can go.
        ReportComposer(dated, importSections.Preferences()).ClearReport();
        ReportComposer(dated, importSections.Preferences())
            .AddDateString(QStringLiteral("Accomplish By:"), name, 2, 9, 1);
        EXPECT_EQ(ReportRowsText(document), ReportRowsText(dated));
        EXPECT_EQ(document.Row(2).Blocks.back().Text, name);
        // Guards the table itself. If the lookup returned nothing for a listed key, an empty row
        // could still satisfy the two checks above; this one would fail.
        EXPECT_EQ(name.isEmpty(), code == 0 || code == 4 || code >= 17);
    }
}

TEST_F(ImportViewer, TheViewerShowsTheItemOfItsTypeWithNoRoutineOpen)
{
    const QString path = make(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    // Confirms the condition in the test's name before relying on it: no routine file is open, so
    // what the viewer shows has to come from the import file.
    ASSERT_TRUE(cRoutine::instance().FileName.isEmpty());
    const Items ids = addItems(path, QStringLiteral("(import)"));
    select(path, 2, ids.objective);

    // Types outside 1 to 7: an empty grid, the box still updated.
    for (const qint32 type : {0, 8}) {
        // The values just outside either end of the range. The grid keeps its single starting row,
        // while the objective selected above still fills the attachments box.
        SCOPED_TRACE(type);
        auto w = view(ids.objective, type);
        EXPECT_EQ(w->Document().RowCount(), 1);
        // isHidden is asked instead of isVisible because the window itself is not shown; a child
        // of an unshown window is not visible even when it has not been hidden.
        EXPECT_FALSE(w->picAttachments->isHidden());
        EXPECT_TRUE(w->btnSound->isEnabled());
    }
    // An appointment viewed as type 3 is written as an appointment.
    auto w = view(ids.appointment, 3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import Viewer"));
    ASSERT_GE(w->Document().RowCount(), 2);
    // Asked for as type 3 but written as kind 4, so the kind follows the stored item and not the
    // type passed in. The selection is still the objective, so the grid goes by the viewer's own
    // id.
    EXPECT_EQ(w->Document().Row(2).Kind, 4);
    EXPECT_EQ(w->Document().Row(2).Blocks.front().Text, cRoutine::instance().Terms().Appointment);
    // The priority's name comes from the import file; no error box.
    const QStringList rows = ReportRowsText(w->Document());
    EXPECT_FALSE(rows.filter(QStringLiteral("\"Priority:\"")).isEmpty());
    const QString priority17 = scalar(path, QStringLiteral("SELECT Name FROM Priorities WHERE Id = 17")).toString();
    // An empty name would turn the search below into a pair of bare quotes, which could match an
    // unrelated empty block.
    ASSERT_FALSE(priority17.isEmpty());
    EXPECT_FALSE(rows.filter(QStringLiteral("\"%1\"").arg(priority17)).isEmpty());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.beeps, 0);

    EXPECT_TRUE(w->btnClose->text().contains(QLatin1String("Close")));
    EXPECT_EQ(w->btnPrint->toolTip(), QStringLiteral("Print this report"));
    // Integer division: 4000 / 15 is 266, the smallest minimum accepted in each direction.
    EXPECT_GE(w->minimumWidth(), 4000 / 15);
    EXPECT_GE(w->minimumHeight(), 4000 / 15);

    RecordingShellPort shell;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &f1);
    EXPECT_EQ(shell.fileNames(), QStringList{QStringLiteral("Item_Viewer.htm")});
    // Shown first, because the check after Escape is that it is no longer visible, and that would
    // hold for a window never shown.
    w->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ImportViewer, TheBoxAndTheAutoplayFollowTheSelectedImportItemsAttachments)
{
    const QString path = make(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    const QString sound = file("song.wav");
    const QString video = file("clip.mp4");
    const QString missing = file("gone.wav");
    // Stores an objective with the given sound, video and link; an empty string leaves that
    // attachment out.
    const auto goal = [&](const QString& s, const QString& v, const QString& l) {
        return AddObjective(path, {.title = QStringLiteral("G"), .status = ItemStatus::Active,
                                   .more = {{QStringLiteral("Sound"), s},
                                            {QStringLiteral("Video"), v},
                                            {QStringLiteral("Link"), l}}});
    };
    const int task = AddTask(path, {.text = QStringLiteral("T"), .status = ItemStatus::Active});
    {
        SCOPED_TRACE("a task: no box, nothing plays");
        // Both switches are on, so silence here is due to the item being a task and not to
        // autoplay being off.
        cRoutine::instance().SoundFilesAutoPlay = cRoutine::instance().VideoFilesAutoPlay = true;
        select(path, 3, task);
        auto w = view(task, 3);
        EXPECT_FALSE(w->AttachmentsState().BoxVisible || w->AttachmentsState().BoxEnabled);
        EXPECT_TRUE(media.log.isEmpty());
    }

    // The switches to set, the state expected of the box and its buttons, and the exact media log.
    // linkShown and webShown are separate because a web address shows the web link in place of the
    // ordinary link.
    struct Case {
        const char* name;
        qint32 type;
        int id;
        bool soundOn, videoOn;
        bool box, soundButton, videoButton, linkShown, linkButton, webShown;
        QStringList played;
    };
    // The goal() calls run while the table is built, so the file holds these items before the
    // first viewer opens. In the first row a sound is named but missing: its button is off, the
    // video's is on, and nothing plays, so autoplay does not fall through to the video. With both
    // files present the sound alone plays, and the video plays only when the sound's switch is
    // off.
    const Case cases[] = {
        {"a missing sound keeps the video from playing", 2, goal(missing, video, QString()), true, true, true, false,
         true, true, false, false, {}},
        {"only a missing sound: the box with its buttons off", 2, goal(missing, QString(), QString()), true, true,
         true, false, false, true, false, false, {}},
        {"sound and video, both switches on: the sound", 2, goal(sound, video, QString()), true, true, true, true,
         true, true, false, false, {"sound " + sound}},
        {"sound and video, the video's switch only: the video", 2, goal(sound, video, QString()), false, true, true,
         true, true, true, false, false, {"video " + video}},
        {"a web address", 2, goal(QString(), QString(), QStringLiteral("www.example.org")), true, true, true, false,
         false, false, false, true, {}},
        {"an https address, a web address of the shared rule", 2,
         goal(QString(), QString(), QStringLiteral("https://example.org")), true, true, true, false, false, false,
         false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutinePreferences& p = cRoutine::instance();
        // Switches, log and selection are prepared before view(), because loading the viewer is
        // what starts autoplay.
        p.SoundFilesAutoPlay = c.soundOn;
        p.VideoFilesAutoPlay = c.videoOn;
        media.log.clear();
        select(path, 2, c.id);
        auto w = view(c.id, c.type);
        const AttachmentsBox::State s = w->AttachmentsState();
        EXPECT_EQ(s.BoxVisible, c.box);
        EXPECT_EQ(s.SoundEnabled, c.soundButton);
        EXPECT_EQ(s.VideoEnabled, c.videoButton);
        EXPECT_EQ(s.LinkVisible, c.linkShown);
        EXPECT_EQ(s.LinkEnabled, c.linkButton);
        EXPECT_EQ(s.WebLinkVisible, c.webShown);
        EXPECT_EQ(media.log, c.played);
    }

    // The buttons play as the item viewer's do.
    cRoutine::instance().SoundFilesAutoPlay = cRoutine::instance().VideoFilesAutoPlay = false;
    const int both = goal(sound, video, QString());
    select(path, 2, both);
    auto w = view(both, 1);
    media.log.clear();
    w->btnSound->click();
    w->btnVideo->click();
    EXPECT_EQ(media.log, (QStringList{"sound " + sound, "video " + video}));
}

void ToPdf(frmPrint& dialog, const QString& pdf)
{
    // Sends the dialog's printer to a file, so it has to run before Print(). The fixed page size
    // keeps the page breaks from depending on the machine's default paper.
    dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
    dialog.Printer().setOutputFileName(pdf);
    dialog.Printer().setPageSize(QPageSize(QPageSize::A4));
}

TEST_F(ImportViewer, PrintingPutsTheCaptionInEveryFooterAndKeepsToTheRangeAndColourChosen)
{
    const QString path = make(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    QStringList lines;
    // Four hundred numbered lines, padded to three digits as in "Answer 007", make the report run
    // over several pages.
    for (int i = 1; i <= 400; ++i)
        lines << QStringLiteral("Answer %1").arg(i, 3, 10, QLatin1Char('0'));
    const int question = AddQuestion(path, {.text = QStringLiteral("What did I learn?"), .status = ItemStatus::Active,
                                            .colour = 0x000000FF, .answers = lines.join(QLatin1Char('\n'))});
    select(path, 6, question);
    auto w = view(question, 6);
    uitest::ScriptedModal modal;

    const QString all = tmp.file(QStringLiteral("all.pdf"));
    // The handler is registered before the click, because the dialog opens during it. The cast
    // relies on the print button opening a frmPrint and no other dialog.
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        EXPECT_TRUE(dialog.rdoAll->isChecked());
        EXPECT_TRUE(dialog.chkColor->isChecked());
        ToPdf(dialog, all);
        dialog.Print();
    });
    w->btnPrint->click();
    const int pages = pdftools::PageCount(all);
    // Four pages leave at least one on either side of the range 2 to 3 printed below.
    ASSERT_GE(pages, 4);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pdftools::Text(all, page).contains(
            QStringLiteral("Import Viewer - Page %1 of %2").arg(page).arg(pages)));
    }
    // The question's own colour is a pure primary, so a colour print has to leave some pixels that
    // are not grey; the threshold leaves out a stray few.
    EXPECT_GT(pdftools::ColouredPixels(pdftools::PagePicture(all, 1)), 20);

    const QString range = tmp.file(QStringLiteral("range.pdf"));
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        dialog.rdoPages->setChecked(true);
        dialog.txtFrom->setText(QStringLiteral("2"));
        // The spaces are deliberate: the range must still be read as 3.
        dialog.txtTo->setText(QStringLiteral(" 3 "));
        dialog.chkColor->setChecked(false);
        ToPdf(dialog, range);
        dialog.Print();
    });
    w->btnPrint->click();
    ASSERT_EQ(pdftools::PageCount(range), 2);
    // The footer keeps the numbering of the whole report. The first page of this file reads "Page
    // 2 of" the full count, not "Page 1 of 2".
    EXPECT_TRUE(pdftools::Text(range, 1).contains(QStringLiteral("Import Viewer - Page 2 of %1").arg(pages)));
    EXPECT_TRUE(pdftools::Text(range, 2).contains(QStringLiteral("Import Viewer - Page 3 of %1").arg(pages)));
    // The question's text belongs to the start of the report, so finding it here would mean the
    // range had begun at page 1.
    EXPECT_FALSE(pdftools::Text(range, 1).contains(QStringLiteral("What did I learn?")));
    EXPECT_EQ(pdftools::ColouredPixels(pdftools::PagePicture(range, 1)), 0);
    EXPECT_FALSE(w->btnPrint->isDown());
}

TEST_F(ImportViewer, TheViewCommandsOpenItThroughTheMainWindowsPart)
{
    const QString path = make(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    const int objective = AddObjective(path, {.title = QStringLiteral("Health"), .status = ItemStatus::Active});
    MainWindowParts parts;
    // Installed before InstallOpener, so that the opener is put into this test's parts and can be
    // called from them below.
    MainWindowParts::Override installed(parts);
    frmImpViewer::InstallOpener();
    ASSERT_TRUE(parts.ImportViewer);
    uitest::ScriptedModal modal;
    std::vector<int> kinds;
    modal.then([&](QDialog& d) {
        const auto& viewer = static_cast<frmImpViewer&>(d);
        // Recorded for a check after the call, since expectations inside the handler would pass
        // unnoticed if it never ran.
        kinds.push_back(viewer.Document().Row(2).Kind);
        EXPECT_EQ(viewer.pubItemType, 1);
    });
    select(path, 2, objective);
    // Turns the selection's type into the viewer's: 2 with a second argument of 0 gives 1, the
    // value the handler checks. The first row's kind for this objective is still 2, so the
    // viewer's type and a row's kind are separate numberings.
    parts.ImportViewer(objective, ItemKinds::ViewerItemType(2, 0));
    EXPECT_EQ(modal.shown, std::vector<QString>{QStringLiteral("Import Viewer")});
    EXPECT_EQ(kinds, std::vector<int>{2});
}

} // namespace
