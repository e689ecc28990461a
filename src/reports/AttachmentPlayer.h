#pragma once
// The player of an item's attachments that each window with a report grid
// owns (the reports window, the item viewer, the import viewer): a sound
// or a video played through a playback of the window's own from the media
// port, one file at a time, so that a new file stops the last one and the
// windows never stop one another; a video with the routine's external
// player switched on, and a linked file, opened with the program the user
// associates with them (modFuncs::OpenDocument). Every path is trimmed
// first; a blank path or one that names no existing file does nothing.

#include <QPointer>
#include <QString>
#include <memory>

class MediaPlayback;
enum class MediaKind;

// What plays after an individual item report.
enum class AutoPlay { Nothing, Sound, Video };

class AttachmentPlayer {
public:
    // host: the window that owns the player and a video's window; nullptr
    // for none. The playback is asked of the media port at the first file
    // played.
    explicit AttachmentPlayer(QObject* host = nullptr);
    ~AttachmentPlayer();
    AttachmentPlayer(const AttachmentPlayer&) = delete;
    AttachmentPlayer& operator=(const AttachmentPlayer&) = delete;

    void PlaySound(const QString& theSound);
    // With the routine's UseExternalVideoPlayer on, the video goes to the
    // program associated with it, and only when the file is a sound or a
    // video; whatever this window plays goes on.
    void PlayVideo(const QString& theVideo);
    // A linked file is opened; a web address names no file and is left to
    // the window's web link.
    void PlayLink(const QString& theLink);

    // The playback after an individual item report, by the routine's
    // SoundFilesAutoPlay and VideoFilesAutoPlay (ChooseAutoPlay).
    void PlayAfterItemReport(const QString& theSound, const QString& theVideo);

    // The sound when its trimmed path is not blank and its switch is on,
    // otherwise the video by the same test; at most one. The files are
    // tested only when played, so a chosen sound whose file is missing
    // plays nothing and the video is not tried.
    static AutoPlay ChooseAutoPlay(const QString& theSound, const QString& theVideo, bool soundFilesAutoPlay,
                                   bool videoFilesAutoPlay);

private:
    void Play(const QString& path, MediaKind kind);

    QPointer<QObject> m_host;
    std::unique_ptr<MediaPlayback> m_playback;
};
