#pragma once
// One attachment row of an editor (image, sound, video or link): its text
// box, its "..." button that picks the file and its "Test" button. The
// editor makes and lays out the three controls; the row wires them to
// AttachmentRules with the row's fixed title and filter (a sound's and a
// video's from the open routine's preferences), the row's default folder
// and the routine's external-video-player switch.
//
//     m_imageRow = new AttachmentRow(AttachmentKind::Image, box, chooseButton, testButton,
//                                    AttachmentRow::StandardFolder(AttachmentKind::Image), "frmGoal", this);
//     ...
//     AttachmentRow::StopPlayback();  // on OK and on Cancel

#include "services/AttachmentRules.h"

#include <QByteArray>
#include <QObject>

class QLineEdit;
class QPushButton;

class AttachmentRow : public QObject {
    Q_OBJECT
public:
    // The buttons' slots trap under "<form> - btnSet<Kind>_Click" and
    // "<form> - btnTest<Kind>_Click". The box takes at most 255 characters.
    AttachmentRow(AttachmentKind kind, QLineEdit* box, QPushButton* choose, QPushButton* test,
                  const QString& defaultFolder, const char* form, QObject* parent);

    // The default folder of most editors' rows: the attachments folder of
    // the global settings, and for the link the user's desktop.
    static QString StandardFolder(AttachmentKind kind);
    // The row's filter as the dialog gets it, before its conversion.
    QString Filter() const;

    // The "..." button: the file dialog, and the chosen path into the box.
    void Choose();
    // The "Test" button.
    AttachmentRules::TestOutcome Test();
    // Ends any sound or video a test still plays.
    static void StopPlayback();

    AttachmentKind kind() const { return m_kind; }

private:
    AttachmentKind m_kind;
    QLineEdit* m_box;
    QString m_defaultFolder;
    QByteArray m_chooseLabel;
    QByteArray m_testLabel;
};
