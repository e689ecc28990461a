#pragma once
// One user action (an editor's or a dialog's OK, a command that writes
// several rows) as one transaction of the routine's file: every row it
// writes is stored, or none is, and a failure is told once, in words that
// say what was not saved and where, in place of an error box per step.
// Beneath it the database layer keeps two scopes for work that is no user
// action: db::Transaction, for code that writes a file as one (creating or
// upgrading a routine, filling a mirror or an exchange file), and
// db::HoldForBatch, for a branch copy, which keeps what it wrote before a
// failure it reported.

#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/FailureSink.h"
#include "services/ItemSeal.h"

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class UnsureAction;

class UserAction final : private FailureSink {
public:
    // The kind of file the action writes, for the words of its message.
    enum class FileKind { Routine, ImportFile };

    // Holds the file open for the action's whole life, so that every step
    // that opens it shares one transaction. `what` names what the action
    // stores, for the message ("The Goal "Run a marathon"").
    // `ticket` is the one of what runs the action (its window, its command):
    // before anything is opened, the action settles what the ticket keeps of
    // the file. Stored, and the action is the same one (`same` tells one
    // action of what runs it from another: the text typed, the item pasted
    // where), so it stores nothing again and answers stored; still
    // unreadable, and the user is told so again and the action stores
    // nothing and answers not stored. Its Finish keeps a commit in doubt in
    // the ticket, or forgets what was kept of the file.
    UserAction(UnsureAction& ticket, const QString& fileName, QString what, FileKind kind = FileKind::Routine,
               QString same = {});
    // Why an action needs no ticket: done again after "perhaps", it cannot
    // store anything twice.
    enum class Repeat {
        WritesTheSame,  // it sets values of rows that exist: again, the same values
        RemovesOnly,    // it removes rows: again, nothing more goes
    };
    UserAction(Repeat why, const QString& fileName, QString what, FileKind kind = FileKind::Routine);
    // An action that did not finish keeps nothing of what it wrote.
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    // Runs a step unless one before failed; a failure the step throws or
    // reports is the action's. Answers whether every step so far ran.
    template <typename Step>
    bool Run(Step&& step)
    {
        if (m_alreadyStored)
            return true;
        if (Failed())
            return false;
        try {
            step();
        } catch (...) {
            TakeCurrent();
        }
        return !Failed();
    }

    // Marks the action failed without a failure of the file: a step found
    // that it could not do its part (a row that got no Id).
    void Fail(const QString& description);

    bool Failed() const { return m_failed; }
    // The same action of the ticket turned out stored: the action runs no
    // step and answers stored.
    bool AlreadyStored() const { return m_alreadyStored; }
    // The ticket's action of the file, the same or another, turned out
    // stored (RowId answers the row it added).
    bool EarlierStored() const { return m_earlierStored; }
    // The ticket's action of the file is still unreadable, as the user was
    // told again: the action runs no step and answers not stored.
    bool Held() const { return m_held; }
    // Held because the user answered to leave the earlier action as the
    // file holds it: the file reads, but can no longer tell of it.
    bool LeftByUser() const { return m_left; }
    // The Id of the row the action adds, kept with a commit in doubt; once
    // that commit is found stored, the action after it answers it here.
    void KeepsRow(qint64 id) { m_rowId = id; }
    qint64 RowId() const { return m_rowId; }

