#include "services/PasswordHash.h"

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
    return stored.isEmpty() || stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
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
