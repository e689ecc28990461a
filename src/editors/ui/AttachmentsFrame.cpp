/*
 * Builds four attachment rows in one grid and moves their paths between the boxes and an editor's
 * entries. The value of AttachmentKind is the index into m_rows, and the path arrays and the
 * caption keys follow the same order, so a change to that order must be made in all of them. The
 * captions stay blank until LoadCaptions is called.
 */
#include "editors/ui/AttachmentsFrame.h"

#include "editors/ui/AttachmentRow.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DialogSupport::TwipsToPixels;

AttachmentsFrame::AttachmentsFrame(const QString& mediaFolder, const char* form, QWidget* parent)
    : QGroupBox(parent)
{
    auto* grid = new QGridLayout(this);
    // Each "Test" button stands against its "..." button.
    grid->setHorizontalSpacing(0);
    // Each kind takes two grid lines, one for the caption and one for the controls: image has 0
    // and 1, sound 2 and 3, video 4 and 5, link 6 and 7.
    int r = 0;
    for (const AttachmentKind kind :
         {AttachmentKind::Image, AttachmentKind::Sound, AttachmentKind::Video, AttachmentKind::Link}) {
        Row& row = m_rows[size_t(kind)];
        row.label = new QLabel(this);
        row.box = new QLineEdit(this);
        row.label->setBuddy(row.box);
        row.choose = new QPushButton(QStringLiteral("..."), this);
        row.choose->setFixedWidth(TwipsToPixels(285) + 6);
        row.test = new QPushButton(this);
        row.test->setFixedWidth(TwipsToPixels(1125));
        grid->addWidget(row.label, r++, 0, 1, 4);
        grid->addWidget(row.box, r, 0);
        // With the grid's own spacing at zero, this fixed item is what keeps the box off the "..."
        // button.
        grid->addItem(new QSpacerItem(TwipsToPixels(15), 0, QSizePolicy::Fixed), r, 1);
        grid->addWidget(row.choose, r, 2);
        grid->addWidget(row.test, r++, 3);
        const QString folder = kind == AttachmentKind::Link ? AttachmentRow::StandardFolder(kind) : mediaFolder;
        // The row connects to the buttons in its constructor, so they have to exist by now; the
        // frame owns it as its parent.
        row.attachment = new AttachmentRow(kind, row.box, row.choose, row.test, folder, form, this);
    }
    grid->setColumnStretch(0, 1);
}

void AttachmentsFrame::setPaths(const std::array<QString, 4>& paths)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].box->setText(paths[i]);
}

std::array<QString, 4> AttachmentsFrame::paths() const
{
    std::array<QString, 4> paths;
    for (size_t i = 0; i < m_rows.size(); ++i)
        paths[i] = m_rows[i].box->text();
    return paths;
}

void AttachmentsFrame::LoadCaptions()
{
    cTranslator words;
    setTitle(words.GetContents(QStringLiteral("FormfraAttachments.Caption")));
    static const char* const labels[4] = {"FormlblImage.Caption", "FormlblSound.Caption", "FormlblVideo.Caption",
                                          "FormlblShortcut.Caption"};
    for (size_t kind = 0; kind < m_rows.size(); ++kind) {
        m_rows[kind].label->setText(words.GetContents(QString::fromLatin1(labels[kind])));
        m_rows[kind].test->setText(words.GetContents(QStringLiteral("btnTest")));
    }
}
