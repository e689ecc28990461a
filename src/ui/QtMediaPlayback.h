#pragma once
// One playback on Qt Multimedia: its player is made at the first file, a
// sound plays through the default output and a video in a window of its
// own, which Close hides. With a host widget, that window is a small tool
// window of the host's, going with it; without one it stands alone. A file
// the player cannot play is said in a message box.

#include "platform/MediaTestPort.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;
class QWidget;

class QtMediaPlayback : public QObject, public MediaPlayback {
    Q_OBJECT
public:
    explicit QtMediaPlayback(QWidget* host = nullptr);
    ~QtMediaPlayback() override;

    void close() override;
    void open(const QString& path, MediaKind kind) override;
    void play() override;

private:
    void ensurePlayer();
    void ensureVideoWindow();

    QPointer<QWidget> m_host;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    // Owned here without a host; a host's child otherwise, which the host
    // may take with it first.
    QPointer<QVideoWidget> m_video;
    std::unique_ptr<QVideoWidget> m_ownVideo;
    QString m_path;
};
