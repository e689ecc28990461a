#pragma once
// The attachments box as the report windows draw it: a framed row of three
// picture buttons (sound, video, the linked file) with the web link in the
// file link's place. AttachmentsBox decides what it shows; this frame reads
// and puts that state on its buttons, keeps the web link's address and
// plays the selected item's attachments through its window's player.

#include "reports/AttachmentsBox.h"

#include <QFrame>

class AttachmentPlayer;
class QToolButton;

class AttachmentsBoxFrame : public QFrame {
    Q_OBJECT
public:
    explicit AttachmentsBoxFrame(QWidget* parent = nullptr);

    // The box as its widgets show it now, and a new state put on them.
    AttachmentsBox::State State() const;
    void Apply(const AttachmentsBox::State& state);
    // The address the web link opens; empty while it shows none.
    const QString& WebAddress() const { return m_webAddress; }

    // The selected item's state (cCurItem), from the box's state now;
    // gridShown false hides the box.
    void Update(bool gridShown = true);

    // The trace labels of the buttons' clicks, named for the window.
    struct ClickLabels {
        const char* Sound;
        const char* Video;
        const char* Link;
        const char* WebLink;
    };
    // The buttons play the selected item's (cCurItem) sound, video and
    // linked file through the window's player, which outlives the frame's
    // buttons; the web link opens its address in the user's browser.
    void PlayThrough(AttachmentPlayer& player, const ClickLabels& labels);

    QToolButton* btnSound = nullptr;
    QToolButton* btnVideo = nullptr;
    QToolButton* btnLink = nullptr;
    QToolButton* hypWebLink = nullptr;

private:
    QString m_webAddress;
};
