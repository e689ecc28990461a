#pragma once
// A media port for the report and viewer tests: every playback it hands out
// writes "video <path>" or "sound <path>" into one log when it opens a file;
// its own playback does nothing.

#include "platform/MediaTestPort.h"

#include <QStringList>

#include <memory>

class RecordingMedia : public MediaTestPort {
public:
    class Playback : public MediaPlayback {
    public:
        explicit Playback(QStringList& log)
            : m_log(log)
        {
        }
        void close() override {}
        void open(const QString& path, MediaKind kind) override
        {
            m_log << QStringLiteral("%1 %2").arg(kind == MediaKind::Video ? "video" : "sound", path);
        }
        void play() override {}

    private:
        QStringList& m_log;
    };
    void close() override {}
    void open(const QString&, MediaKind) override {}
    void play() override {}
    std::unique_ptr<MediaPlayback> newPlayback(QObject*) override { return std::make_unique<Playback>(log); }

    QStringList log;
};
