/*
 * Works out the box's state from the earlier state and the selected item, without touching a
 * widget. Update first settles the cases that hide the box, then sound, video and link in turn.
 * Past those early returns the box can only be switched on, so its earlier visibility lasts when
 * nothing is playable.
 */
#include "reports/AttachmentsBox.h"

#include "reports/ReportAttachments.h"
#include "schema/ItemTypes.h"
#include "services/modFuncs.h"

namespace AttachmentsBox {

namespace {

bool HasAttachments(qint32 type)
{
    switch (type) {
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal:
    case ItemTypeCode::Creed:
    case ItemTypeCode::Question:
    case ItemTypeCode::Stimulant: return true;
    default: return false;
    }
}

bool Playable(const QString& path)
{
    const QString trimmed = path.trimmed();
    return !trimmed.isEmpty() && modFuncs::FileExists(trimmed);
}

// Changes only the two box flags of its copy; the controls' flags pass through as they were.
State Hidden(State s)
{
    s.BoxVisible = false;
    s.BoxEnabled = false;
    return s;
}

State Shown(State s)
{
    s.BoxVisible = true;
    s.BoxEnabled = true;
    return s;
}

} // namespace

State Update(const State& before, const Item& item, bool gridShown)
{
    State s = before;
    if (!gridShown || !HasAttachments(item.CurType))
        return Hidden(s);
    const QString link = item.Link.trimmed();
    if (item.Sound.trimmed().isEmpty() && item.Video.trimmed().isEmpty() && link.isEmpty())
        return Hidden(s);

    // Assigned even when false, so no button stays enabled from the item before. A sound naming a
    // missing file, with no video or link, disables both buttons and leaves a hidden box hidden.
    s.SoundEnabled = Playable(item.Sound);
    if (s.SoundEnabled)
        s = Shown(s);
    s.VideoEnabled = Playable(item.Video);
    if (s.VideoEnabled)
        s = Shown(s);

    // Tested before the file check, so a web address is never looked up on disk.
    if (ReportAttachments::IsWebLink(link)) {
        s = Shown(s);
        s.LinkEnabled = s.LinkVisible = false;
        s.WebLinkEnabled = s.WebLinkVisible = true;
        s.WebAddress = WebAddress(link);
        return s;
    }
    if (Playable(link)) {
        s = Shown(s);
        s.LinkEnabled = s.LinkVisible = true;
        s.WebLinkEnabled = s.WebLinkVisible = false;
        s.WebAddress.clear();
        return s;
    }
    // No link, or one that names nothing.
    s.WebLinkEnabled = s.WebLinkVisible = false;
    s.WebAddress.clear();
    s.LinkEnabled = false;
    s.LinkVisible = true;
    return s;
}

QString WebAddress(const QString& link)
{
    const QString trimmed = link.trimmed();
    if (!ReportAttachments::IsWebLink(trimmed))
        return QString();
    // The prefix matches in either case, and the rest of the address keeps the spelling it was
    // given.
    if (trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + trimmed;
    return trimmed;
}

} // namespace AttachmentsBox
