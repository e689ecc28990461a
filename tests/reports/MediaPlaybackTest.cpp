// The program's media port on Qt Multimedia gives each window a playback
// of its own, whose video plays in a small tool window of the window.

#include "ui/QtMediaTestPort.h"
#include "testsupport/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QVideoWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(QtMediaPort, AWindowsVideoPlaysInASmallToolWindowOfItsOwn)
{
    TempFolder tmp;
    const QString clip = tmp.file(QStringLiteral("clip.mp4"));
    QFile(clip).open(QIODevice::WriteOnly);
    QtMediaTestPort port;
    auto host = std::make_unique<QWidget>();
    std::unique_ptr<MediaPlayback> first = port.newPlayback(host.get());
    std::unique_ptr<MediaPlayback> second = port.newPlayback(host.get());
    EXPECT_NE(first.get(), second.get());

    first->close();   // nothing open yet: nothing to do
    first->open(clip, MediaKind::Video);
    const QList<QVideoWidget*> videos = host->findChildren<QVideoWidget*>();
    ASSERT_EQ(videos.size(), 1);
    EXPECT_TRUE(videos[0]->isWindow());
    EXPECT_EQ(videos[0]->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(videos[0]->isVisible());
    EXPECT_LE(videos[0]->width(), 320);
    first->close();
    EXPECT_FALSE(videos[0]->isVisible());

    // The host may go first; its playbacks then go without it.
    second->open(clip, MediaKind::Video);
    host.reset();
    second->close();
    second.reset();
    first.reset();
}

} // namespace
