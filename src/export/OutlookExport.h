#pragma once
// An item sent to Microsoft Outlook through its automation server: an
// appointment into the default calendar, a task into the default tasks
// folder, both under the category "Vantrel Events". A stored event's item is
// added to its folder's Items; an occurrence's is made by CreateItem.

#include "export/ExportedItem.h"

namespace OutlookExport {

// Sends the item; answers whether it was saved in Outlook (never for a kind
// other than task or appointment). A failure at any call says that Outlook
// does not respond (AutomationExportRun) and answers false.
bool Send(const ExportedItem& item);

} // namespace OutlookExport
