#include "services/UserAction.h"

#include "platform/MessagePort.h"
#include "platform/db/DbError.h"
#include "platform/db/FileFailure.h"
#include "platform/db/PathUnreachable.h"
#include "services/ToldOnce.h"
#include "services/ProgramState.h"
#include "services/UnsureAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QDir>

namespace {

// The riders living, the innermost first.
UserAction::Rider* s_riders = nullptr;

} // namespace

UserAction::Rider::Rider(QString file, std::function<void()> step)
    : m_file(std::move(file))
    , m_step(std::move(step))
    , m_outer(s_riders)
{
    s_riders = this;
}

UserAction::Rider::~Rider()
{
    s_riders = m_outer;
}

UserAction::UserAction(UnsureAction& ticket, const QString& fileName, QString what, FileKind kind, QString same)
    : UserAction(fileName, std::move(what), kind, &ticket, std::move(same))
{
}

UserAction::UserAction(Repeat, const QString& fileName, QString what, FileKind kind)
    : UserAction(fileName, std::move(what), kind, nullptr, QString())
{
}

UserAction::UserAction(const QString& fileName, QString what, FileKind kind, UnsureAction* ticket, QString same)
    : m_file(fileName)
    , m_what(std::move(what))
    , m_same(std::move(same))
    , m_ticket(ticket)
    , m_kind(kind)
{
    if (m_ticket) {
        // Found out before anything of the file is opened for writing.
        const UnsureAction::Settled settled = m_ticket->Settle(fileName, m_same);
        if (settled.fate == db::CommitFate::Unknown) {
            m_held = true;
            m_left = settled.left;
            m_failed = true;
            m_number = db::ErrCommitUnknown;
        } else if (settled.fate == db::CommitFate::Stored) {
            m_earlierStored = true;
            m_alreadyStored = settled.same;
            m_rowId = settled.rowId;
        }
    }
    m_outer = DivertFailures(this);
    const bool checkStored = m_alreadyStored && m_ticket->ItemSealOf(fileName);
    if (checkStored)
        m_alreadyStored = false;
    if (m_held || m_alreadyStored)
        return;
    try {
        m_commitsTheFile = !db::Database::isOpenInProcess(fileName);
        m_db = db::Database::open(fileName);
        // Inside the opening's own transaction this is a savepoint, so a
        // failure can undo the action's rows and nothing else.
        m_db.beginTransaction();
        m_begun = true;
    } catch (...) {
        TakeCurrent();
    }
    if (checkStored)
        CheckStoredStillHolds();
}

ItemSeal::Found UserAction::EarlierRowFound(const ItemSeal& seal)
{
    ItemSeal::Found found = ItemSeal::Found::CannotTell;
    try {
        found = seal.Holds(m_db);
    } catch (...) {
        TakeCurrent();
        return ItemSeal::Found::CannotTell;
    }
    if (found == ItemSeal::Found::NotTheAdds)
        m_ticket->ForgetItemRow(m_file);
    if (found == ItemSeal::Found::CannotTell) {
        Fail(QStringLiteral("The item was changed in the file since this window stored it, and the file can no "
                            "longer tell whether that is still the item this window stored."));
        m_changedElsewhere = true;
    }
    return found;
}

void UserAction::CheckStoredStillHolds()
{
    if (m_failed)
        return;
    // Stored once, and still as stored: nothing to write, and the action
    // lets go of the file at once. Gone or another's since: stored again,
    // as new; changed since: written over (AddItem).
    if (EarlierRowFound(*m_ticket->ItemSealOf(m_file)) != ItemSeal::Found::AsLeft)
        return;
    Abandon();
    m_alreadyStored = true;
}

qint64 UserAction::EarlierAddToWriteOver()
{
    if (m_alreadyStored)
        return StoredItemRow();
    const qint64 row = StoredItemRow();
    if (row <= 0 || m_failed)
        return 0;
    const ItemSeal* seal = m_ticket->ItemSealOf(m_file);
    if (!seal) {
        // A row kept without what it held: no telling whether it is still
        // the add's, so it is written over no more than added beside.
        Fail(QStringLiteral("The file can no longer tell whether it holds the item."));
        return 0;
    }
    const ItemSeal::Found found = EarlierRowFound(*seal);
    if (found != ItemSeal::Found::AsLeft && found != ItemSeal::Found::Changed)
        return 0;
    m_earlier = *seal;
    return row;
}

