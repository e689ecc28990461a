#pragma once
// The attachments box of the windows that show a report (the reports
// window, the item viewer, the import viewer): what it shows of the
// selected item's sound, video and link. One function decides the box and
// its four controls from the item's type and attachments; each window puts
// the answer on its own widgets and plays through its own player.
//
// A link is a web address by the reports' own test (ReportAttachments::
// IsWebLink); the web link control then stands in the file-link button's
// place and opens the address in the user's browser.

#include <QString>
#include <QtGlobal>

namespace AttachmentsBox {

// The box and its controls, shown and enabled, as a window lays them out.
struct State {
    bool BoxVisible = true;
    bool BoxEnabled = true;
    bool SoundEnabled = true;
    bool VideoEnabled = true;
    bool LinkVisible = true;
    bool LinkEnabled = true;
    bool WebLinkVisible = true;
    bool WebLinkEnabled = true;
    // The web link's address (WebAddress of the link), empty for none.
    QString WebAddress;

    bool operator==(const State&) const = default;
};

// The selected item the box describes.
struct Item {
    qint32 CurType = 0;
    QString Sound;
    QString Video;
    QString Link;
};

// The box after an update from `before`. With the grid not shown (a graph
// or a picture in the reports window), for an item type other than an
// objective, goal, creed, question or stimulant, and for an item with no
// attachment at all, the box is hidden and disabled; its controls keep
// what they had. Otherwise an existing sound or video file enables its
// button and shows the box; a web address shows the web link in the file
// link's place; a link to an existing file enables the file-link button;
// any other link is treated as none (web link hidden, file-link button
// shown and disabled). Nothing that cannot be played hides the box: it
// keeps its earlier visibility with its buttons disabled.
State Update(const State& before, const Item& item, bool gridShown = true);

// The address a web link opens: an "http://" or "https://" address as it
// stands (trimmed), a "www." address with "http://" in front; empty for a
// link that is no web address.
QString WebAddress(const QString& link);

} // namespace AttachmentsBox
