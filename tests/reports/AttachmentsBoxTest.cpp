// The attachments box that the windows with a report grid share: what it
// shows of the selected item's sound, video and link, by item type, by
// files that exist, are missing or are blank, by the kinds of links, with
// the reports window's grid not shown, and what it keeps from before when
// nothing can be played.

#include "reports/AttachmentsBox.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using AttachmentsBox::State;

// The box as a window lays it out: everything shown and enabled.
const State kLaidOut{};

State Hidden(State s = kLaidOut)
{
    s.BoxVisible = s.BoxEnabled = false;
    return s;
}

// The box shown with these buttons.
State Box(bool sound, bool video, bool fileLink, const QString& webAddress = QString())
{
    State s;
    s.SoundEnabled = sound;
    s.VideoEnabled = video;
    s.LinkVisible = webAddress.isEmpty();
    s.LinkEnabled = fileLink;
    s.WebLinkVisible = s.WebLinkEnabled = !webAddress.isEmpty();
    s.WebAddress = webAddress;
    return s;
}

std::string Describe(const State& s)
{
    return QStringLiteral("box %1%2 sound %3 video %4 link %5%6 web %7%8 [%9]")
        .arg(s.BoxVisible ? "shown" : "hidden", s.BoxEnabled ? "/on" : "/off", s.SoundEnabled ? "on" : "off",
             s.VideoEnabled ? "on" : "off", s.LinkVisible ? "shown" : "hidden", s.LinkEnabled ? "/on" : "/off",
             s.WebLinkVisible ? "shown" : "hidden", s.WebLinkEnabled ? "/on" : "/off", s.WebAddress)
        .toStdString();
}

class AttachmentsBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& name : {QStringLiteral("song.wav"), QStringLiteral("clip.mp4"), QStringLiteral("notes.txt")}) {
            QFile f(tmp.file(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        sound = tmp.file(QStringLiteral("song.wav"));
        video = tmp.file(QStringLiteral("clip.mp4"));
        file = tmp.file(QStringLiteral("notes.txt"));
        missing = tmp.file(QStringLiteral("gone.wav"));
    }

    TempFolder tmp;
    QString sound, video, file, missing;
};

TEST_F(AttachmentsBoxTest, OnlyObjectivesGoalsAndEnhancementsWithAnAttachmentShowTheBox)
{
    for (qint32 type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        const bool kept = type == 1 || type == 2 || (type >= 5 && type <= 7);
        const State s = AttachmentsBox::Update(kLaidOut, {type, sound, QString(), QString()});
        EXPECT_EQ(Describe(s), Describe(kept ? Box(true, false, false) : Hidden()));
    }
    // All three blank after trimming: hidden, whatever the type.
    EXPECT_EQ(Describe(AttachmentsBox::Update(kLaidOut, {2, QStringLiteral("  "), QString(), QStringLiteral(" ")})),
              Describe(Hidden()));
    // A grid that is not shown (a graph or a picture): hidden.
    EXPECT_EQ(Describe(AttachmentsBox::Update(kLaidOut, {2, sound, video, file}, false)), Describe(Hidden()));
}

TEST_F(AttachmentsBoxTest, SoundVideoAndLinksByWhatTheyName)
{
    struct Case {
        const char* name;
        QString sound, video, link;
        State wanted;
    };
    const std::vector<Case> cases = {
        {"both files", QStringLiteral(" %1 ").arg(sound), video, QString(), Box(true, true, false)},
        {"sound missing", missing, video, QString(), Box(false, true, false)},
        {"video blank", sound, QStringLiteral("   "), QString(), Box(true, false, false)},
        {"www", sound, QString(), QStringLiteral("www.example.org"),
         Box(true, false, false, QStringLiteral("http://www.example.org"))},
        {"WWW", sound, QString(), QStringLiteral("WWW.EXAMPLE.ORG"),
         Box(true, false, false, QStringLiteral("http://WWW.EXAMPLE.ORG"))},
        {"http", sound, QString(), QStringLiteral(" http://example.org/a "),
         Box(true, false, false, QStringLiteral("http://example.org/a"))},
        {"HTTPS", sound, QString(), QStringLiteral("HTTPS://example.org"),
         Box(true, false, false, QStringLiteral("HTTPS://example.org"))},
        {"www without a point names no file", sound, QString(), QStringLiteral("www"), Box(true, false, false)},
        {"existing file", sound, QString(), file, Box(true, false, true)},
        {"missing file", sound, QString(), missing, Box(true, false, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(AttachmentsBox::Update(kLaidOut, {5, c.sound, c.video, c.link})), Describe(c.wanted));
    }
    // A link to a file, or a web address, shows the box on its own.
    EXPECT_EQ(Describe(AttachmentsBox::Update(Hidden(), {1, missing, QString(), file})),
              Describe(Box(false, false, true)));
    EXPECT_EQ(Describe(AttachmentsBox::Update(Hidden(), {1, QString(), QString(), QStringLiteral("www.a.org")})),
              Describe(Box(false, false, false, QStringLiteral("http://www.a.org"))));
}

TEST_F(AttachmentsBoxTest, NothingPlayableKeepsTheBoxsEarlierVisibility)
{
    // Set paths that name nothing: the buttons go off and the box stays as
    // it was, hidden or shown.
    const AttachmentsBox::Item nothingPlayable{2, missing, missing, missing};
    State hiddenAfter = Hidden(Box(false, false, false));
    EXPECT_EQ(Describe(AttachmentsBox::Update(Hidden(), nothingPlayable)), Describe(hiddenAfter));
    EXPECT_EQ(Describe(AttachmentsBox::Update(kLaidOut, nothingPlayable)), Describe(Box(false, false, false)));

    // A web link shown before goes when the next item has a file link.
    const State web = AttachmentsBox::Update(kLaidOut, {2, QString(), QString(), QStringLiteral("https://a.org")});
    EXPECT_EQ(Describe(AttachmentsBox::Update(web, {2, QString(), QString(), file})), Describe(Box(false, false, true)));
    // A task hides the box and leaves its buttons as they were.
    EXPECT_EQ(Describe(AttachmentsBox::Update(web, {3, sound, QString(), QString()})), Describe(Hidden(web)));
}

TEST(AttachmentsBoxWebAddress, OnlyWebLinksGiveAnAddress)
{
    EXPECT_EQ(AttachmentsBox::WebAddress(QStringLiteral(" www.a.org ")), QStringLiteral("http://www.a.org"));
    EXPECT_EQ(AttachmentsBox::WebAddress(QStringLiteral("https://a.org")), QStringLiteral("https://a.org"));
    for (const char* link : {"www", "ftp://a.org", "/home/me/a.txt", "javascript:alert(1)", ""})
        EXPECT_TRUE(AttachmentsBox::WebAddress(QString::fromLatin1(link)).isEmpty()) << link;
}

} // namespace
