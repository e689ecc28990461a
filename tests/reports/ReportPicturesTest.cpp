// Pictures in reports as the program reads and draws them: the picture
// reader's answers for a readable, a broken, an outsize and a missing file;
// the view drawing an item's picture through the same reader and the
// attachment markers and the marks of a performance record from the
// program's own pictures; and the start-up
// refusing to run without the picture reader or the media player.

#include "ReportSampleRows.h"

#include "mainwindow/mdiMain.h"
#include "platform/MediaTestPort.h"
#include "platform/PicturePort.h"
#include "reports/ReportAttachments.h"
#include "ui/ReportLayout.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/TempFolder.h"
#include "ui/QtPicturePort.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace reporttest;

class Pictures : public ::testing::Test {
protected:
    // Writes the given bytes under any name, so a file's content need not match its ending.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = tmp.file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The image is saved in the format its file ending names, so "finish.gif.png" is a real PNG
    // file despite the other ending inside its name.
    QString Png(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = tmp.file(name);
        image.save(path);
        return path;
    }
    // A picture whose header announces a size of its own; its pixels are
    // never there.
    QString Announced(const QString& name, int width, int height)
    {
        // Writes a binary PPM header with width, height and 255 as the highest value, then only 16
        // zero bytes. At three bytes a pixel, 20 by 20 would need 1200, so the size can be read
        // but the picture cannot.
        return Write(name, QStringLiteral("P6\n%1 %2\n255\n").arg(width).arg(height).toLatin1() + QByteArray(16, '\0'));
    }

    TempFolder tmp;
};

TEST_F(Pictures, TheReaderAnswersASizeOnlyForAReadablePictureWithinItsLimit)
{
    struct Case {
        const char* name;
        QString path;
        std::optional<QSize> size;
    };
    // The refusals come at different stages: no picture format at all, a valid header without its
    // pixels, a size beyond a limit, and a path that is no file. The 8000 by 8000 header announces
    // 64 million pixels while the file itself stays tiny.
    const Case cases[] = {
        {"a picture", Png(QStringLiteral("finish.png"), QSize(40, 30)), QSize(40, 30)},
        {"a picture named for another format", Png(QStringLiteral("finish.gif.png"), QSize(5, 7)), QSize(5, 7)},
        {"text under a picture's name", Write(QStringLiteral("broken.png"), "not a picture"), std::nullopt},
        {"a header whose pixels are missing", Announced(QStringLiteral("short.ppm"), 20, 20), std::nullopt},
        {"wider than the limit", Announced(QStringLiteral("wide.ppm"), QtPicturePort::MaxSide + 1, 1), std::nullopt},
        {"more pixels than the memory limit", Announced(QStringLiteral("huge.ppm"), 8000, 8000), std::nullopt},
        {"a missing file", tmp.file(QStringLiteral("gone.png")), std::nullopt},
        {"a folder", tmp.path(), std::nullopt},
    };
    QtPicturePort reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reader.pictureSize(c.path), c.size);
        // The two ways into the reader have to agree: wherever a size is answered, Read must
        // deliver an image, and wherever none is, Read must give a null one.
        EXPECT_EQ(QtPicturePort::Read(c.path).isNull(), !c.size.has_value());
    }
}