std::vector<qint64> UserAction::EarlierRowsAsLeft(const QString& table)
{
    return m_earlier.RowsAsLeft(m_db, table);
}

UserAction::~UserAction()
{
    if (!m_finished) {
        m_failed = true;
        Abandon();
        DivertFailures(m_outer);
    }
}

void UserAction::Fail(const QString& description)
{
    Take(QString(), db::ErrGeneric, description);
}

void UserAction::Take(const QString&, int number, const QString& description) noexcept
{
    // The first failure is the one that stopped the action; what failed
    // after it is a consequence.
    if (m_failed || m_alreadyStored)
        return;
    m_failed = true;
    m_number = number;
    m_description = description;
}

void UserAction::TakeCurrent() noexcept
{
    int number = 0;
    QString description;
    cKVError::Describe(std::current_exception(), number, description);
    Take(QString(), number, description);
}

void UserAction::Abandon() noexcept
{
    if (m_begun) {
        try {
            m_db.rollback();
        } catch (...) {
            // The action's level could not be undone on its own (the engine
            // is in an error state after a failed write). Letting go of the
            // file commits what the opening holds, so all of it goes: never
            // a part of the action.
            try {
                m_db.execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
        m_begun = false;
    }
    try {
        // What the opening's transaction holds now is empty.
        m_db.close();
    } catch (...) {
    }
}

bool UserAction::Finish()
{
    Q_ASSERT(!m_finished);
    if (m_held || m_alreadyStored) {
        // Told already, or stored already: nothing was opened.
        m_finished = true;
        DivertFailures(m_outer);
        return m_alreadyStored;
    }
    Rider* rider = nullptr;
    if (m_commitsTheFile) {
        for (Rider* r = s_riders; r && !rider; r = r->m_outer) {
            if (!r->m_rode && r->m_file == m_file)
                rider = r;
        }
    }
    if (rider)
        Run(rider->m_step);
    // What the add left, read back while the action still holds the file:
    // a later store of the window knows its row again by it.
    if (m_shape && m_rowId > 0)
        Run([&] { m_seal = ItemSeal::Take(m_db, *m_shape, m_rowId); });
    m_finished = true;
    if (!m_failed) {
        try {
            m_db.commit();
            m_begun = false;
            // The last handle's commit is the one that writes the file; it
            // throws here rather than going to the lost-commit report.
            m_db.close();
        } catch (...) {
            TakeCurrent();
        }
    }
    if (m_failed)
        Abandon();
    DivertFailures(m_outer);
    if (MayBeStored())
        m_unsure = db::LastUnsureCommit(m_file);
    if (m_ticket)
        m_ticket->Keep(*this);
    if (!m_failed) {
        if (rider)
            rider->m_rode = true;
        return true;
    }
    try {
        if (m_outer)
            cKVError::instance().ErrorFile(QString(), m_number, m_description);
        else if (m_tell && !MayBeStored())
            m_tell(m_number, m_description);
        else
            Report();
    } catch (...) {
        // The message's words could not be read (the strings database
        // failing as well): the failure is shown all the same, in the error
        // box, which needs none of them.
        try {
            ProgramState::current().LastErrorAction = cKVError::instance().ErrorFile(m_what, m_number, m_description);
        } catch (...) {
        }
    }
    return false;
}

void UserAction::TellFailureBy(std::function<void(int number, const QString& description)> tell)
{
    m_tell = std::move(tell);
}

void UserAction::Report() const
{
    cTranslator words;
    const QString file = QDir::toNativeSeparators(m_file);
    const QString title = words.GetContents(QStringLiteral("UserAction.NotSavedTitle"));
    const bool importFile = m_kind == FileKind::ImportFile;
    if (MayBeStored()) {
        TellMayBeStored(m_file, m_what, m_kind);
        return;
    }
    // A failure of the file is told once in a command: a folder that cannot
    // be reached by the first of its steps that met it, and after this
    // action's telling no step of the command tells the file's failure again.
    if (m_changedElsewhere) {
        const QString key = importFile ? QStringLiteral("UserAction.ImportChangedElsewhereMsg")
                                       : QStringLiteral("UserAction.ChangedElsewhereMsg");
        modFuncs::ShowErrorMessage(words.GetContents(key).arg(m_what, file), title);
        return;
    }
    const db::FileFailure failure = db::FileFailureOf(m_number);
    const bool first = failure == db::FileFailure::None || FirstTellingThisTurn(m_file, failure);
    if (m_number == db::ErrPathUnreachable && !first)
        return;
    if (m_number == db::ErrDiskFull) {
        const QString key = importFile ? QStringLiteral("UserAction.ImportDiskFullMsg")
                                       : QStringLiteral("UserAction.DiskFullMsg");
        modFuncs::ShowErrorMessage(words.GetContents(key).arg(m_what, file), title);
        return;
    }
    // Told as what it is: the file holds a rule of another program's, never
    // one the engine's words would explain.
    if (failure == db::FileFailure::Damaged) {
        if (!first)
            return;
        const QString key = importFile ? QStringLiteral("UserAction.ImportDamagedMsg")
                                       : QStringLiteral("UserAction.DamagedMsg");
        modFuncs::ShowErrorMessage(words.GetContents(key).arg(m_what, file),
                                   words.GetContents(QStringLiteral("UserAction.DamagedTitle")));
        return;
    }
    const QString key =
        importFile ? QStringLiteral("UserAction.ImportNotSavedMsg") : QStringLiteral("UserAction.NotSavedMsg");
    modFuncs::ShowErrorMessage(words.GetContents(key).arg(m_what, file, m_description.trimmed()), title);
}

void UserAction::TellMayBeStored(const QString& fileName, const QString& what, FileKind kind)
{
    // Counted as told, as every telling of a failure of the file is; a
    // "perhaps" is told whatever was told before it.
    FirstTellingThisTurn(fileName, db::FileFailure::MayBeStored);
    cTranslator words;
    const QString key = kind == FileKind::ImportFile ? QStringLiteral("UserAction.ImportMayBeStoredMsg")
                                                     : QStringLiteral("UserAction.MayBeStoredMsg");
    modFuncs::ShowErrorMessage(words.GetContents(key).arg(what, QDir::toNativeSeparators(fileName)),
                               words.GetContents(QStringLiteral("UserAction.MayBeStoredTitle")));
}

bool UserAction::AskStoreNow(const QString& fileName, const QString& what, FileKind kind)
{
    cTranslator words;
    const QString key = kind == FileKind::ImportFile ? QStringLiteral("UserAction.ImportCannotTellMsg")
                                                     : QStringLiteral("UserAction.CannotTellMsg");
    return MessagePort::current().ask(MsgIcon::Question,
                                      words.GetContents(key).arg(what, QDir::toNativeSeparators(fileName)),
                                      words.GetContents(QStringLiteral("UserAction.CannotTellTitle")),
                                      MsgButtons::YesNo, MsgAnswer::No)
        == MsgAnswer::Yes;
}

qint64 UserAction::StoredItemRow() const
{
    return m_ticket ? m_ticket->ItemRow(m_file) : 0;
}

UserAction::FileKind UserAction::KindOf(const QString& file)
{
    const QString& importFile = ProgramState::current().ImportFileName;
    return !importFile.isEmpty() && modFuncs::IsSameFile(file, importFile) ? FileKind::ImportFile : FileKind::Routine;
}

QString UserAction::Item(const QString& kindTerm, const QString& text)
{
    return cTranslator().GetContents(QStringLiteral("UserAction.Item")).arg(kindTerm, text);
}

// The ticket keeps an action as the action tells it; defined beside the
// action, which the ticket's own unit does not know.
void UnsureAction::Keep(const UserAction& action)
{
    // An action held or found stored by this ticket changed nothing of it.
    if (action.Held() || action.AlreadyStored())
        return;
    if (!action.MayBeStored() || action.Unsure().isNull()) {
        Forget(action.FileName());
        return;
    }
    Forget(action.FileName());
    KeepOne(Kept{Place::Of(action.FileName()), action.Unsure(), action.Same(),
                 [file = action.FileName(), what = action.What(), kind = action.Kind()] {
                     UserAction::TellMayBeStored(file, what, kind);
                 },
                 action.What(), action.RowId(), action.Seal(),
                 [file = action.FileName(), what = action.What(), kind = action.Kind()] {
                     return UserAction::AskStoreNow(file, what, kind);
                 }});
}
