#pragma once
// The attachments box as the report windows draw it: a framed row of three
// picture buttons (sound, video, the linked file) with the web link in the
// file link's place. AttachmentsBox decides what it shows; this frame reads
// and puts that state on its buttons and keeps the web link's address.
// Each window connects the buttons to its own player.

#include "reports/AttachmentsBox.h"

#include <QFrame>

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

    QToolButton* btnSound = nullptr;
    QToolButton* btnVideo = nullptr;
    QToolButton* btnLink = nullptr;
    QToolButton* hypWebLink = nullptr;

private:
    QString m_webAddress;
};
