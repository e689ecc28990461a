#pragma once
// The player behind an editor's sound and video tests: one file at a time,
// played in the background while the editor stays usable; a video shows in
// a window of its own. The program fills this port with Qt Multimedia at
// start-up; tests record the commands.

#include "platform/Port.h"

#include <QString>

enum class MediaKind { Sound, Video };

class MediaTestPort : public Port<MediaTestPort> {
public:
    virtual ~MediaTestPort() = default;
    // Ends whatever plays and lets go of its file (and closes a video's window).
    virtual void close() = 0;
    // Takes the file to play next.
    virtual void open(const QString& path, MediaKind kind) = 0;
    // Starts playing the file opened; returns at once.
    virtual void play() = 0;
};
