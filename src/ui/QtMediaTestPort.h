#pragma once
// The media port on Qt Multimedia: the main window holds one. Its own
// playback serves the editors' tests, with a video in a window of its own;
// each window that asks gets a playback of its own. The playbacks live in
// the media module (QtMediaPlayback), opened when the first one is made, so
// that a start that plays nothing does not load Qt Multimedia.

#include "platform/MediaTestPort.h"

class QtMediaTestPort : public MediaTestPort {
public:
    QtMediaTestPort();
    ~QtMediaTestPort() override;

    void close() override;
    void open(const QString& path, MediaKind kind) override;
    void play() override;

    std::unique_ptr<MediaPlayback> newPlayback(QObject* host) override;

private:
    MediaPlayback& own();

    std::unique_ptr<MediaPlayback> m_own;
};
