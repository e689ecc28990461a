#include "services/PasswordHash.h"

#include <QRegularExpression>

#include <algorithm>
#include <sodium.h>
#include <stdexcept>

namespace PasswordHash {

namespace {
void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

QByteArray folded(const QString& plain)
{
    return plain.toCaseFolded().toUtf8();
}

// Interactive limits: a check takes a fraction of a second.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
} // namespace

QString Store(const QString& plain)
{
    if (plain.isEmpty())
        return QString(QLatin1String(""));
    initSodium();
    const QByteArray pw = folded(plain);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), size_t(pw.size()), kOpsLimit, kMemLimit) != 0)
        throw std::runtime_error("out of memory while storing a password");
    return QString::fromLatin1(out);
}

bool IsReadable(const QString& stored)
{
    if (stored.isEmpty())
        return true;
    // The whole string goes through libsodium's own parser: a right prefix
    // over a garbled body would otherwise pass here and fail every check,
    // refusing the right password for ever with nothing said.
    const QByteArray s = stored.toLatin1();
    if (s.size() >= crypto_pwhash_STRBYTES || s.contains('\0') || QString::fromLatin1(s) != stored
        || !s.startsWith(crypto_pwhash_STRPREFIX))
        return false;
    initSodium();
    if (crypto_pwhash_str_needs_rehash(s.constData(), kOpsLimit, kMemLimit) == -1)
        return false;
    // A cost far beyond any this program stores would make the check run
    // for hours or fail for want of memory: as unreadable as a broken one.
    static const QRegularExpression cost(QStringLiteral("^\\$argon2id\\$v=\\d+\\$m=(\\d+),t=(\\d+),p=(\\d+)\\$"));
    const QRegularExpressionMatch m = cost.match(stored);
    if (!m.hasMatch())
        return false;
    const unsigned long long memoryKiB = m.captured(1).toULongLong();
    const unsigned long long passes = m.captured(2).toULongLong();
    return memoryKiB <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 && passes <= crypto_pwhash_OPSLIMIT_SENSITIVE;
}

bool IsSet(const QString& stored)
{
    return !stored.isEmpty();
}

bool Check(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!IsReadable(stored))
        return false;
    initSodium();
    const QByteArray s = stored.toLatin1();
    if (s.size() >= crypto_pwhash_STRBYTES)
        return false;
    char buf[crypto_pwhash_STRBYTES] = {};
    std::copy(s.begin(), s.end(), buf);
    const QByteArray pw = folded(typed);
    return crypto_pwhash_str_verify(buf, pw.constData(), size_t(pw.size())) == 0;
}

} // namespace PasswordHash
