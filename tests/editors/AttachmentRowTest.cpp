// The editors' attachment rows: the dialog filters in Qt's form, the
// folder the file dialog opens in, what a chosen file, a cancel and an
// over-long path do to the box, the tests of each kind with recording
// ports, and the goal editor's four rows, its Close on OK and Cancel.

#include "editors/frmGoal.h"
#include "editors/ui/AttachmentRow.h"
#include "editors/ui/AttachmentsFrame.h"
#include "platform/FileDialogPort.h"
#include "platform/MediaTestPort.h"
#include "testsupport/ScriptedPorts.h"
#include "routine/cGlobalSettings.h"
#include "services/AttachmentRules.h"
#include "services/Goal.h"

#include "../items/GoalTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

using AttachmentRules::TestOutcome;

// Keeps each request in the order asked and returns `answer` unchanged, so the same reply holds
// for every call until a test replaces it. An answer left as `{}` is how these tests play the
// user's cancel.
class ScriptedFileDialog : public FileDialogPort {
public:
    ChosenFile chooseFile(const QString& title, const QString& filter, const QString& startFolder) override
    {
        asked.push_back({title, filter, startFolder});
        return answer;
    }
    struct Asked {
        QString title, filter, startFolder;
    };
    // Grows by one with each call and is never emptied here, so a test that reads `asked[0]` has
    // to clear the list before the click it means.
    std::vector<Asked> asked;
    ChosenFile answer;
};

// Plays nothing and writes each call as one line into a single list, so a comparison with an
// expected list checks the order of the calls as well as which were made.
class RecordingMedia : public MediaTestPort {
public:
    void close() override { calls << QStringLiteral("Close"); }
    void open(const QString& path, MediaKind kind) override
    {
        // Only the file name is kept, so the expected text doesn't depend on the temporary folder:
        // a path ending in "/race.avi" with the video kind gives "Open video race.avi". A kind
        // other than Video is written as "sound".
        calls << QStringLiteral("Open %1 %2").arg(kind == MediaKind::Video ? "video" : "sound", QFileInfo(path).fileName());
    }
    void play() override { calls << QStringLiteral("Play"); }
    QStringList calls;
};

// Puts scripted dialog and media ports in place for each test, on top of a goal routine. The
// settings the rows read live in shared instances that outlast a test, so they are set to a known
// state here instead of being taken as they are.
class AttachmentRows : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        ProgramState::current().TodayDate = d(2008, 1, 31);
        // One test gives the routine a sound filter of its own, and TearDown doesn't take it back.
        // Without this reset the next test in the same process would start with "Music (*.ogg)" in
        // place of the row's own filter.
        cRoutine::instance().SoundFilesToShow = QString();
        cRoutine::instance().VideoFilesToShow = QString();
        cRoutine::instance().UseExternalVideoPlayer = false;
    }
    void TearDown() override
    {
        // The last test's loop ends with the external player switched on. Putting it back here
        // keeps that from reaching tests of other fixtures, which needn't reset it themselves.
        cRoutine::instance().UseExternalVideoPlayer = false;
        GoalRoutine::TearDown();
    }

    // Writes a one-byte file under the test's temporary folder and returns its full path. The
    // rules under test look at whether the file exists, its name and its permissions, so the
    // content "x" is no real picture or sound.
    QString MakeFile(const QString& name, bool executable = false)
    {
        const QString path = tmp.file(name);
        // QFile::open creates a file but no folders, so a name such as "pictures/finish.png" needs
        // its parent made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        f.close();
        // The execute right is added to the permissions the file already has, so it stays readable
        // and writable for the test.
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    static DayNumber d(int y, int m, int day) { return goaltest::d(y, m, day); }

    ScriptedFileDialog files;
    // Declared after `files`, which it refers to: members are built in the order of declaration
    // and destroyed in reverse, so the override is gone before the port it points at. `media` and
    // `mediaInstalled` depend on the same order.
    FileDialogPort::Override filesInstalled{files};
    RecordingMedia media;
    MediaTestPort::Override mediaInstalled{media};
    RecordingShellPort shell;
};

