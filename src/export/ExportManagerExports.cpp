// The export manager's export button and the exports of predicted
// occurrences (ExportManager.h).

#include "export/ActExport.h"
#include "export/AutomationExportRun.h"
#include "export/ExportManager.h"
#include "export/ExportedItem.h"
#include "export/OutlookExport.h"
#include "export/PalmExport.h"
#include "items/CalendarItemKey.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cExportLink.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/PageCache.h"
#include "routine/ExchangeDatabase.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QDir>

#include <optional>
#include <utility>

namespace {

ExportedItem ItemOf(const ExportManager::RecurringExport& e)
{
    return ExportedItem::Predicted(short(e.theEventType), e.theContents, e.theDate, e.theSTime, e.theDuration,
                                   e.thePriorityId, e.theItemColor);
}

// A row of a grid by what it lists: the grid (A appointments, T tasks), the
// row's key and its day (a predicted occurrence's key names its event).
QString RowKey(const ExportGrid& grid, const ExportManager& manager, int row)
{
    const QChar tab = &grid == &manager.ssAppointments ? QLatin1Char('A') : QLatin1Char('T');
    return tab + QLatin1Char('/') + grid.Row(row).ItemKey + QLatin1Char('/') + QString::number(grid.Row(row).Day);
}

// Room in the page caches of the routine and of the exchange file for one
// handheld export's reads and writes while it lives: the export of a busy
// week from a large routine touches more pages than the engine keeps by
// default. The files are held by the export's action and batch already.
class ExportRoom {
public:
    ExportRoom(const QString& routine, const QString& exchange)
    {
        try {
            m_routine = db::Database::open(routine);
            m_exchange = db::Database::open(exchange);
        } catch (...) {
            // Each row meets the failure and reports it.
        }
        m_routinePages.emplace(m_routine, kRoomKib);
        m_exchangePages.emplace(m_exchange, kRoomKib);
    }

private:
    static constexpr int kRoomKib = 16 * 1024;
    db::Database m_routine;
    db::Database m_exchange;
    std::optional<db::PageCache> m_routinePages;
    std::optional<db::PageCache> m_exchangePages;
};

void AddLink(const ExportManager::RecurringExport& e, short target)
{
    cExportLink link;
    link.Clear();
    link.FileName = OpenRoutinePort::current().FileName();
    link.ADate = e.theDate;
    link.VantrelId = cExportLink::PredictedOccurrenceKey(e.theEventId);
    link.ExportType = target;
    link.AddToDatabase();
}

} // namespace

void ExportManager::ExportThisRecurringEventToOutlook(const RecurringExport& exported)
{
    if (OutlookExport::Send(ItemOf(exported)))
        AddLink(exported, 2);
}

void ExportManager::ExportThisRecurringEventToAct(const RecurringExport& exported)
{
    ActExport::Send(ItemOf(exported), [&] { AddLink(exported, 3); });
}

void ExportManager::ExportThisRecurringEventToPalm(const RecurringExport& exported)
{
    const QString file = OpenRoutinePort::current().FileName();
    // A link of this target says the user sends the occurrence once more.
    const QString source = cExportLink::PredictedOccurrenceKey(exported.theEventId);
    const char* label = "frmExporter - ExportThisRecurringEventToPalm";
    QString key;
    if (!Trap(label, [&] { key = PalmExport::KeyForLinked(file, source, exported.theDate); }))
        return;
    // The link is the mark, and holds the key the sending went under.
    const QString decided = key;
    key = PalmExport::Send(ItemOf(exported), key, file, label);
    if (!key.isEmpty())
        PalmExport::Reserve(file, source, exported.theDate, key, key != decided);
}

void ExportManager::ExportEvent(cEvent& event, int target)
{
    switch (target) {
    case 1: event.ExportToPalm(); break;
    case 2: event.ExportToOutlook(); break;
    case 3: event.ExportToAct(); break;
    default: break;
    }
}

void ExportManager::ExportOccurrence(cOccurrence& occurrence, int target)
{
    switch (target) {
    case 1: occurrence.ExportToPalm(); break;
    case 2: occurrence.ExportToOutlook(); break;
    case 3: occurrence.ExportToAct(); break;
    default: break;
    }
}

void ExportManager::ExportRecurring(const RecurringExport& exported, int target)
{
    switch (target) {
    case 1: ExportThisRecurringEventToPalm(exported); break;
    case 2: ExportThisRecurringEventToOutlook(exported); break;
    case 3: ExportThisRecurringEventToAct(exported); break;
    default: break;
    }
}

bool ExportManager::ExportSelected()
{
    const QString file = OpenRoutinePort::current().FileName();
    const int target = OpenRoutinePreferences().ExportOptions;
    if (target == 1)
        return ExportSelectedToPalm(file);
    // A batch holds the routine open for the items' loads and marks. One
    // that cannot be held now is opened by each row, which reports its own
    // failure.
    std::optional<db::Database> routine;
    try {
        routine.emplace(db::Database::open(file));
    } catch (...) {
    }
    // A target that cannot be reached fails every row alike: the run says
    // so once, with how many items were left unmarked.
    AutomationExportRun run;
    ExportSelectedRows(file, target);
    run.Finish();
    return true;
}

