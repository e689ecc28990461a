#pragma once
// A strings database for the tests of this folder: each key's text is the
// key in brackets ("[Monday]"), so an expected text shows which key stood
// where. It is made in a temporary folder and the lookups are pointed at it.

#include "testsupport/TempFolder.h"
#include "platform/db/Database.h"
#include "services/Goal.h"
#include "services/cTranslator.h"

#include <QStringList>

class BracketStrings {
public:
    // keys: every key the code under test may look up; any other reads "n/a".
    explicit BracketStrings(const QStringList& keys)
    {
        m_previous = ProgramState::current().StringsDBPath;
        ProgramState::current().StringsDBPath = m_folder.file(QStringLiteral("Strings.vtt"));
        cTranslator::SetUserCopyPath(m_folder.file(QStringLiteral("user/Strings.vtt")));
        db::Database d = db::Database::create(ProgramState::current().StringsDBPath);
        d.appendTable(db::TableDef(QStringLiteral("Strings"))
                          .text(QStringLiteral("Key"), 255)
                          .field(QStringLiteral("English"), db::FieldType::Memo));
        db::Transaction t(d);
        for (const QString& key : keys) {
            d.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"),
                      {key, QString('[' + key + ']')});
        }
        t.commit();
    }
    ~BracketStrings() { ProgramState::current().StringsDBPath = m_previous; }

    void set(const QString& key, const QString& text)
    {
        db::Database d = db::Database::open(ProgramState::current().StringsDBPath);
        d.execute(QStringLiteral("DELETE FROM Strings WHERE Key = ?"), {key});
        d.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"), {key, text});
    }

private:
    TempFolder m_folder;
    QString m_previous;
};
