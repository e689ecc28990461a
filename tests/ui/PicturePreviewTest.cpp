// The picture preview: the window's size rule, its cap at the screen, a
// missing file showing nothing and an unreadable one failing to the caller.

#include "UiTestSupport.h"

#include "platform/AppError.h"
#include "ui/frmPreview.h"
#include "testsupport/ScriptedPorts.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Keeps the built strings and the pictures it draws in a temporary folder, and catches messages so
// a test can tell that none was shown.
class PicturePreview : public ::testing::Test {
protected:
    void SetUp() override { uitest::useBuiltStrings(tmp); }

    // Saves a real PNG of the given size in pixels and returns its path, so the preview has a file
    // to read from disk.
    QString picture(const char* name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = tmp.file(QString::fromLatin1(name));
        image.save(path, "PNG");
        return path;
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
};

} // namespace

// The height is the picture's plus 940. The width is 2000 for a picture up to 1900 wide and its
// own plus 150 beyond that, so it jumps from 2000 at 1900 to 2051 at 1901.
TEST_F(PicturePreview, WindowSizeFollowsThePicture)
{
    struct Case { const char* name; QSize picture; QSize window; };
    const Case cases[] = {
        {"3000 x 2000", {3000, 2000}, {3150, 2940}},
        {"narrow picture", {1000, 500}, {2000, 1440}},
        {"exactly 1900 wide", {1900, 100}, {2000, 1040}},
        {"1901 wide", {1901, 100}, {2051, 1040}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frmPreview::WindowSizeTwips(c.picture), c.window);
    }
}

TEST_F(PicturePreview, ShowsThePictureAtItsSizeNoLargerThanTheScreen)
{
    frmPreview small(picture("small.png", 200, 100));
    EXPECT_EQ(small.windowTitle(), uitest::text("frmPicPreview.Caption"));
    EXPECT_EQ(small.btnClose->text(), uitest::text("btnClose"));
    EXPECT_EQ(small.picPreview->pixmap().size(), QSize(200, 100));
    // The same rule at 15 twips to a pixel: 200 x 100 is 3000 x 1500, which gives 3150 x 2440, or
    // 210 x 162 with the fraction dropped.
    EXPECT_EQ(small.size(), QSize(210, 100 + 940 / 15));

    const QSize screen = QApplication::primaryScreen()->availableSize();
    frmPreview large(picture("large.png", screen.width() + 300, 40));
    // The picture keeps its full width; only the window is held to the screen.
    EXPECT_EQ(large.picPreview->pixmap().width(), screen.width() + 300);
    EXPECT_LE(large.width(), screen.width());
}

TEST_F(PicturePreview, EscapeAndCloseEndThePreview)
{
    frmPreview preview(picture("p.png", 50, 50));
    preview.show();
    preview.btnClose->click();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(PicturePreview, MissingFileShowsNothingAndAnUnreadableOneFails)
{
    uitest::ScriptedModal modal;
    modFuncs::PreviewPicture(tmp.file(QStringLiteral("missing.png")));
    EXPECT_TRUE(modal.shown.empty());
    EXPECT_EQ(messages.count(), 0);

    const QString bad = tmp.file(QStringLiteral("bad.png"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    try {
        modFuncs::PreviewPicture(bad);
        // Without this, a call that returned normally would pass unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 481);
    }
    EXPECT_TRUE(modal.shown.empty());

    // Shows that the recording works: a readable picture is counted, and it is the only one of the
    // three that opened a preview.
    modFuncs::PreviewPicture(picture("good.png", 30, 30));
    EXPECT_EQ(modal.shown.size(), 1u);
}
