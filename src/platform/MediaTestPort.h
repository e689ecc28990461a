#pragma once
// The program's player of sound and video attachments. Its own playback
// serves the editors' sound and video tests; a window that plays an item's
// attachments (the reports window, the item viewer, the import viewer) asks
// it for a playback of its own, so that the windows' playbacks never stop
// one another. Every playback plays one file at a time, in the background,
// while the program stays usable. The program fills this port with Qt
// Multimedia at start-up; tests record the commands.

#include "platform/Port.h"

#include <QString>
#include <memory>

class QObject;

enum class MediaKind { Sound, Video };

// One player: close, open and play, in that order, for each file.
class MediaPlayback {
public:
    virtual ~MediaPlayback() = default;
    // Ends whatever plays and lets go of its file (and hides a video's window).
    virtual void close() = 0;
    // Takes the file to play next.
    virtual void open(const QString& path, MediaKind kind) = 0;
    // Starts playing the file opened; returns at once.
    virtual void play() = 0;
};

class MediaTestPort : public Port<MediaTestPort>, public MediaPlayback {
public:
    ~MediaTestPort() override = default;

    // A playback of its own for a window: `host` (a widget, or nullptr)
    // owns the small window a video plays in. Without an override, every
    // playback shares the port's own, which serves a test that only
    // records the commands; it must then outlive the playbacks it gives.
    virtual std::unique_ptr<MediaPlayback> newPlayback(QObject* host);
};

inline std::unique_ptr<MediaPlayback> MediaTestPort::newPlayback(QObject*)
{
    class Shared : public MediaPlayback {
    public:
        explicit Shared(MediaPlayback& port)
            : m_port(port)
        {
        }
        void close() override { m_port.close(); }
        void open(const QString& path, MediaKind kind) override { m_port.open(path, kind); }
        void play() override { m_port.play(); }

    private:
        MediaPlayback& m_port;
    };
    return std::make_unique<Shared>(*this);
}
