/*
 * Draws the attachments box and keeps its state in the widgets themselves, apart from the web
 * address, which is a member. Update reads that state, has AttachmentsBox work out the new one for
 * the selected item and puts it back with Apply. PlayThrough wires the clicks, which look up the
 * selected item or the address only when they happen.
 */
#include "ui/AttachmentsBoxFrame.h"

#include "reports/AttachmentPlayer.h"
#include "selection/cCurItem.h"
#include "services/TrappedSlot.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/IconService.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

// The button belongs to its parent, so the frame's pointers are not deleted by hand.
QToolButton* NewAttachmentButton(QWidget* parent, const char* name, const QString& picture)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(IconService::instance().Picture(picture));
    button->setAutoRaise(true);
    button->setFixedSize(DialogSupport::TwipsToPixels(315 + 60, 315 + 60));
    button->setIconSize(QSize(16, 16));
    return button;
}

} // namespace

AttachmentsBoxFrame::AttachmentsBoxFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("picAttachments"));
    setFrameShape(QFrame::StyledPanel);
    btnSound = NewAttachmentButton(this, "btnSound", QStringLiteral("picSound"));
    btnVideo = NewAttachmentButton(this, "btnVideo", QStringLiteral("picVideo"));
    btnLink = NewAttachmentButton(this, "btnLink", QStringLiteral("picLink"));
    hypWebLink = NewAttachmentButton(this, "hypWebLink", QStringLiteral("hypWebLink"));
    hypWebLink->setCursor(Qt::PointingHandCursor);
    auto* box = new QGridLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(2);
    box->addWidget(btnSound, 0, 0);
    box->addWidget(btnVideo, 0, 1);
    // The web link lies where the file link lies; one of them shows.
    box->addWidget(btnLink, 0, 2);
    box->addWidget(hypWebLink, 0, 2);
}

AttachmentsBox::State AttachmentsBoxFrame::State() const
{
    AttachmentsBox::State s;
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false while
    // the window around it is not shown yet, and the box would then be read as hidden.
    s.BoxVisible = !isHidden();
    s.BoxEnabled = isEnabled();
    s.SoundEnabled = btnSound->isEnabled();
    s.VideoEnabled = btnVideo->isEnabled();
    s.LinkVisible = !btnLink->isHidden();
    s.LinkEnabled = btnLink->isEnabled();
    s.WebLinkVisible = !hypWebLink->isHidden();
    s.WebLinkEnabled = hypWebLink->isEnabled();
    s.WebAddress = m_webAddress;
    return s;
}

void AttachmentsBoxFrame::Apply(const AttachmentsBox::State& s)
{
    setVisible(s.BoxVisible);
    setEnabled(s.BoxEnabled);
    btnSound->setEnabled(s.SoundEnabled);
    btnVideo->setEnabled(s.VideoEnabled);
    btnLink->setVisible(s.LinkVisible);
    btnLink->setEnabled(s.LinkEnabled);
    hypWebLink->setVisible(s.WebLinkVisible);
    hypWebLink->setEnabled(s.WebLinkEnabled);
    m_webAddress = s.WebAddress;
    // The status tip shows the user where the link leads, so it changes together with the stored
    // address.
    hypWebLink->setStatusTip(s.WebAddress);
}

void AttachmentsBoxFrame::Update(bool gridShown)
{
    const cCurItem& item = cCurItem::instance();
    Apply(AttachmentsBox::Update(State(), {item.CurType(), item.Sound, item.Video, item.Link}, gridShown));
}

void AttachmentsBoxFrame::PlayThrough(AttachmentPlayer& player, const ClickLabels& labels)
{
    // The item is read inside the lambda, at the click, so wiring the buttons once serves every
    // later selection. Each call of PlayThrough adds connections, and a second one would make a
    // click play twice.
    connect(btnSound, &QToolButton::clicked, this,
            TrappedSlot(labels.Sound, [&player] { player.PlaySound(cCurItem::instance().Sound); }));
    connect(btnVideo, &QToolButton::clicked, this,
            TrappedSlot(labels.Video, [&player] { player.PlayVideo(cCurItem::instance().Video); }));
    connect(btnLink, &QToolButton::clicked, this,
            TrappedSlot(labels.Link, [&player] { player.PlayLink(cCurItem::instance().Link); }));
    // Only a web address reaches the browser; OpenDocument opens web
    // addresses, mail and local files, nothing else.
    connect(hypWebLink, &QToolButton::clicked, this, TrappedSlot(labels.WebLink, [this] {
                // The address is the one the last Apply stored; while it is empty a click does
                // nothing.
                if (!m_webAddress.isEmpty())
                    modFuncs::OpenDocument(m_webAddress);
            }));
}
