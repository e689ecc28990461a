#pragma once
// The single-item viewer as the selected calendar item's View reaches it:
// the program installs the viewer window, tests install a recorder. Show
// builds the individual report of the item and returns when the user has
// closed the window.

#include "platform/Port.h"

#include <QtGlobal>

class ItemViewerPort : public Port<ItemViewerPort> {
public:
    virtual ~ItemViewerPort() = default;
    // itemType: the ItemTypeCode of the item, 1 to 7.
    virtual void Show(qint32 itemId, short itemType) = 0;
};
