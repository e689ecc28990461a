// The attachment player of a window with a report grid, against a media
// port that records each playback's commands and a shell that records what
// it opens: trimmed paths, files that must exist, one playback at a time
// per window and independent windows, the external player and what it
// refuses, links, and the playback after an individual item report.

#include "platform/MediaTestPort.h"
#include "reports/AttachmentPlayer.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Every playback it gives writes "<n> <command>" into one log, numbered in
// the order they were asked for; its own playback (the editors') writes
// "port <command>".
class RecordingMedia : public MediaTestPort {
public:
    // Writes into the port's own log through a reference, so a playback must not outlive the port
    // that gave it.
    class Playback : public MediaPlayback {
    public:
        Playback(QStringList& log, QString name)
            : m_log(log), m_name(std::move(name))
        {
        }
        void close() override { m_log << m_name + QStringLiteral(" Close"); }
        void open(const QString& path, MediaKind kind) override
        {
            // The first playback opening a.wav as a sound logs "1 Open sound [a.wav]".
            m_log << m_name + QStringLiteral(" Open %1 [%2]").arg(kind == MediaKind::Video ? "video" : "sound", path);
        }
        void play() override { m_log << m_name + QStringLiteral(" Play"); }

    private:
        QStringList& m_log;
        QString m_name;
    };

    // The port's own commands are logged too, so a player that used them in place of its own
    // playback would fail the log comparisons.
    void close() override { log << QStringLiteral("port Close"); }
    void open(const QString&, MediaKind) override { log << QStringLiteral("port Open"); }
    void play() override { log << QStringLiteral("port Play"); }
    std::unique_ptr<MediaPlayback> newPlayback(QObject* host) override
    {
        // The host is added before the count is read, so numbering starts at 1. A number that
        // stays the same across several files shows that the playback was reused.
        hosts << host;
        return std::make_unique<Playback>(log, QString::number(hosts.size()));
    }

    QStringList log;
    QList<QObject*> hosts;
};

// Installs the recording ports and a player for one window. The order of the members matters: they
// are destroyed in reverse, so the player goes before its window, and the media override goes
// before the port it points to.
class Player : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetExternalPlayer(false);
        // The refusal's text comes from the built strings database.
        m_strings = ProgramState::current().StringsDBPath;
        m_userCopy = cTranslator::UserCopyPath();
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        // No file of this name is created, so no user's translation can replace the built text.
        cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
    }
    void TearDown() override
    {
        ProgramState::current().StringsDBPath = m_strings;
        cTranslator::SetUserCopyPath(m_userCopy);
        SetExternalPlayer(false);
        // The switches go back to off, not to a saved value, so a test that turns them on does not
        // affect the next one.
        cRoutine::instance().SoundFilesAutoPlay = false;
        cRoutine::instance().VideoFilesAutoPlay = false;
    }
    static void SetExternalPlayer(bool on) { cRoutine::instance().UseExternalVideoPlayer = on; }

    // The file holds a single byte, so these tests rest on its path, name and permissions and not
    // on playable content.
    QString MakeFile(const QString& name, bool executable = false)
    {
        const QString path = tmp.file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    // The three log lines that one file must leave, Close coming first even when nothing was
    // playing. There is no line break at the end, so callers put one between two files.
    static QString Played(int playback, const char* kind, const QString& path)
    {
        const QString n = QString::number(playback);
        return n + " Close\n" + n + QStringLiteral(" Open %1 [%2]\n").arg(QLatin1String(kind), path) + n + " Play";
    }
    std::string Log() const { return media.log.join(QLatin1Char('\n')).toStdString(); }

    TempFolder tmp;
    RecordingMedia media;
    MediaTestPort::Override mediaInstalled{media};
    RecordingShellPort shell;
    ScriptedMessagePort messages;
    QObject window;
    AttachmentPlayer player{&window};

private:
    QString m_strings;
    QString m_userCopy;
};

// The space inside the file name must survive; only the blanks and the tab around the path are
// trimmed.
TEST_F(Player, ASoundPlaysItsTrimmedPathWithCloseOpenAndPlay)
{
    const QString cheer = MakeFile(QStringLiteral("cheer up.wav"));
    player.PlaySound(QStringLiteral("  ") + cheer + QStringLiteral("\t "));
    EXPECT_EQ(Log(), Played(1, "sound", cheer).toStdString());
    // The playback is the window's own.
    EXPECT_EQ(media.hosts, QList<QObject*>{&window});
}

TEST_F(Player, ABlankPathOrAMissingFileDoesNothing)
{
    const QString gone = tmp.file(QStringLiteral("gone.wav"));
    for (const QString& path : {QString(), QStringLiteral("   "), gone, QStringLiteral("  ") + gone}) {
        SCOPED_TRACE(path.toStdString());
        player.PlaySound(path);
        player.PlayVideo(path);
        player.PlayLink(path);
    }
    EXPECT_TRUE(media.log.isEmpty());
    // Not even a playback is asked for, so the path is checked before one is created.
    EXPECT_TRUE(media.hosts.isEmpty());
    EXPECT_TRUE(shell.files().isEmpty());
    EXPECT_EQ(messages.count(), 0);
}

