#pragma once
// The attachments frame of the item editors: four rows, image, sound,
// video and link, each a caption above its path box with the "..." button
// and the "Test" button standing against it, wired through AttachmentRow.
// The media rows' file dialog starts in the editor's media folder, the
// link's on the desktop.

#include "services/AttachmentRules.h"

#include <QGroupBox>
#include <array>

class AttachmentRow;
class QLabel;
class QLineEdit;
class QPushButton;

class AttachmentsFrame : public QGroupBox {
    Q_OBJECT
public:
    // form: the window's name the buttons trap under ("frmGoal").
    AttachmentsFrame(const QString& mediaFolder, const char* form, QWidget* parent);

    struct Row {
        QLabel* label = nullptr;
        QLineEdit* box = nullptr;
        QPushButton* choose = nullptr;  // "..."
        QPushButton* test = nullptr;
        AttachmentRow* attachment = nullptr;
    };
    // By AttachmentKind: Image, Sound, Video, Link.
    const Row& row(AttachmentKind kind) const { return m_rows[size_t(kind)]; }

    // The four paths of an editor's entries (Image, Sound, Video, Link)
    // into the boxes, and back.
    template <typename Entries>
    void ShowPaths(const Entries& e)
    {
        setPaths({e.Image, e.Sound, e.Video, e.Link});
    }
    template <typename Entries>
    void StorePaths(Entries& e) const
    {
        const std::array<QString, 4> p = paths();
        e.Image = p[0];
        e.Sound = p[1];
        e.Video = p[2];
        e.Link = p[3];
    }

    // The frame's and the rows' captions from the translator.
    void LoadCaptions();

private:
    void setPaths(const std::array<QString, 4>& paths);
    std::array<QString, 4> paths() const;

    std::array<Row, 4> m_rows;
};
