/*
 * Ties one attachment's text box and its two buttons to the AttachmentRules functions. The box is
 * the only place the path is kept: choosing writes it there and testing reads it back, so a path
 * typed by hand is tested like a picked one. The preferences are asked for at every click rather
 * than kept from construction.
 */
#include "editors/ui/AttachmentRow.h"

#include "routine/OpenRoutine.h"
#include "routine/cGlobalSettings.h"
#include "services/Goal.h"
#include "services/TrappedSlot.h"
#include "ui/frmPreview.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const char* kindName(AttachmentKind kind)
{
    switch (kind) {
    case AttachmentKind::Image: return "Image";
    case AttachmentKind::Sound: return "Sound";
    case AttachmentKind::Video: return "Video";
    // Link leaves the switch for the return below it, so the function has a result on every path.
    case AttachmentKind::Link: break;
    }
    return "Link";
}

} // namespace

// The slots get bare pointers into m_chooseLabel and m_testLabel, so both must stay unchanged
// while the row lives. A sound row of "frmGoal" traps under "frmGoal - btnSetSound_Click" and
// "frmGoal - btnTestSound_Click".
AttachmentRow::AttachmentRow(AttachmentKind kind, QLineEdit* box, QPushButton* choose, QPushButton* test,
                             const QString& defaultFolder, const char* form, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_box(box)
    , m_defaultFolder(defaultFolder)
    , m_chooseLabel(QByteArray(form) + " - btnSet" + kindName(kind) + "_Click")
    , m_testLabel(QByteArray(form) + " - btnTest" + kindName(kind) + "_Click")
{
    box->setMaxLength(AttachmentRules::MaxPathLength);
    connect(choose, &QPushButton::clicked, this, TrappedSlot(m_chooseLabel.constData(), [this] { Choose(); }));
    connect(test, &QPushButton::clicked, this, TrappedSlot(m_testLabel.constData(), [this] { Test(); }));
}

QString AttachmentRow::StandardFolder(AttachmentKind kind)
{
    if (kind == AttachmentKind::Link)
        return Goal::GetSpecialFolderPath(Goal::CSIDL_DESKTOPDIRECTORY);
    return cGlobalSettings::instance().AttachmentsFolder;
}

QString AttachmentRow::Filter() const
{
    const RoutinePreferences& preferences = OpenRoutinePreferences();
    switch (m_kind) {
    case AttachmentKind::Sound: return AttachmentRules::Filter(m_kind, preferences.SoundFilesToShow);
    case AttachmentKind::Video: return AttachmentRules::Filter(m_kind, preferences.VideoFilesToShow);
    case AttachmentKind::Image:
    case AttachmentKind::Link: break;
    }
    return AttachmentRules::Filter(m_kind);
}

void AttachmentRow::Choose()
{
    // Without a chosen path the result is empty and the box keeps its text.
    if (const auto path = AttachmentRules::Choose(m_kind, m_box->text(), Filter(), m_defaultFolder))
        m_box->setText(*path);
}

AttachmentRules::TestOutcome AttachmentRow::Test()
{
    return AttachmentRules::Test(m_kind, m_box->text(), OpenRoutinePreferences().UseExternalVideoPlayer,
                                 [](const QString& path) { modFuncs::PreviewPicture(path); });
}

void AttachmentRow::StopPlayback()
{
    AttachmentRules::StopPlayback();
}
