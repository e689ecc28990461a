/*
 * Turns a calendar item's kind and id into a short text key and back: a letter, an optional blank,
 * then the decimal id. The letters in letterOf and Read must stay in step.
 */
#include "items/CalendarItemKey.h"

namespace CalendarItemKey {

namespace {

QChar letterOf(Kind kind)
{
    switch (kind) {
    case Kind::Appointment: return QLatin1Char('A');
    case Kind::Task: return QLatin1Char('T');
    case Kind::StoredOccurrence: return QLatin1Char('O');
    case Kind::PredictedOccurrence: return QLatin1Char('R');
    case Kind::Nothing: break;
    }
    return QChar();
}

} // namespace

QString Write(Kind kind, qint32 id, Spacing spacing)
{
    // Leaves early, or the null letter would end up in the key.
    if (kind == Kind::Nothing)
        return QString();
    QString key(letterOf(kind));
    if (spacing == Spacing::Blank)
        key += QLatin1Char(' ');
    return key + QString::number(id);
}

Item Read(const QString& key)
{
    if (key.isEmpty())
        return {};
    Kind kind = Kind::Nothing;
    switch (key.at(0).unicode()) {
    case 'A': kind = Kind::Appointment; break;
    case 'T': kind = Kind::Task; break;
    case 'O': kind = Kind::StoredOccurrence; break;
    case 'R': kind = Kind::PredictedOccurrence; break;
    default: return {};
    }
    // toInt passes over blanks around the digits, so "R 17" and "R17" agree.
    bool ok = false;
    // "A 42" gives 42; "T", "Tx" or an id beyond 32 bits fails and yields an empty Item.
    const qint32 id = key.mid(1).toInt(&ok);
    if (!ok)
        return {};
    return {kind, id};
}

} // namespace CalendarItemKey