// A filter comes as description and patterns in turn, split by "|", with ";" between patterns. Qt
// wants ";;" between filters and blanks between patterns. So "Speech|*.wav" becomes "Speech
// (*.wav)", and a description that already ends in a bracketed list gets the real patterns there,
// not a second list.
TEST_F(AttachmentRows, FiltersTakeQtsFormFromTheDescriptionAndItsPatterns)
{
    using AttachmentRules::Filter;
    using AttachmentRules::QtFilter;
    struct Case {
        const char* name;
        QString filter;
        QString qt;
    };
    // The last two rows skip Filter and hand QtFilter a string directly, which checks its own
    // handling of a text without "|" and of a description that disagrees with its patterns.
    const Case cases[] = {
        {"image", Filter(AttachmentKind::Image), QStringLiteral("All Graphic Files (*.bmp *.gif *.jpg *.png *.svg)")},
        {"sound", Filter(AttachmentKind::Sound), QStringLiteral("Sound Files (*.avi *.wav *.mpg *.mp3)")},
        {"video", Filter(AttachmentKind::Video), QStringLiteral("Video Files (*.avi *.mov *.mpg *.mpeg *.wmv)")},
        {"link: every file, with or without a dot", Filter(AttachmentKind::Link), QStringLiteral("All Files (*)")},
        {"a routine's own filter of two pairs",
         Filter(AttachmentKind::Sound, QStringLiteral("Music (*.ogg;*.flac)|*.ogg;*.flac|Speech|*.wav")),
         QStringLiteral("Music (*.ogg *.flac);;Speech (*.wav)")},
        {"a blank routine filter gives the row's own", Filter(AttachmentKind::Video, QStringLiteral("   ")),
         QStringLiteral("Video Files (*.avi *.mov *.mpg *.mpeg *.wmv)")},
        {"without \"|\": patterns alone", QStringLiteral("*.ogg;*.flac"), QStringLiteral("*.ogg *.flac")},
        {"a description whose patterns differ from its text", QStringLiteral("Clips (*.mp4)|*.mp4;*.webm"),
         QStringLiteral("Clips (*.mp4 *.webm)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QtFilter(c.filter), c.qt);
    }
}

// The box decides the folder only when its trimmed text names an existing file. A blank, a missing
// file and a folder all fall back to the default, even where the missing file's own folder exists,
// as with "pictures/gone.png".
TEST_F(AttachmentRows, TheDialogOpensInTheFolderOfAnExistingFileElseTheRowsDefault)
{
    const QString picture = MakeFile(QStringLiteral("pictures/finish.png"));
    // Only the path is needed: the test makes no such folder, and FirstFolder is expected to hand
    // the default back as given.
    const QString defaults = tmp.file(QStringLiteral("defaults"));
    struct Case {
        const char* name;
        QString box;
        QString folder;
    };
    const Case cases[] = {
        {"an existing file", picture, tmp.file(QStringLiteral("pictures"))},
        {"blanks around it", QStringLiteral("  ") + picture + QStringLiteral(" "), tmp.file(QStringLiteral("pictures"))},
        {"a blank box", QStringLiteral("  "), defaults},
        {"a path to nothing", tmp.file(QStringLiteral("pictures/gone.png")), defaults},
        {"a folder, not a file", tmp.file(QStringLiteral("pictures")), defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttachmentRules::FirstFolder(c.box, defaults), c.folder);
    }
    // The rows' own defaults: the attachments folder, the desktop for the link.
    cGlobalSettings::instance().AttachmentsFolder = defaults + QLatin1Char('/');
    // The setting comes back exactly as stored, closing slash included.
    EXPECT_EQ(AttachmentRow::StandardFolder(AttachmentKind::Sound), defaults + QLatin1Char('/'));
    EXPECT_EQ(AttachmentRow::StandardFolder(AttachmentKind::Link), Goal::GetSpecialFolderPath(16));
}

TEST_F(AttachmentRows, TheGoalEditorsRowsAskWithTheirTitleFilterAndFolderAndFillTheBox)
{
    cGlobalSettings::instance().AttachmentsFolder = tmp.file(QStringLiteral("attachments/"));
    cRoutine::instance().SoundFilesToShow = QStringLiteral("Music (*.ogg)|*.ogg");
    const QString song = MakeFile(QStringLiteral("music/song.ogg"));
    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    frmGoal w(g, EditorMode::Add);

    struct Case {
        const char* name;
        QPushButton* button;
        QLineEdit* box;
        QString title;
        QString filter;
        QString folder;
    };
    // Filled before any click, so that the sound row starts from the song's folder while the other
    // rows start from their defaults.
    w.fraAttachments->row(AttachmentKind::Sound).box->setText(song);
    const Case cases[] = {
        {"image", w.fraAttachments->row(AttachmentKind::Image).choose, w.fraAttachments->row(AttachmentKind::Image).box, QStringLiteral("Image Attachment"),
         QStringLiteral("All Graphic Files (*.bmp *.gif *.jpg *.png *.svg)"), cGlobalSettings::instance().AttachmentsFolder},
        {"sound, from the routine's filter and the file's folder", w.fraAttachments->row(AttachmentKind::Sound).choose, w.fraAttachments->row(AttachmentKind::Sound).box,
         QStringLiteral("Sound Attachment"), QStringLiteral("Music (*.ogg)"), tmp.file(QStringLiteral("music"))},
        {"video", w.fraAttachments->row(AttachmentKind::Video).choose, w.fraAttachments->row(AttachmentKind::Video).box, QStringLiteral("Video Attachment"),
         QStringLiteral("Video Files (*.avi *.mov *.mpg *.mpeg *.wmv)"), cGlobalSettings::instance().AttachmentsFolder},
        {"link", w.fraAttachments->row(AttachmentKind::Link).choose, w.fraAttachments->row(AttachmentKind::Link).box, QStringLiteral("Link"), QStringLiteral("All Files (*)"),
         Goal::GetSpecialFolderPath(16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each turn clicks twice, for a choice and for a cancel. Clearing first makes `asked[0]`
        // this row's first request and not one left from the row before.
        files.asked.clear();
        files.answer = {QStringLiteral("/home/me/chosen"), QStringLiteral("file name.ext")};
        c.button->click();
        ASSERT_EQ(files.asked.size(), 1u);
        EXPECT_EQ(files.asked[0].title, c.title);
        EXPECT_EQ(files.asked[0].filter, c.filter);
        EXPECT_EQ(files.asked[0].startFolder, c.folder);
        // Folder and name arrive apart and the row joins them with a slash. The chosen file
        // doesn't exist, so this also shows that the row takes the path without looking for it on
        // the disk.
        EXPECT_EQ(c.box->text(), QStringLiteral("/home/me/chosen/file name.ext"));

        // Cancel keeps the box's text.
        files.answer = {};
        c.button->click();
        EXPECT_EQ(c.box->text(), QStringLiteral("/home/me/chosen/file name.ext"));
    }

    // A path longer than the field is refused at once; the box keeps its text.
    files.answer = {QStringLiteral("/") + QString(250, QLatin1Char('f')), QStringLiteral("long.png")};
    // The joined path has 1 + 250 + 1 + 8 = 260 characters, five over the limit of 255 that the
    // message has to name.
    w.fraAttachments->row(AttachmentKind::Image).choose->click();
    EXPECT_EQ(w.fraAttachments->row(AttachmentKind::Image).box->text(), QStringLiteral("/home/me/chosen/file name.ext"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("255")));
    // One that just fits is taken.
    files.answer = {QStringLiteral("/") + QString(247, QLatin1Char('f')), QStringLiteral("ok.png")};
    w.fraAttachments->row(AttachmentKind::Image).choose->click();
    // Here the sum is 1 + 247 + 1 + 6 = 255, so the limit itself is still accepted. Together with
    // the refusal above it guards against a comparison that is off by one.
    EXPECT_EQ(w.fraAttachments->row(AttachmentKind::Image).box->text().size(), 255);
}

TEST_F(AttachmentRows, EachTestPreviewsOpensOrPlaysAnExistingFileAndLetsTheRestBe)
{
    const QString picture = MakeFile(QStringLiteral("finish.png"));
    const QString document = MakeFile(QStringLiteral("plan.pdf"));
    const QString program = MakeFile(QStringLiteral("run.sh"), true);
    // Made without the execute right, yet expected to be refused like the program: a desktop entry
    // is judged by something other than its permissions.
    const QString entry = MakeFile(QStringLiteral("app.desktop"));
    const QString cheer = MakeFile(QStringLiteral("cheer.wav"));
    const QString clap = MakeFile(QStringLiteral("clap.wav"));
    const QString race = MakeFile(QStringLiteral("race.avi"));
    struct Case {
        const char* name;
        AttachmentKind kind;
        QString box;
        bool external;
        TestOutcome outcome;
        QStringList media;
        QStringList opened;
        // A refused link still has the outcome Opened, so the outcome alone doesn't tell that a
        // file was opened. This flag adds the check for exactly one message, while the empty
        // `opened` list shows that nothing reached the shell.
        bool refused;  // a message, nothing opened
    };
    const Case cases[] = {
        {"a picture", AttachmentKind::Image, picture, false, TestOutcome::Previewed, {}, {}, false},
        {"a missing picture", AttachmentKind::Image, tmp.file(QStringLiteral("gone.png")), false, TestOutcome::Nothing,
         {}, {}, false},
        {"a link to a document", AttachmentKind::Link, QStringLiteral(" ") + document, false, TestOutcome::Opened, {},
         {document}, false},
        {"a link to nothing", AttachmentKind::Link, tmp.file(QStringLiteral("gone.pdf")), false, TestOutcome::Nothing,
         {}, {}, false},
        {"a web address", AttachmentKind::Link, QStringLiteral("https://example.org/plan"), false,
         TestOutcome::Nothing, {}, {}, false},
        {"a blank link", AttachmentKind::Link, QStringLiteral("  "), false, TestOutcome::Nothing, {}, {}, false},
        {"a program", AttachmentKind::Link, program, false, TestOutcome::Opened, {}, {}, true},
        {"a desktop entry", AttachmentKind::Link, entry, false, TestOutcome::Opened, {}, {}, true},
        {"a sound", AttachmentKind::Sound, cheer, false, TestOutcome::Played,
         {QStringLiteral("Close"), QStringLiteral("Open sound cheer.wav"), QStringLiteral("Play")}, {}, false},
        {"a missing sound", AttachmentKind::Sound, tmp.file(QStringLiteral("gone.wav")), false, TestOutcome::Nothing,
         {}, {}, false},
        {"a video in the player", AttachmentKind::Video, race, false, TestOutcome::Played,
         {QStringLiteral("Close"), QStringLiteral("Open video race.avi"), QStringLiteral("Play")}, {}, false},
        {"a video with the external player", AttachmentKind::Video, race, true, TestOutcome::Opened, {},
         {race}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three recorders are shared by all rows of the table, so they are emptied for each
        // one; otherwise a row expecting nothing would see the calls of an earlier row.
        media.calls.clear();
        shell.opened.clear();
        messages.clear();
        QStringList previewed;
        const TestOutcome outcome =
            AttachmentRules::Test(c.kind, c.box, c.external, [&](const QString& path) { previewed << path; });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(media.calls, c.media);
        EXPECT_EQ(shell.files(), c.opened);
        // The callback has to get the path without the blanks around it, exactly once, and must
        // not run for any other outcome.
        EXPECT_EQ(previewed, c.outcome == TestOutcome::Previewed ? QStringList{c.box.trimmed()} : QStringList());
        EXPECT_EQ(messages.count(), c.refused ? 1 : 0);
    }

    // A second sound closes the first before it plays.
    media.calls.clear();
    AttachmentRules::Test(AttachmentKind::Sound, cheer, false, {});
    AttachmentRules::Test(AttachmentKind::Sound, clap, false, {});
    // The whole sequence is compared, so a second Close that came after the Open, or was left out,
    // would fail.
    EXPECT_EQ(media.calls, (QStringList{QStringLiteral("Close"), QStringLiteral("Open sound cheer.wav"),
                                        QStringLiteral("Play"), QStringLiteral("Close"),
                                        QStringLiteral("Open sound clap.wav"), QStringLiteral("Play")}));
}

// The two turns pair the own player with Cancel and the external player with OK. Each button is
// thus tried once, and Close is expected even where the media port played nothing.
TEST_F(AttachmentRows, TheGoalEditorsTestButtonsFollowTheRoutinesPlayerSwitchAndOKAndCancelClose)
{
    const QString race = MakeFile(QStringLiteral("race.avi"));
    const int goal = AddGoal(0, d(2008, 12, 1));
    {
        // The inner block ends the database object's life before the loop loads the goal. The path
        // is written straight into the row, so the editor gets it from the routine and not from a
        // dialog.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET Goal = 'Written', GoalSupport = 1, Video = ? WHERE Id = ?"),
                   {race, goal});
    }
    for (const bool external : {false, true}) {
        SCOPED_TRACE(external ? "external player" : "own player");
        cRoutine::instance().UseExternalVideoPlayer = external;
        media.calls.clear();
        shell.opened.clear();
        cGoal g = Loaded(goal);
        frmGoal w(g, EditorMode::Edit);
        w.fraAttachments->row(AttachmentKind::Video).test->click();
        if (external) {
            EXPECT_TRUE(media.calls.isEmpty());
            EXPECT_EQ(shell.files(), QStringList{race});
        } else {
            // Close, Open and Play, the same three calls the table in the test above spells out
            // for a video in the player.
            EXPECT_EQ(media.calls.size(), 3);
            EXPECT_TRUE(shell.opened.isEmpty());
        }
        // Drops the calls of the test button, so what remains is the button's own single Close.
        // The check runs while the window still exists, so a Close made only on its destruction
        // wouldn't satisfy it.
        media.calls.clear();
        (external ? w.btnOK : w.btnCancel)->click();
        EXPECT_EQ(media.calls, QStringList{QStringLiteral("Close")});
    }
}

} // namespace