bool ExportManager::ExportSelectedToPalm(const QString& file)
{
    // The marks are one action on the routine, stored only after the rows
    // are in the exchange database: nothing is marked that was not sent,
    // and rows sent by a run whose marks were not stored are replaced by
    // the next export, not added again.
    const QSet<QString> selected = SelectedRows();
    switch (m_unsureMarks.Settle()) {
    case db::CommitFate::Unknown:
        return false;
    case db::CommitFate::Stored:
        // The export before is stored whole: what it sent is not sent
        // again, and what the user selected since goes now.
        m_storedRows.unite(std::exchange(m_unsureRows, {}));
        if (QSet<QString>(selected).subtract(m_storedRows).isEmpty()) {
            cTranslator words;
            modFuncs::ShowInfoMessage(words.GetContents(QStringLiteral("frmExporter.HandheldNothingMoreMsg"))
                                          .arg(QDir::toNativeSeparators(ExchangeDatabase::PathFor(file))),
                                      words.GetContents(QStringLiteral("frmExporter.HandheldNothingMoreTitle")));
            return true;
        }
        break;
    case db::CommitFate::NotStored:
        // Its rows wait unmarked in the exchange file, and this export
        // puts its own in their place.
        m_unsureRows.clear();
        break;
    }
    UserAction action(m_unsureMarks, file, cTranslator().GetContents(QStringLiteral("frmExporter.HandheldExport")));
    if (action.Failed())
        return action.Finish();
    std::optional<PalmExport::Batch> batch;
    try {
        batch.emplace(file);
    } catch (...) {
        PalmExport::ReportNotSent(ExchangeDatabase::PathFor(file), std::current_exception());
        return false;
    }
    const QString exchange = batch->Path();
    try {
        const ExportRoom room(file, exchange);
        ExportSelectedRows(file, 1, m_storedRows);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (batch->Failure()) {
            batch.reset();
            PalmExport::ReportNotSent(exchange, failure);
            return false;
        }
        // A load or a mark that failed: the action's failure.
        action.Run([&] { std::rethrow_exception(failure); });
    }
    if (action.Failed()) {
        batch.reset();
        return action.Finish();
    }
    try {
        batch->Commit();
    } catch (...) {
        PalmExport::ReportNotSent(exchange, std::current_exception());
        return false;
    }
    batch.reset();
    // The rows are in the exchange database now: marks that are not stored
    // leave them waiting there, to be replaced by the next export.
    action.TellFailureBy(
        [&](int number, const QString& description) { PalmExport::ReportNotMarked(exchange, file, number, description); });
    const bool marked = action.Finish();
    if (!marked) {
        m_unsureMarks.Keep(action);
        if (m_unsureMarks.Holds())
            m_unsureRows = QSet<QString>(selected).subtract(m_storedRows);
    }
    return marked;
}

QSet<QString> ExportManager::SelectedRows() const
{
    QSet<QString> rows;
    for (const ExportGrid* grid : {&ssAppointments, &ssTasks}) {
        for (int row = 0; row < grid->MaxRows(); ++row) {
            if (grid->IsSelected(row))
                rows.insert(RowKey(*grid, *this, row));
        }
    }
    return rows;
}

void ExportManager::ExportSelectedRows(const QString& file, int target, const QSet<QString>& sent)
{
    const auto wasSent = [&](const ExportGrid& grid, int row) {
        return !sent.isEmpty() && sent.contains(RowKey(grid, *this, row));
    };
    struct Walk {
        const ExportGrid& grid;
        CalendarItemKey::Kind own;
        short type;
    };
    for (const Walk& walk : {Walk{ssAppointments, CalendarItemKey::Kind::Appointment, ItemTypeCode::Appointment},
                             Walk{ssTasks, CalendarItemKey::Kind::Task, ItemTypeCode::Task}}) {
        const int rows = walk.grid.MaxRows();
        for (int row = 0; row < rows; ++row) {
            if (!walk.grid.IsSelected(row) || wasSent(walk.grid, row))
                continue;
            const CalendarItemKey::Item key = CalendarItemKey::Read(walk.grid.Row(row).ItemKey);
            if (key.kind == walk.own) {
                cEvent event = LoadItem<cEvent>(ItemRef{file, walk.type, key.id});
                ExportEvent(event, target);
            } else if (key.kind == CalendarItemKey::Kind::StoredOccurrence) {
                cOccurrence occurrence = LoadItem<cOccurrence>(ItemRef{file, ItemTypeCode::None, key.id});
                ExportOccurrence(occurrence, target);
            } else if (key.kind == CalendarItemKey::Kind::PredictedOccurrence) {
                const cEvent event = LoadItem<cEvent>(ItemRef{file, walk.type, key.id});
                // A recurrence that is gone passes its defaults.
                const cRecurrence pattern = LoadItem<cRecurrence>(ItemRef{file, walk.type, event.Id}, LoadKey::EventId);
                RecurringExport exported;
                exported.theEventId = event.Id;
                exported.theContents = event.Contents;
                exported.theDate = walk.grid.Row(row).Day;
                exported.theSTime = pattern.STime;
                exported.theDuration = pattern.Duration;
                exported.thePriorityId = event.PriorityId;
                exported.theEventType = walk.type;
                exported.theItemColor = event.ItemColor;
                ExportRecurring(exported, target);
            }
        }
    }
}
