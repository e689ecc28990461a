/*
 * Turns node keys into a letter and an Id and back again. Read recognises the fixed keys first and
 * then parses strictly, storing the outcome so that IsItem can answer without failing, while Id
 * reports a malformed key as an error.
 */
#include "items/TreeNodeKey.h"

#include "platform/AppError.h"

#include <array>

const QString TreeNodeKey::RoutineRoot = QStringLiteral("z0");
const QString TreeNodeKey::CreedHeader = QStringLiteral("HC0");
const QString TreeNodeKey::QuestionHeader = QStringLiteral("HQ0");
const QString TreeNodeKey::StimulantHeader = QStringLiteral("HS0");
const QString TreeNodeKey::PickerRoot = QStringLiteral("H0");
const QString TreeNodeKey::SearchRoot = QStringLiteral("x0");

bool TreeNodeKey::IsSearchGroupHeader(const QString& key)
{
    static const std::array<QString, 8> headers = {
        QStringLiteral("H0Obj"),   QStringLiteral("H0Goal"),     QStringLiteral("H0Task"),
        QStringLiteral("H0Appointment"), QStringLiteral("H0Creed"), QStringLiteral("H0Question"),
        QStringLiteral("H0Stimulant"), QStringLiteral("H0Journal"),
    };
    for (const QString& h : headers) {
        if (key == h)
            return true;
    }
    return false;
}

bool TreeNodeKey::IsFixed(const QString& key)
{
    return key == RoutineRoot || key == CreedHeader || key == QuestionHeader || key == StimulantHeader
        || key == PickerRoot || key == SearchRoot || IsSearchGroupHeader(key);
}

TreeNodeKey TreeNodeKey::Read(const QString& key)
{
    TreeNodeKey k;
    k.m_text = key;
    if (key.isEmpty())
        return k;
    k.m_letter = key.at(0);
    // Must come before the number check: "H0" and "z0" would otherwise read as items with Id 0.
    if (IsFixed(key))
        return k;
    // Only an optional minus and ASCII digits: no blanks, signs or bases
    // that a general number parser would let through.
    const QStringView rest = QStringView(key).mid(1);
    bool digits = !rest.isEmpty();
    // "T12" and "T-5" pass; "T-", "T+5" and "T 5" do not.
    for (qsizetype i = 0; i < rest.size() && digits; ++i)
        digits = (rest.at(i) >= u'0' && rest.at(i) <= u'9') || (i == 0 && rest.at(i) == u'-' && rest.size() > 1);
    bool ok = false;
    // Digits too large for 32 bits leave ok false, so such a key is no item either.
    const qint32 id = digits ? rest.toInt(&ok) : 0;
    k.m_isItem = ok;
    k.m_id = id;
    return k;
}

qint32 TreeNodeKey::Id() const
{
    // "G12" gives 12 and "HC0" gives 0, while "Gx" or a lone "G" reaches the throw.
    if (m_isItem || m_text.isEmpty() || IsFixed(m_text))
        return m_id;
    throw AppError(13, QStringLiteral("Type mismatch"));
}

QString TreeNodeKey::Of(QChar letter, qint32 id)
{
    return letter + QString::number(id);
}
