/*
 * Checks how a password becomes stored text and how typed text is later held against it. Store
 * gives an Argon2id string, or an empty text for no password, and Check ignores letter case. IsSet
 * and IsReadable part ways on purpose: a broken value still counts as set, so nothing typed opens
 * it, while an empty one is readable but not set. Most broken values here are made by damaging a
 * freshly stored one.
 */
#include "services/PasswordHash.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace PasswordHash;

TEST(PasswordHash, ASetPasswordChecksInAnyLetterCaseAndNothingElse)
{
    const QString stored = Store(QStringLiteral("Secret Plan"));
    EXPECT_TRUE(IsSet(stored));
    EXPECT_TRUE(IsReadable(stored));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_LE(stored.size(), 255);  // fits the Password columns
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret"), Qt::CaseInsensitive));

    // Only letter case is forgiven: a trailing space, a missing inner space or a missing last
    // letter each make a different password.
    struct Case { const char* typed; bool expected; };
    const Case cases[] = {
        {"Secret Plan", true},
        {"secret plan", true},
        {"SECRET PLAN", true},
        {"sEcReT pLaN", true},
        {"Secret Plan ", false},
        {"SecretPlan", false},
        {"Secret Pla", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Check(QString::fromUtf8(c.typed), stored), c.expected);
    }

    // Letters beyond ASCII fold too.
    const QString accented = Store(QStringLiteral("Zoë Ørsted"));
    EXPECT_TRUE(Check(QStringLiteral("ZOË ØRSTED"), accented));
    // Folding touches case only, so ë does not match a plain E.
    EXPECT_FALSE(Check(QStringLiteral("ZOE ORSTED"), accented));
}

TEST(PasswordHash, TheEmptyPasswordMeansNone)
{
    const QString stored = Store(QString());
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_FALSE(stored.isNull());  // stored as an empty text, not Null
    EXPECT_FALSE(IsSet(stored));
    EXPECT_TRUE(IsReadable(stored));
    EXPECT_TRUE(Check(QString(), stored));
    EXPECT_FALSE(Check(QStringLiteral("anything"), stored));
}

TEST(PasswordHash, TwoStoresOfOnePasswordDifferAndBothCheck)
{
    const QString first = Store(QStringLiteral("tulip"));
    const QString second = Store(QStringLiteral("tulip"));
    // An Argon2id string carries its own salt, so a stored value can be tested only through Check,
    // not by storing the typed text again and comparing.
    EXPECT_NE(first, second);
    EXPECT_TRUE(Check(QStringLiteral("Tulip"), first));
    EXPECT_TRUE(Check(QStringLiteral("TULIP"), second));
}

TEST(PasswordHash, AStoredValueThatCannotBeReadFailsClosed)
{
    const QString good = Store(QStringLiteral("tulip"));
    struct Case { const char* name; QString stored; };
    // QString's replace works in place, so each damaged value starts from a copy of good. The
    // changed character is the last one: B if it was A, otherwise A, so the value differs whatever
    // the hash ended in.
    const Case cases[] = {
        {"scrambled text of the old format", QStringLiteral("0A10B3C4")},
        {"plain password", QStringLiteral("tulip")},
        {"truncated hash", good.left(good.size() - 10)},
        {"hash with a changed character", QString(good).replace(good.size() - 1, 1, good.endsWith(QLatin1Char('A')) ? QStringLiteral("B") : QStringLiteral("A"))},
        {"other algorithm", QString(good).replace(QStringLiteral("$argon2id$"), QStringLiteral("$argon2i$"))},
        {"overlong", good + QString(200, QLatin1Char('x'))},
        {"prefix only", QStringLiteral("$argon2id$")},
        {"not Latin-1", QStringLiteral("$argon2id$日本")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set, so the file asks for a password; and nothing typed opens it.
        EXPECT_TRUE(IsSet(c.stored));
        EXPECT_FALSE(Check(QStringLiteral("tulip"), c.stored));
        EXPECT_FALSE(Check(QString(), c.stored));
        // Typing the stored text itself must fail too, which rules out a fallback that compares
        // the two as plain text.
        EXPECT_FALSE(Check(c.stored, c.stored));
    }
}

// Only a whole Argon2id string, as libsodium reads it, can be checked; one
// with the right beginning over a broken body cannot, so the file says why
// it does not open instead of refusing every password in silence.
TEST(PasswordHash, OnlyAWholeArgon2idStringIsReadable)
{
    const QString good = Store(QStringLiteral("tulip"));
    const QString head = good.left(good.lastIndexOf(QLatin1Char('$')) + 1);  // the hash left out
    QString costly = good;
    // 4294967295 is the largest unsigned 32-bit value, written here for both memory and passes.
    // The rest of the string stays as stored, so the cost alone has to make it unreadable.
    costly.replace(QRegularExpression(QStringLiteral("m=\\d+,t=\\d+")), QStringLiteral("m=4294967295,t=4294967295"));
    struct Case { const char* name; QString stored; bool readable; };
    // head ends with the dollar sign after the salt, so replacing three characters from five
    // before its end hits only the salt, and the separators and the length stay as they were.
    const Case cases[] = {
        {"a stored password", good, true},
        {"no password", QString(), true},
        {"the right beginning over garbage", QStringLiteral("$argon2id$garbage"), false},
        {"the parameters and salt without the hash", head, false},
        {"a salt that is not base64", QString(good).replace(head.size() - 5, 3, QStringLiteral("!!!")), false},
        {"a cost no check could finish", costly, false},
        {"prefix only", QStringLiteral("$argon2id$"), false},
        {"plain password", QStringLiteral("tulip"), false},
        {"other algorithm", QString(good).replace(QStringLiteral("$argon2id$"), QStringLiteral("$argon2i$")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsReadable(c.stored), c.readable);
    }
}
