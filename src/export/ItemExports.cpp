#include "export/ItemExports.h"

#include "export/ActExport.h"
#include "export/ExportedItem.h"
#include "export/OutlookExport.h"
#include "export/PalmExport.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"

void ItemExports::ExportToPalm(cEvent& event)
{
    const QString key = PalmExport::KeyOf(event.FileName, QStringLiteral("E%1").arg(event.Id), event.ADate);
    if (!PalmExport::Send(ExportedItem::Of(event), key, event.ExportedToPalm, event.FileName, "cEvent - ExportToPalm"))
        return;
    event.ExportedToPalm = true;
    event.Update();
}

void ItemExports::ExportToOutlook(cEvent& event)
{
    if (!OutlookExport::Send(ExportedItem::Of(event)))
        return;
    event.ExportedToOutlook = true;
    event.Update();
}

void ItemExports::ExportToAct(cEvent& event)
{
    ActExport::Send(ExportedItem::Of(event), [&] {
        event.ExportedToAct = true;
        event.Update();
    });
}

void ItemExports::ExportToPalm(cOccurrence& occurrence)
{
    // An event that is gone leaves a new task's defaults: the row goes to
    // the To Do list with a blank note.
    const cEvent event = LoadItem<cEvent>(ItemRef{occurrence.FileName, ItemTypeCode::None, occurrence.EventId});
    ExportedItem item = ExportedItem::Of(occurrence, event.Notes);
    item.Kind = event.EventStyle;
    const QString key =
        PalmExport::KeyOf(occurrence.FileName, QStringLiteral("O%1").arg(occurrence.Id), occurrence.ADate);
    if (!PalmExport::Send(item, key, occurrence.ExportedToPalm, occurrence.FileName, "cOccurrence - ExportToPalm"))
        return;
    occurrence.ExportedToPalm = true;
    occurrence.Update();
}

void ItemExports::ExportToOutlook(cOccurrence& occurrence)
{
    if (!OutlookExport::Send(ExportedItem::Of(occurrence, QString())))
        return;
    occurrence.ExportedToOutlook = true;
    occurrence.Update();
}

void ItemExports::ExportToAct(cOccurrence& occurrence)
{
    ActExport::Send(ExportedItem::Of(occurrence, QString()), [&] {
        occurrence.ExportedToAct = true;
        occurrence.Update();
    });
}
