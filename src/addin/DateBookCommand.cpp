#include "addin/DateBookCommand.h"

#include "addin/GlobalsModule.h"

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("Vantrel");
const QString kToDo = QStringLiteral("tblToDo");
const QString kDateBook = QStringLiteral("tblDateBook");

// A host step of the To Do transfer: the host's "passed over" answer lets
// the transfer go on with the next step; any other failure ends it.
template <typename Step>
bool passedOver(Step&& step)
{
    try {
        step();
        return false;
    } catch (const desktop::DesktopError& failure) {
        if (failure.code() != desktop::kItemSkipped)
            throw;
        return true;
    }
}

// The row's key at the host: the one settled for it, else its own key;
// nothing for a row that has none.
QString KeyOf(const ExchangeRow& row)
{
    for (const QString& column : {QStringLiteral("HostKey"), QStringLiteral("ExportKey")}) {
        if (!row.isNull(column))
            return row.text(column);
    }
    return QString();
}

std::shared_ptr<desktop::IToDoItem> Add(desktop::IToDoList& toDo, desktop::IKeyedToDoList* keyed,
                                        const QString& category, const QString& description, const QString& key)
{
    if (keyed && !key.isEmpty())
        return keyed->AddKeyedItem(category, description, key);
    return toDo.AddItem(category, description);
}

// The flags of the rows a transfer moved are committed however it ends, so
// a failure's message is shown with the file free and the moved rows
// flagged. The normal end commits by itself, where a failure is reported.
class FlagsCommittedOnExit {
public:
    explicit FlagsCommittedOnExit(ExchangeFile& file)
        : m_file(file)
    {
    }
    ~FlagsCommittedOnExit()
    {
        if (!m_file.IsOpen())
            return;
        try {
            m_file.CommitFlags();
        } catch (const desktop::DesktopError&) {
            // Left to the next run, which moves those rows again.
        }
    }
    FlagsCommittedOnExit(const FlagsCommittedOnExit&) = delete;
    FlagsCommittedOnExit& operator=(const FlagsCommittedOnExit&) = delete;

private:
    ExchangeFile& m_file;
};

} // namespace

// What a transfer that a failed write of the exchange file ended had done:
// the rows the host took, and how many of those the file does not know as
// moved.
struct MovedRows {
    int rows = 0;
    bool keyedHost = false;
    // Rows whose key the host held already for another file's row, each
    // given a record of its own.
    int ownRecords = 0;
    // Rows whose item the host passed over: they wait for the next run.
    int passedOver = 0;

    // Said once, at the end of the transfer that left them.
    void TellPassedOver() const
    {
        if (passedOver == 0)
            return;
        GlobalsModule::ShowMessage(
            QStringLiteral("%1 of the items of this transfer were passed over by the handheld and not added. They "
                           "wait in the exchange file for the next transfer.")
                .arg(passedOver));
    }

    // Said once, at the end of the transfer that found them.
    void TellOwnRecords() const
    {
        if (ownRecords == 0)
            return;
        GlobalsModule::ShowMessage(
            QStringLiteral("%1 of the items of this transfer carry the key of an item the handheld already holds from "
                           "another routine file (a copy of this routine, or a routine put back from an older copy). "
                           "Each was added as an item of its own; nothing already on the handheld was changed.")
                .arg(ownRecords));
    }

    // The failure's box. After rows went to the host it says so, and what
    // the next transfer does with those the file could not mark.
    void Show(const desktop::DesktopError& failure) const
    {
        ExchangeFile* file = GlobalsModule::ExchangeConnection.get();
        if (rows == 0 || !file || !file->WriteFailed()) {
            GlobalsModule::ShowErrorOccurred(failure);
            return;
        }
        QString text = QStringLiteral("An error occurred: ") + failure.description() + QStringLiteral("\r\r")
            + QStringLiteral("%1 of the items of this transfer already went to the handheld before it stopped.").arg(rows);
        if (const int unmarked = std::min(rows, file->UncommittedFlags()); unmarked > 0) {
            text += QLatin1Char(' ')
                + (keyedHost ? QStringLiteral("%1 of them could not be marked as moved in the exchange file: the next "
                                              "transfer finds them on the handheld and does not add them again.")
                                   .arg(unmarked)
                             : QStringLiteral("%1 of them could not be marked as moved in the exchange file: the next "
                                              "transfer adds them to the handheld a second time.")
                                   .arg(unmarked));
        }
        text += QStringLiteral(" The items not yet moved wait in the exchange file for the next transfer.");
        GlobalsModule::ShowMessage(text, desktop::MessageIcon::Critical);
    }
};