    // The add of the one item a window stores (an editor's, a naming
    // dialog's, made with a ticket of UnsureAction::Stores::OneItem): `add`
    // adds the item's row and gives `item` its Id. Where an earlier add of
    // the window, told "perhaps", turned out stored, and the file still
    // holds its row, `update` writes the item over that row, whose Id
    // `item` then holds, in place of a second add: whatever the user
    // changed since, the file holds the item once, as last entered. The
    // row is still the add's while the file holds the add's commit (its
    // mark), whatever another program changed of it since, or, where the
    // file can no longer tell, while it holds what the add left in the
    // columns a window sets (ItemSeal). The columns the program keeps for
    // itself (an export flag, a stamp) are taken from the file before the
    // update, so another program's change to them stays. A row gone since,
    // or in a file that no longer holds the add (an older copy put back),
    // is no longer the window's: the item is added anew, and nothing of
    // another item is written over. A row changed since in a file that can
    // no longer tell whose it is is neither written over nor added beside:
    // the action fails and says so. `update` writes what `add` would (the
    // rows that hang on the item too, put in place of those the earlier
    // add made and nobody changed since: EarlierRowsAsLeft) and answers
    // whether it wrote the item's row; one that wrote none fails the action,
    // which is then never told stored. `hanging` names what hangs on the
    // item: the action reads the item back before its commit, so that a
    // later store knows the row again (Seal). The action keeps the row with
    // a commit in doubt. Answers whether it was an update.
    template <class Record, class Add, class Update>
    bool AddItem(Record& item, Add&& add, Update&& update, std::vector<ItemSeal::Hanging> hanging = {})
    {
        static_assert(std::is_same_v<decltype(update()), bool>, "the update answers whether it wrote the row");
        m_shape = ItemSeal::Of<Record>(std::move(hanging));
        const qint64 earlier = EarlierAddToWriteOver();
        if (earlier > 0 || m_alreadyStored) {
            if (earlier > 0)
                item.Id = qint32(earlier);
            Run([&] {
                TakeBookkeeping(item);
                if (!update())
                    Fail(QStringLiteral("The file holds no row of the item to write over."));
            });
        } else {
            const qint32 before = item.Id;
            Run(add);
            if (!Failed() && (item.Id <= 0 || item.Id == before))
                Fail(QStringLiteral("The file gave the new item no Id."));
        }
        KeepsRow(item.Id);
        return earlier > 0;
    }

    // Gives `item` the columns the program keeps for itself (its row map's
    // bookkeeping columns) as the file holds its row now, so that a
    // window's write over the row leaves them as they are. Throws.
    template <class Record>
    void TakeBookkeeping(Record& item)
    {
        const auto& map = Record::Columns();
        const std::vector<size_t> part = map.partOf(true);
        if (part.empty() || item.Id <= 0)
            return;
        const QString row = QStringLiteral("r");
        db::Query q(m_db,
                    QStringLiteral("SELECT %1 FROM %2 AS %3 WHERE %3.%4 = ?")
                        .arg(map.selectList(row, part), db::quoteIdentifier(map.table().name()),
                             db::quoteIdentifier(row), db::quoteIdentifier(map.key())),
                    {item.Id});
        if (!q.next())
            return;
        qint64 key = 0;
        map.readPart(q, 0, item, key, part);
    }

    // While AddItem writes over an earlier add: the keys of the rows of
    // `table` that the earlier add hung on the item and the file still
    // holds as it left them (ItemSeal::RowsAsLeft). Rows another program
    // added or changed since are none of them. Throws.
    std::vector<qint64> EarlierRowsAsLeft(const QString& table);

    // What the action's add left of its item, read back before its commit;
    // null where it added none.
    const ItemSeal& Seal() const { return m_seal; }

    // The row of the window's one item that an earlier store of the window
    // (its KeepsRow), told "perhaps", turned out to have stored: kept by a
    // ticket of one item until the window ends. 0 for none.
    qint64 StoredItemRow() const;

    // From here on a failure is told by `tell`, given the failure's number
    // and description, in place of the action's own message: for an action
    // whose work went on elsewhere before its commit (rows an export put in
    // another file), which its own words would deny. A commit whose fate
    // could not be found out is still told in the action's own words: it
    // may have stored the action, which `tell` would deny.
    void TellFailureBy(std::function<void(int number, const QString& description)> tell);

    // Stores what the steps wrote, in one commit. When any step failed or
    // the commit fails, nothing is kept and one message says so (inside
    // another action, that action hears of it instead). Answers whether
    // everything was stored. A commit the engine reports failed is answered
    // as the file holds it: stored when the file kept it all the same.
    // Throws nothing: a message whose words cannot be read is shown in the
    // error box.
    bool Finish();
    // After Finish answered false: whether the file may hold the action
    // after all (its commit failed and the file could not be read back to
    // tell), as the message said. Whoever stores on the user's behalf then
    // stores nothing of it again on its own.
    bool MayBeStored() const { return m_number == db::ErrCommitUnknown; }
    // Then the commit in doubt, for the window to keep (UnsureAction) and
    // find out before it stores any of the action again.
    const db::UnsureCommit& Unsure() const { return m_unsure; }

