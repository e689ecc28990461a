#include "export/ItemExports.h"

#include "export/ActExport.h"
#include "export/ExportedItem.h"
#include "export/OutlookExport.h"
#include "export/PalmExport.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

#include <functional>

namespace {

// Sends a stored item to the handheld under the key the routine decides,
// then marks it by `mark`; a second sending reserves its key with the mark.
void SendToPalm(const ExportedItem& item, const QString& file, const QString& source, DayNumber day, bool marked,
                const char* traceLabel, const std::function<void()>& mark)
{
    QString key;
    if (!Trap(traceLabel, [&] { key = PalmExport::KeyFor(file, source, day, marked); }))
        return;
    const QString decided = key;
    key = PalmExport::Send(item, key, file, traceLabel);
    if (key.isEmpty())
        return;
    mark();
    if (marked)
        PalmExport::Reserve(file, source, day, key, key != decided);
}

} // namespace

void ItemExports::ExportToPalm(cEvent& event)
{
    SendToPalm(ExportedItem::Of(event), event.FileName, QStringLiteral("E%1").arg(event.Id), event.ADate,
               event.ExportedToPalm, "cEvent - ExportToPalm", [&] {
                   event.ExportedToPalm = true;
                   event.Update();
               });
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
    SendToPalm(item, occurrence.FileName, QStringLiteral("O%1").arg(occurrence.Id), occurrence.ADate,
               occurrence.ExportedToPalm, "cOccurrence - ExportToPalm", [&] {
                   occurrence.ExportedToPalm = true;
                   occurrence.Update();
               });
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
