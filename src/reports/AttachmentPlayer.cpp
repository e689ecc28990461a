#include "reports/AttachmentPlayer.h"

#include "platform/MediaTestPort.h"
#include "routine/OpenRoutine.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// The existing file a path names once trimmed, or an empty text.
QString existingFile(const QString& path)
{
    const QString trimmed = path.trimmed();
    return modFuncs::FileExists(trimmed) ? trimmed : QString();
}

// An item's attachments may come from a shared import file: the external
// player is only ever handed a sound or a video, never a program or a
// document that would start one.
bool isSoundOrVideo(const QString& path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    return type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/"));
}

} // namespace

AttachmentPlayer::AttachmentPlayer(QObject* host)
    : m_host(host)
{
}

// The playback goes with the player; no command is sent on the way.
AttachmentPlayer::~AttachmentPlayer() = default;

void AttachmentPlayer::Play(const QString& path, MediaKind kind)
{
    if (!m_playback)
        m_playback = MediaTestPort::current().newPlayback(m_host.data());
    m_playback->close();
    m_playback->open(path, kind);
    m_playback->play();
}

void AttachmentPlayer::PlaySound(const QString& theSound)
{
    const QString path = existingFile(theSound);
    if (!path.isEmpty())
        Play(path, MediaKind::Sound);
}

void AttachmentPlayer::PlayVideo(const QString& theVideo)
{
    const QString path = existingFile(theVideo);
    if (path.isEmpty())
        return;
    if (!OpenRoutinePreferences().UseExternalVideoPlayer) {
        Play(path, MediaKind::Video);
        return;
    }
    if (!isSoundOrVideo(path)) {
        cTranslator words;
        modFuncs::ShowInfoMessage(words.GetContents(QStringLiteral("ExternalPlayerRefusedMsg")).arg(QFileInfo(path).fileName()),
                                  words.GetContents(QStringLiteral("ExternalPlayerRefusedTitle")));
        return;
    }
    modFuncs::OpenDocument(path);
}

void AttachmentPlayer::PlayLink(const QString& theLink)
{
    const QString path = existingFile(theLink);
    if (!path.isEmpty())
        modFuncs::OpenDocument(path);
}

AutoPlay AttachmentPlayer::ChooseAutoPlay(const QString& theSound, const QString& theVideo, bool soundFilesAutoPlay,
                                          bool videoFilesAutoPlay)
{
    if (!theSound.trimmed().isEmpty() && soundFilesAutoPlay)
        return AutoPlay::Sound;
    if (!theVideo.trimmed().isEmpty() && videoFilesAutoPlay)
        return AutoPlay::Video;
    return AutoPlay::Nothing;
}

void AttachmentPlayer::PlayAfterItemReport(const QString& theSound, const QString& theVideo)
{
    const RoutinePreferences& routine = OpenRoutinePreferences();
    switch (ChooseAutoPlay(theSound, theVideo, routine.SoundFilesAutoPlay, routine.VideoFilesAutoPlay)) {
    case AutoPlay::Sound: PlaySound(theSound); break;
    case AutoPlay::Video: PlayVideo(theVideo); break;
    case AutoPlay::Nothing: break;
    }
}