void DateBookCommand::OnCommand()
{
    GlobalsModule::Trapped(
        [this] {
            desktop::IDesktopApplication& app = GlobalsModule::Host();
            const QString user = app.CurrentUser()->Name();
            GlobalsModule::HandheldUserName = user;
            const std::shared_ptr<desktop::ISettingsStore> settings = app.Settings();
            const QString section = QStringLiteral("VantrelDB");
            QString path = settings->Read(GlobalsModule::kAppTitle, section, user, QString());
            if (path.isEmpty()) {
                path = GlobalsModule::SelectExchangeDatabase();
                if (path.isEmpty())
                    return;
                // Stored before the open: a choice that cannot be opened is
                // kept until the user clears it.
                settings->Write(GlobalsModule::kAppTitle, section, user, path);
            }
            if (GlobalsModule::OpenExchangeConnection(path)) {
                MovedRows moved;
                ImportToDoRecords(moved);
                // A file that could not keep the To Do rows' flags would not
                // keep the Date Book's either: its failure was told once.
                if (!GlobalsModule::ExchangeConnection->WriteFailed())
                    ImportDateBookRecords(moved);
                moved.TellOwnRecords();
                moved.TellPassedOver();
            } else {
                GlobalsModule::ShowMessage(QStringLiteral("Could not open ") + user + QStringLiteral("'s database"));
            }
        },
        [](const desktop::DesktopError& failure) { GlobalsModule::ShowFailure(failure); });
    // The file is let go at the end of every run, whatever ended it.
    if (GlobalsModule::ExchangeConnection && GlobalsModule::ExchangeConnection->IsOpen())
        GlobalsModule::ExchangeConnection->Close();
}

void DateBookCommand::ImportToDoRecords(MovedRows& moved)
{
    GlobalsModule::Trapped(
        [&moved] {
            desktop::IDesktopApplication& app = GlobalsModule::Host();
            const std::shared_ptr<desktop::IToDoList> toDo = app.ToDoList();
            const std::shared_ptr<desktop::ICategoryList> categories = toDo->Categories();
            qint32 count = 0;
            passedOver([&] { count = categories->Count(); });
            bool found = false;
            // Every name is looked at, exactly and with its case.
            for (qint32 i = 0; i < count; ++i)
                passedOver([&] { found = categories->Name(i) == kCategory || found; });
            if (!found)
                passedOver([&] { toDo->AddCategory(kCategory); });

            ExchangeFile& file = *GlobalsModule::ExchangeConnection;
            const FlagsCommittedOnExit committed(file);
            auto* keyed = dynamic_cast<desktop::IKeyedToDoList*>(toDo.get());
            moved.keyedHost = keyed != nullptr;
            if (keyed)
                moved.ownRecords += file.SettleHostKeys(
                    kToDo, [&](const QString& key) { return keyed->ItemWithKey(key) != nullptr; });
            for (const ExchangeRow& row : file.UnmovedRows(kToDo)) {
                std::shared_ptr<desktop::IToDoItem> item;
                const QString category = row.text(QStringLiteral("Category"));
                const QString description = row.text(QStringLiteral("Description"));
                const QString key = KeyOf(row);
                // An item a run that did not finish handed over is finished,
                // not added again: one found under the row's settled key is
                // the host's item of this very row.
                if (keyed && !key.isEmpty())
                    item = keyed->ItemWithKey(key);
                // Without its own item the row's other steps have nothing
                // to change; it stays to be moved by the next run.
                if (!item && (passedOver([&] { item = Add(*toDo, keyed, category, description, key); }) || !item)) {
                    ++moved.passedOver;
                    continue;
                }
                const qint32 completed = row.yesNo(QStringLiteral("Completed")) ? 1 : 0;
                passedOver([&] { item->SetCompleted(completed); });
                const double due = row.isNull(QStringLiteral("DueDate")) ? 0.0 : row.dateTime(QStringLiteral("DueDate"));
                passedOver([&] { item->SetDueDate(due); });
                if (!row.isNull(QStringLiteral("Note"))) {
                    const QString note = row.text(QStringLiteral("Note"));
                    passedOver([&] { item->SetNote(note); });
                }
                const qint32 priority = row.integer(QStringLiteral("Priority"));
                passedOver([&] { item->SetPriority(priority); });
                item.reset();
                ++moved.rows;
                file.FlagMoved(kToDo, row.Id);
                if (!keyed || key.isEmpty())
                    file.CommitFlags();
            }
            file.CommitFlags();
        },
        [&moved](const desktop::DesktopError& failure) {
            if (failure.code() == desktop::kCategoriesFull)
                GlobalsModule::ShowMessage(QStringLiteral("Error creating Vantrel category. \rMaximum of 15 categories "
                                                          "already exist.\rDelete a category then import again."),
                                           desktop::MessageIcon::Critical);
            else
                moved.Show(failure);
        });
}