// All three files carry the number 1: the window keeps one playback for sounds and videos alike,
// and the Close that begins each file stops the one before.
TEST_F(Player, EachFileStopsTheLastOneOfItsWindowOnly)
{
    const QString first = MakeFile(QStringLiteral("first.wav"));
    const QString second = MakeFile(QStringLiteral("second.wav"));
    const QString clip = MakeFile(QStringLiteral("clip.mp4"));
    player.PlaySound(first);
    player.PlaySound(second);
    player.PlayVideo(clip);
    EXPECT_EQ(Log(), (Played(1, "sound", first) + '\n' + Played(1, "sound", second) + '\n' + Played(1, "video", clip))
                         .toStdString());

    // Another window's player has a playback of its own: it closes only that.
    media.log.clear();
    // The second window's playback gets number 2, and the log holds no "1 Close", so the first
    // window's sound is left alone.
    QObject viewer;
    AttachmentPlayer other(&viewer);
    other.PlaySound(first);
    EXPECT_EQ(Log(), Played(2, "sound", first).toStdString());
    EXPECT_EQ(media.hosts, (QList<QObject*>{&window, &viewer}));
}

TEST_F(Player, TheExternalPlayerTakesOnlySoundsAndVideosThroughTheDesktop)
{
    const QString cheer = MakeFile(QStringLiteral("cheer.wav"));
    const QString clip = MakeFile(QStringLiteral("clip.mp4"));
    // Named like a video but with the owner's execute bit set, so the name alone must not be
    // enough to let it through.
    const QString program = MakeFile(QStringLiteral("trailer.avi"), true);
    // The script and the document are made without adding the execute bit, so their refusal does
    // not hang on it.
    const QString script = MakeFile(QStringLiteral("clip.sh"));
    const QString notes = MakeFile(QStringLiteral("notes.txt"));
    player.PlaySound(cheer);
    // Switched on after the player was built and has already played a sound, so the setting has to
    // be read at each play.
    SetExternalPlayer(true);
    player.PlayVideo(QStringLiteral(" ") + clip);
    // The sound plays on: no command after its own.
    EXPECT_EQ(Log(), Played(1, "sound", cheer).toStdString());
    EXPECT_EQ(shell.files(), QStringList{clip});

    struct Refused {
        const char* name;
        QString path;
    };
    for (const Refused& r : {Refused{"an executable, whatever its name", program},
                             Refused{"a script", script}, Refused{"a document", notes}}) {
        SCOPED_TRACE(r.name);
        // Cleared for each file, so the count of 1 below means one message per refusal.
        messages.clear();
        player.PlayVideo(r.path);
        // The list still holds the earlier clip alone: a refused file does not reach the desktop.
        EXPECT_EQ(shell.files(), QStringList{clip});
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().prompt.contains(QFileInfo(r.path).fileName()));
    }
    EXPECT_EQ(Log(), Played(1, "sound", cheer).toStdString());
}

TEST_F(Player, ALinkOpensAnExistingFileAndLeavesAWebAddressAlone)
{
    const QString plan = MakeFile(QStringLiteral("plan.pdf"));
    for (const char* web : {"http://example.com", "https://example.com/plan.pdf", "www.example.com"})
        player.PlayLink(QString::fromLatin1(web));
    EXPECT_TRUE(shell.files().isEmpty());
    // The file goes to the shell although the external player is off; that switch does not govern
    // links.
    player.PlayLink(plan + QStringLiteral("  "));
    EXPECT_EQ(shell.files(), QStringList{plan});
    EXPECT_TRUE(media.log.isEmpty());
}

// The table checks the choice alone, and the calls after it check what the choice leads to with
// real files.
TEST_F(Player, AfterAnItemReportTheSoundComesFirstAndAMissingOneStopsThere)
{
    struct Choice {
        const char* name;
        const char* sound;
        const char* video;
        bool soundOn, videoOn;
        AutoPlay plays;
    };
    const Choice table[] = {
        {"both set, both on: the sound", "s", "v", true, true, AutoPlay::Sound},
        {"both set, only video on: the video", "s", "v", false, true, AutoPlay::Video},
        {"a blank sound: the video", "  ", "v", true, true, AutoPlay::Video},
        {"both blank", "", " ", true, true, AutoPlay::Nothing},
        {"both off", "s", "v", false, false, AutoPlay::Nothing},
        {"a video with its switch off", "", "v", true, false, AutoPlay::Nothing},
    };
    for (const Choice& c : table) {
        SCOPED_TRACE(c.name);
        // The choice looks at blank paths and switches and not at the disk: "s" and "v" name no
        // files made here and are still chosen.
        EXPECT_EQ(AttachmentPlayer::ChooseAutoPlay(QString::fromLatin1(c.sound), QString::fromLatin1(c.video), c.soundOn,
                                                   c.videoOn),
                  c.plays);
    }

    const QString cheer = MakeFile(QStringLiteral("cheer.wav"));
    const QString clip = MakeFile(QStringLiteral("clip.mp4"));
    cRoutine::instance().SoundFilesAutoPlay = true;
    cRoutine::instance().VideoFilesAutoPlay = true;
    player.PlayAfterItemReport(cheer, clip);
    EXPECT_EQ(Log(), Played(1, "sound", cheer).toStdString());

    media.log.clear();
    // The missing sound is still the one chosen, so nothing plays, and the video that does exist
    // is not used in its place.
    player.PlayAfterItemReport(tmp.file(QStringLiteral("gone.wav")), clip);
    EXPECT_TRUE(media.log.isEmpty());

    // With its switch off, a sound that exists is passed over and the video plays, on the same
    // playback 1.
    cRoutine::instance().SoundFilesAutoPlay = false;
    player.PlayAfterItemReport(cheer, clip);
    EXPECT_EQ(Log(), Played(1, "video", clip).toStdString());
}

} // namespace
