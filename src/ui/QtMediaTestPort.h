#pragma once
// The player of the editors' sound and video tests, on Qt Multimedia: the
// main window holds one, whose player is made at the first test; a video
// plays in a window of its own, which Close hides. A file the player
// cannot play is said in a message box.

#include "platform/MediaTestPort.h"

#include <QObject>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

class QtMediaTestPort : public QObject, public MediaTestPort {
    Q_OBJECT
public:
    QtMediaTestPort();
    ~QtMediaTestPort() override;

    void close() override;
    void open(const QString& path, MediaKind kind) override;
    void play() override;

private:
    void ensurePlayer();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QVideoWidget> m_video;
    QString m_path;
};
