/*
 * Plays one file at a time through a player that the first open creates and later ones reuse. open
 * sets the source and, for a video, shows a window; play then starts it, and close drops the
 * source but keeps the player and window for the next file. A playback error closes the file and
 * tells the user.
 */
#include "ui/QtMediaPlayback.h"

#include "platform/MessagePort.h"
#include "services/cTranslator.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

// The host is only watched, not made the QObject parent, so it does not delete this playback.
QtMediaPlayback::QtMediaPlayback(QWidget* host)
    : m_host(host)
{
}

QtMediaPlayback::~QtMediaPlayback()
{
    // The player lets go of its outputs before they go.
    if (m_player) {
        m_player->stop();
        m_player->setVideoOutput(nullptr);
    }
    // Reset by hand, since members are destroyed in reverse order and the audio output and own
    // window would otherwise go before the player.
    m_player.reset();
    if (m_video && !m_ownVideo)
        m_video->deleteLater();
}

void QtMediaPlayback::ensurePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        // Taken before close, which clears m_path.
        const QString name = QFileInfo(m_path).fileName();
        close();
        cTranslator words;
        MessagePort::current().show(MsgIcon::Exclamation,
                                    words.GetContents(QStringLiteral("MediaTestFailedMsg")).arg(name, text),
                                    words.GetContents(QStringLiteral("MediaTestFailedTitle")));
    });
}

void QtMediaPlayback::ensureVideoWindow()
{
    // Null again once a host has deleted its window, so the next video gets a new one.
    if (m_video)
        return;
    if (m_host) {
        // A small window of the host's own: above it, closed with it.
        m_video = new QVideoWidget(m_host->window());
        m_video->setWindowFlags(Qt::Tool);
        m_video->resize(320, 180);
    } else {
        m_ownVideo = std::make_unique<QVideoWidget>();
        m_ownVideo->resize(640, 360);
        m_video = m_ownVideo.get();
    }
}

void QtMediaPlayback::close()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player->setSource(QUrl());
    m_player->setVideoOutput(nullptr);
    if (m_video)
        m_video->hide();
    m_path.clear();
}

void QtMediaPlayback::open(const QString& path, MediaKind kind)
{
    ensurePlayer();
    // Set before the source, so that an error raised while loading can name the file.
    m_path = path;
    if (kind == MediaKind::Video) {
        ensureVideoWindow();
        m_video->setWindowTitle(QFileInfo(path).fileName());
        m_player->setVideoOutput(m_video.data());
        m_video->show();
    } else {
        m_player->setVideoOutput(nullptr);
    }
    m_player->setSource(QUrl::fromLocalFile(path));
}

void QtMediaPlayback::play()
{
    // Without an earlier open there is no player, and nothing happens.
    if (m_player)
        m_player->play();
}

// What the window library asks of this module: a playback for a window
// (`host`, or nullptr for one that stands alone), owned by the caller.
extern "C" __attribute__((visibility("default"))) MediaPlayback* VantrelNewMediaPlayback(QWidget* host)
{
    return new QtMediaPlayback(host);
}
