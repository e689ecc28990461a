#include "services/cTranslator.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "platform/PrivateCreation.h"
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/FailureWords.h"
#include "services/TranslatableControls.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <optional>
#include <ctime>
#include <sys/stat.h>

namespace {

const QString kSelect = QStringLiteral("SELECT * FROM Strings WHERE Key = ? ORDER BY rowid");
const QString kDelete = QStringLiteral("DELETE FROM Strings WHERE Key = ?");
const QString kMissingKey = QStringLiteral("n/a");

void requireLanguageColumn(const db::Recordset& rs, const QString& language)
{
    if (!rs.hasField(language) || language.compare(QStringLiteral("Key"), Qt::CaseInsensitive) == 0)
        throw db::DbError(db::ErrMissingField, QStringLiteral("Item not found in this collection: '%1'.").arg(language));
}

// The text of the language's column in the key's row.
QString textOf(db::Query& q, const QString& language)
{
    if (language.compare(QStringLiteral("Key"), Qt::CaseInsensitive) == 0)
        throw db::DbError(db::ErrMissingField, QStringLiteral("Item not found in this collection: '%1'.").arg(language));
    const int col = q.column(language);
    if (q.isNull(col))
        throw AppError(94, QStringLiteral("Invalid use of Null"));
    return q.text(col);
}

// A key as the Key column compares it: NOCASE folds the ASCII letters only.
QString foldedKey(const QString& key)
{
    QString out = key;
    for (QChar& c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

// What tells one state of a file from another without reading it.
struct FileMark {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};

    bool operator==(const FileMark& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
            && modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::optional<FileMark> markOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileMark{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// A file's time of change is kept in coarse steps (a clock tick, on some
// file systems a second or two), so a file changed within this margin of
// the read may change again and keep its mark; its texts are not held.
constexpr time_t kSettledSeconds = 3;

// The lookups' connection to the strings database and the texts of one
// language read from it, held for the life of the process. A translator
// checks the file once, at its first lookup (one stat): the texts are read
// anew when the file's mark has changed, and are not held while the change
// is seconds old, when each lookup is one indexed read on a prepared
// statement. Its later lookups trust that check and cost a hash lookup (or
// the read), so a window built with one translator stats the file once,
// however many texts it shows. It is a shared connection of its own, so the
// string editor and other copies of the program read and write the file
// alongside; their changes are seen by the next translator, and at once
// while the texts are not held. A different file, or the same name now on
// another file (a new per-user copy), opens anew.
class LookupConnection {
public:
    // What a translator's check found, as long as nothing has changed the
    // held state since: the state counts up at every such change, so a
    // translator whose check is older checks again.
    quint64 state() const { return m_state; }

    // Checks the file against the held connection and texts, reading the
    // texts anew where they are not current, and answers the state that
    // the check leaves.
    quint64 check(const QString& path, const QString& language)
    {
        const std::optional<FileMark> mark = markOf(path);
        if (path != m_path || !mark || mark->inode != m_inode || mark->device != m_device) {
            release();
            m_path = path;
            m_inode = mark ? mark->inode : 0;
            m_device = mark ? mark->device : 0;
        }
        const bool textsCurrent = m_texts && mark && m_textsMark == *mark && path == m_textsPath
                                  && language == m_textsLanguage;
        if (!textsCurrent) {
            dropTexts();
            if (mark && language.compare(QStringLiteral("Key"), Qt::CaseInsensitive) != 0
                && mark->modified.tv_sec + kSettledSeconds <= ::time(nullptr))
                readTexts(path, *mark, language);
        }
        return m_state;
    }

    // The key's text from the held texts, "n/a" for a key they lack;
    // nothing when no texts of this file and language are held, and the
    // caller reads the key's row.
    std::optional<QString> heldText(const QString& path, const QString& language, const QString& key) const
    {
        if (!m_texts || path != m_textsPath || language != m_textsLanguage)
            return std::nullopt;
        const auto it = m_texts->constFind(foldedKey(key));
        if (it == m_texts->constEnd())
            return kMissingKey;
        if (it->isNull())
            throw AppError(94, QStringLiteral("Invalid use of Null"));
        return *it;
    }

    // The connection to the file the last check was made on, opened when
    // a read first needs it: held texts answer while the file is locked.
    db::Database& connection()
    {
        if (!m_db)
            m_db = db::Database::open(m_path, db::Access::SharedPrivate);
        return *m_db;
    }

    // Closes the connection; held texts stay, as good as their file's
    // mark, but every translator checks again.
    void release()
    {
        m_db.reset();
        ++m_state;
    }

private:
    void dropTexts()
    {
        if (m_texts) {
            m_texts.reset();
            ++m_state;
        }
    }

    // Every key's first row, as the lookup by key finds it; a Null text is
    // held as a null string.
    void readTexts(const QString& path, const FileMark& mark, const QString& language)
    {
        QHash<QString, QString> texts;
        db::Query q(connection(), QStringLiteral("SELECT * FROM Strings ORDER BY rowid"));
        const int keyColumn = q.column(QStringLiteral("Key"));
        const int textColumn = q.column(language);
        while (q.next()) {
            const QString folded = foldedKey(q.text(keyColumn));
            if (!texts.contains(folded))
                texts.insert(folded, q.isNull(textColumn) ? QString() : q.text(textColumn));
        }
        m_texts = std::move(texts);
        m_textsMark = mark;
        m_textsPath = path;
        m_textsLanguage = language;
        ++m_state;
    }

    std::optional<db::Database> m_db;
    QString m_path;
    ino_t m_inode = 0;
    dev_t m_device = 0;
    std::optional<QHash<QString, QString>> m_texts;
    FileMark m_textsMark;
    QString m_textsPath;
    QString m_textsLanguage;
    // Starts above 0, which stands for a translator that has not checked.
    quint64 m_state = 1;
};

LookupConnection& lookupConnection()
{
    static LookupConnection held;
    return held;
}

// Stored texts are never Null: an unset Contents stores an empty text.
QVariant storable(const QString& text)
{
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

} // namespace

cTranslator::cTranslator()
    : FileName(StringsDatabaseToRead())
    , Language(ProgramState::current().UserLanguage)
{
    // Before the user's settings are read, the language is the default one.
    if (Language.trimmed().isEmpty())
        Language = QStringLiteral("English");
}

QString InProgramWords(int number, const QString& description)
{
    if (number != db::ErrRowNumbersUsedUp)
        return description;
    // A strings database without the row (an older copy) keeps the
    // layer's words too.
    try {
        const QString words = cTranslator().GetContents(QStringLiteral("cKVError.RowNumbersUsedUpMsg"));
        return words.trimmed().isEmpty() || words == kMissingKey ? description : words;
    } catch (...) {
        return description;
    }
}

QString cTranslator::GetContents(const QString& key)
{
    Key = key;
    LoadData();
    return Contents;
}

QString cTranslator::GetTranslatedContents(const QString& key)
{
    Key = key;
    LoadData();
    return OpenRoutinePort::current().Terms().Replace(Contents);
}

void cTranslator::TranslateDropDownDate(TranslatableDateControl& control)
{
    control.setCalDayHeader(GetContents(QStringLiteral("DateControl.CalDayHeader")));
    control.setDayNames(GetContents(QStringLiteral("DateControl.DayNames")));
    control.setMonthNames(GetContents(QStringLiteral("DateControl.MonthNames")));
    control.setCalTodayText(GetContents(QStringLiteral("DateControl.CalTodayText")));
}

void cTranslator::TranslateDropDownColor(TranslatableColorControl& control)
{
    control.setPalButtonText(GetContents(QStringLiteral("ColorControl.ButtonText")));
}

void cTranslator::LoadData()
{
    const QString key = Key.trimmed();
    RetryOnce step;
    // A failed step drops the held connection, so the retry checks afresh.
    auto lookup = [&] {
        try {
            LookupConnection& held = lookupConnection();
            if (m_checkedState != held.state() || FileName != m_checkedFile || Language != m_checkedLanguage) {
                m_checkedState = held.check(FileName, Language);
                m_checkedFile = FileName;
                m_checkedLanguage = Language;
            }
            if (std::optional<QString> text = held.heldText(FileName, Language, key))
                return *text;
            db::Query q(held.connection(), kSelect, {key});
            return q.next() ? textOf(q, Language) : kMissingKey;
        } catch (...) {
            lookupConnection().release();
            throw;
        }
    };
    Contents = step(lookup);
}

short cTranslator::SaveData()
{
    short result = 0;
    // The translator's own write shows at its next lookup.
    m_checkedState = 0;
    Trap("cTranslator - SaveData", [&] {
        const QString key = Key.trimmed();
        db::Database d = db::Database::open(WritableFileName());
        db::Recordset rs = d.openRecordset(kSelect, {key});
        if (!rs.isEOF()) {
            modFuncs::ShowErrorMessage(QStringLiteral("Key already exists."), QStringLiteral("Key Exists"));
            result = 0;
        } else {
            requireLanguageColumn(rs, Language);
            rs.AddNew();
            rs.setValue(QStringLiteral("Key"), key);
            rs.setValue(Language, storable(Contents));
            rs.Update();
            result = 1;
        }
        rs.Close();
        d.close();
    });
    return result;
}

void cTranslator::UpdateData()
{
    m_checkedState = 0;
    Trap("cTranslator - UpdateData", [&] {
        const QString key = Key.trimmed();
        db::Database d = db::Database::open(WritableFileName());
        db::Recordset rs = d.openRecordset(kSelect, {key});
        if (rs.isEOF()) {
            modFuncs::ShowErrorMessage(QStringLiteral("Key not found."), QStringLiteral("Key Error"));
        } else {
            requireLanguageColumn(rs, Language);
            rs.MoveFirst();
            rs.Edit();
            rs.setValue(Language, storable(Contents));
            rs.setValue(QStringLiteral("Key"), key);
            rs.Update();
        }
        rs.Close();
        d.close();
    });
}

void cTranslator::Remove()
{
    m_checkedState = 0;
    const QString key = Key.trimmed();
    RetryOnce step;
    const QString path = step([&] { return WritableFileName(); });
    db::Database d = step([&] { return db::Database::open(path); });
    step([&] { return d.execute(kDelete, {key}); });
    step([&] { d.close(); });
}

void cTranslator::ReleaseLookupConnection()
{
    lookupConnection().release();
}

QString cTranslator::WritableFileName()
{
    if (modFuncs::IsSameFile(FileName, ProgramState::current().StringsDBPath))
        FileName = MakeUserCopy();
    return FileName;
}

QString cTranslator::UserCopyPath()
{
    const QString& chosen = ProgramState::current().StringsUserCopyPath;
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Vantrel2008.vtt");
}

void cTranslator::SetUserCopyPath(const QString& path)
{
    ProgramState::current().StringsUserCopyPath = path;
}

QString cTranslator::StringsDatabaseToRead()
{
    const QString copy = UserCopyPath();
    if (QFileInfo::exists(copy))
        return copy;
    return ProgramState::current().StringsDBPath;
}

QString cTranslator::InstalledStringsDatabasePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Vantrel2008.vtt");
}

QString cTranslator::MakeUserCopy()
{
    const QString copy = UserCopyPath();
    if (QFileInfo::exists(copy))
        return copy;
    if (!QFileInfo::exists(ProgramState::current().StringsDBPath))
        throw db::DbError(db::ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(ProgramState::current().StringsDBPath));
    // Copy under a work name and rename, so a half-written copy is never
    // taken for the user's strings.
    const QString work = copy + QStringLiteral(".part");
    QFile::remove(work);
    if (!PrivateCreation::MakeFolder(QFileInfo(copy).absolutePath()) || !PrivateCreation::CopyFile(ProgramState::current().StringsDBPath, work)
        || !QFile::rename(work, copy)) {
        QFile::remove(work);
        throw db::DbError(db::ErrCannotOpen, QStringLiteral("Cannot make a copy of the strings database at '%1'.").arg(copy));
    }
    return copy;
}