    const QString& FileName() const { return m_file; }
    const QString& What() const { return m_what; }
    const QString& Same() const { return m_same; }
    FileKind Kind() const { return m_kind; }

    // The message of an action that may be stored, as Finish tells it.
    static void TellMayBeStored(const QString& fileName, const QString& what, FileKind kind);
    // The question when the file reads again but can no longer tell whether
    // it holds the action: whether to store it now all the same (it may then
    // be there twice). Defaults to leaving it; answers whether to store.
    static bool AskStoreNow(const QString& fileName, const QString& what, FileKind kind);

    // "The <kind> "<text>"", the usual `what` of an item's editor.
    static QString Item(const QString& kindTerm, const QString& text);

    // The kind of `file`: the open import file, or a routine.
    static FileKind KindOf(const QString& file);

    // A step that rides along with the user action of a window opened from
    // inside another one (an item's editor opened on a scratch-pad line):
    // while the rider lives, the first action on its file that commits the
    // file runs the step as its last, so what the outer window changes (the
    // line leaving its page) is stored in the same commit as the item, or
    // not at all, and that action alone tells the user what happened. An
    // action that fails leaves the rider for the next one (the editor's
    // second OK); once an action stored it, it rides no more.
    class Rider {
    public:
        Rider(QString file, std::function<void()> step);
        ~Rider();
        Rider(const Rider&) = delete;
        Rider& operator=(const Rider&) = delete;
        // Whether an action stored the step with its own rows.
        bool Rode() const { return m_rode; }

    private:
        friend class UserAction;
        QString m_file;
        std::function<void()> m_step;
        bool m_rode = false;
        Rider* m_outer = nullptr;
    };

private:
    UserAction(const QString& fileName, QString what, FileKind kind, UnsureAction* ticket, QString same);
    void Take(const QString& traceLabel, int number, const QString& description) noexcept override;
    void TakeCurrent() noexcept;
    void Abandon() noexcept;
    void Report() const;
    // The row of the item an earlier add of the window stored, where the
    // file still holds it as that add left it; 0 for none. Forgets a row
    // that is no longer the add's; refuses (fails the action) where it
    // cannot tell.
    qint64 EarlierAddToWriteOver();
    // Whether the same action found stored (AlreadyStored) is still in the
    // file as it was stored: a row gone or another's since stores it again.
    void CheckStoredStillHolds();
    // What the file holds of the row the earlier add made (ItemSeal::Holds).
    // A row no longer the add's is forgotten, and the item is added anew; a
    // file that cannot be read or tell fails the action, CannotTell.
    ItemSeal::Found EarlierRowFound(const ItemSeal& seal);

    QString m_file;
    QString m_what;
    QString m_same;
    UnsureAction* m_ticket = nullptr;
    bool m_alreadyStored = false;
    bool m_earlierStored = false;
    bool m_held = false;
    bool m_left = false;
    // Failed because the earlier add's row was changed in a file that can
    // no longer tell whether it is still the add's.
    bool m_changedElsewhere = false;
    qint64 m_rowId = 0;
    std::optional<ItemSeal::Shape> m_shape;
    ItemSeal m_seal;
    ItemSeal m_earlier;
    FileKind m_kind = FileKind::Routine;
    db::Database m_db;
    FailureSink* m_outer = nullptr;
    bool m_begun = false;
    bool m_failed = false;
    bool m_finished = false;
    int m_number = 0;
    QString m_description;
    db::UnsureCommit m_unsure;
    std::function<void(int, const QString&)> m_tell;
    // The action's commit is the file's (no opening of the file held it
    // before the action): a rider may go with it.
    bool m_commitsTheFile = false;
};
