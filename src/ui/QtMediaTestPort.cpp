#include "ui/QtMediaTestPort.h"

#include "platform/MessagePort.h"
#include "services/cTranslator.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

QtMediaTestPort::QtMediaTestPort() = default;

QtMediaTestPort::~QtMediaTestPort()
{
    // The player lets go of its outputs before they go.
    if (m_player)
        m_player->stop();
    m_player.reset();
}

void QtMediaTestPort::ensurePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        const QString name = QFileInfo(m_path).fileName();
        close();
        cTranslator words;
        MessagePort::current().show(MsgIcon::Exclamation,
                                    words.GetContents(QStringLiteral("MediaTestFailedMsg")).arg(name, text),
                                    words.GetContents(QStringLiteral("MediaTestFailedTitle")));
    });
}

void QtMediaTestPort::close()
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

void QtMediaTestPort::open(const QString& path, MediaKind kind)
{
    ensurePlayer();
    m_path = path;
    if (kind == MediaKind::Video) {
        if (!m_video) {
            m_video = std::make_unique<QVideoWidget>();
            m_video->resize(640, 360);
        }
        m_video->setWindowTitle(QFileInfo(path).fileName());
        m_player->setVideoOutput(m_video.get());
        m_video->show();
    } else {
        m_player->setVideoOutput(nullptr);
    }
    m_player->setSource(QUrl::fromLocalFile(path));
}

void QtMediaTestPort::play()
{
    if (m_player)
        m_player->play();
}
