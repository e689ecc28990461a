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

    // Hands a row's controls to the editor's members of their names.
    void Bind(AttachmentKind kind, QLabel*& label, QLineEdit*& box, QPushButton*& choose, QPushButton*& test,
              AttachmentRow*& attachment) const;

    // The frame's and the rows' captions from the translator.
    void LoadCaptions();

private:
    std::array<Row, 4> m_rows;
};