void DateBookCommand::ImportDateBookRecords(MovedRows& moved)
{
    GlobalsModule::Trapped(
        [&moved] {
            desktop::IDesktopApplication& app = GlobalsModule::Host();
            const std::shared_ptr<desktop::IDateBook> dateBook = app.DateBook();
            ExchangeFile& file = *GlobalsModule::ExchangeConnection;
            const FlagsCommittedOnExit committed(file);
            auto* keyed = dynamic_cast<desktop::IKeyedDateBook*>(dateBook.get());
            moved.keyedHost = keyed != nullptr;
            if (keyed)
                moved.ownRecords += file.SettleHostKeys(
                    kDateBook, [&](const QString& key) { return keyed->RecordWithKey(key) != nullptr; });
            for (const ExchangeRow& row : file.UnmovedRows(kDateBook)) {
                const double start = row.dateTime(QStringLiteral("StartTime"));
                const double end = row.dateTime(QStringLiteral("EndTime"));
                const QString description = row.text(QStringLiteral("Description"));
                const QString key = KeyOf(row);
                // A record a run that did not finish handed over gets the
                // rest of its row, and is not added again.
                std::shared_ptr<desktop::IDateBookRecord> record;
                if (keyed && !key.isEmpty())
                    record = keyed->RecordWithKey(key);
                if (!record)
                    record = keyed && !key.isEmpty() ? keyed->AddKeyedRecord(start, end, description, key)
                                                     : dateBook->AddRecord(start, end, description);
                if (!row.isNull(QStringLiteral("RepeatType")) && row.integer(QStringLiteral("RepeatType")) != 0) {
                    const double repeatEnd =
                        row.isNull(QStringLiteral("RepeatEndDate")) ? 0.0 : row.dateTime(QStringLiteral("RepeatEndDate"));
                    record->SetRepeat(row.integer(QStringLiteral("RepeatType")),
                                      row.integer(QStringLiteral("RepeatInterval")), repeatEnd,
                                      row.integer(QStringLiteral("RepeatExtraInfo")));
                }
                record->SetNote(row.text(QStringLiteral("Note")));
                if (!row.isNull(QStringLiteral("ExceptionDate")))
                    record->AddExceptionDate(row.dateTime(QStringLiteral("ExceptionDate")));
                if (row.yesNo(QStringLiteral("Alarm"))) {
                    record->SetAlarm(1);
                    record->SetAlarmAdvance(row.integer(QStringLiteral("AlarmUnit")),
                                            row.integer(QStringLiteral("AlarmAdvanceTime")));
                }
                record.reset();
                ++moved.rows;
                file.FlagMoved(kDateBook, row.Id);
                if (!keyed || key.isEmpty())
                    file.CommitFlags();
            }
            file.CommitFlags();
        },
        [&moved](const desktop::DesktopError& failure) { moved.Show(failure); });
}