TEST_F(Pictures, TheViewDrawsFilesThroughTheReaderAndMarkersFromTheProgramsPictures)
{
    ReportDocument document;
    // AddPictureRow returns the number of its row, which is used below to find the block and its
    // height again.
    const int shown = AddPictureRow(document, Png(QStringLiteral("finish.png"), QSize(40, 30)), 2, 1);
    // The row is added although its file is refused. The view then has to get a null picture for
    // it and carry on with the other rows.
    const int outsize = AddPictureRow(document, Announced(QStringLiteral("wide.ppm"), QtPicturePort::MaxSide + 1, 1), 2, 1);
    const int markers = document.AppendRow();
    ReportCellStyle picture;
    picture.CellType = ReportCellType::Picture;
    using ReportAttachments::Marker;
    // Each marker takes two columns, so the three stand at 15, 17 and 19, the places the composer
    // uses at indent 0.
    int column = 15;
    for (Marker m : {Marker::Sound, Marker::Video, Marker::WebLink}) {
        document.AddBlock(markers, {column, 2, {}, ReportPicture::Program(ReportAttachments::PictureName(m)), false,
                                    picture});
        column += 2;
    }
    document.SetHeight(markers, ReportRowHeight::FitContent());

    const ReportLayout screen(document);
    EXPECT_EQ(screen.BlockPicture(document.Row(shown).Blocks[0]).size(), QSize(40, 30));
    EXPECT_TRUE(screen.BlockPicture(document.Row(outsize).Blocks[0]).isNull());
    // On the screen a picture keeps its own pixels, so a row fitted to a picture of 40 by 30 is 30
    // high.
    EXPECT_EQ(screen.RowHeight(shown), 30);
    std::vector<QImage> drawn;
    for (const ReportBlock& block : document.Row(markers).Blocks) {
        const QPixmap marker = screen.BlockPicture(block);
        EXPECT_EQ(marker.size(), QSize(16, 16));
        drawn.push_back(marker.toImage());
    }
    // The sizes alone would also match if one picture served for all the markers, so the drawn
    // pixels are compared as well.
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
    EXPECT_EQ(screen.RowHeight(markers), 16);
    // On paper a marker is drawn at the printer's resolution.
    const ReportLayout paper(document, 288);
    // The marker's side grows from 16 to 48, three times the screen size, which is 288 against 96
    // dots per inch.
    EXPECT_EQ(paper.BlockPicture(document.Row(markers).Blocks[0]).size(), QSize(48, 48));
}

TEST_F(Pictures, APerformanceRecordsMarkIsAThirteenPixelBoxTickedInRedWhenMade)
{
    ReportDocument document;
    const int row = document.AppendRow();
    ReportCellStyle picture;
    picture.CellType = ReportCellType::Picture;
    // The two boxes stand side by side, at columns 15 to 17 and 18 to 20, so one row shows both
    // states in the same layout.
    document.AddBlock(row, {15, 3, {}, ReportPicture::Program(QString::fromLatin1(ReportPicture::EmptyBox)), true,
                            picture});
    document.AddBlock(row, {18, 3, {}, ReportPicture::Program(QString::fromLatin1(ReportPicture::TickedBox)), true,
                            picture});
    document.SetHeight(row, ReportRowHeight::FitContent());
    const ReportLayout screen(document);
    const QImage empty = screen.BlockPicture(document.Row(row).Blocks[0]).toImage();
    const QImage ticked = screen.BlockPicture(document.Row(row).Blocks[1]).toImage();
    EXPECT_EQ(empty.size(), QSize(13, 13));
    EXPECT_EQ(ticked.size(), QSize(13, 13));
    // Counts pixels that are mostly opaque and clearly red. The limits leave out the faint edge
    // pixels that smoothing produces, as well as black, white and grey ones.
    const auto reddish = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.alpha() > 128 && c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        return n;
    };
    EXPECT_EQ(reddish(empty), 0);
    // Asks only for more than three red pixels, so the exact shape of the tick may change without
    // breaking the test, while the empty box must have none.
    EXPECT_GT(reddish(ticked), 3);
    EXPECT_EQ(screen.RowHeight(row), 13);
}

class PortsAtStart : public MainWindowFixture {};

TEST_F(PortsAtStart, TheStartInstallsThePictureReaderAndRefusesToRunWithoutItOrThePlayer)
{
    // The start puts its own reader in place of the port installed now, so the earlier one is
    // remembered and put back at the end for the tests that follow.
    PicturePort* const before = PicturePort::installed();
    {
        // The window lives in a block of its own, so it is gone before the earlier port returns.
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        EXPECT_TRUE(mdiMain::MissingStartPorts().isEmpty());
        EXPECT_NE(dynamic_cast<QtPicturePort*>(PicturePort::installed()), nullptr);
        // install returns the port it replaces, which allows the reader to be taken away for one
        // check and then put back.
        PicturePort* const pictures = PicturePort::install(nullptr);
        EXPECT_EQ(mdiMain::MissingStartPorts(), QStringList{QStringLiteral("PicturePort")});
        // The reader has to be back before the player is removed; otherwise the next check would
        // find two missing ports instead of one.
        PicturePort::install(pictures);
        MediaTestPort* const media = MediaTestPort::install(nullptr);
        EXPECT_EQ(mdiMain::MissingStartPorts(), QStringList{QStringLiteral("MediaTestPort")});
        MediaTestPort::install(media);
    }
    PicturePort::install(before);
}

} // namespace
