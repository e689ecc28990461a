/*
 * Converts the values exchanged with automation servers and refuses to create any server. Each
 * conversion tries the kinds it accepts in turn and ends in Mismatch when none fits, so a date,
 * for one, reads as neither a number nor text. All failures leave as AppError.
 */
#include "platform/AutomationPort.h"

#include "platform/AppError.h"

namespace {

// Being noreturn, it can end a conversion that has no value to return.
[[noreturn]] void Mismatch()
{
    throw AppError(13, QStringLiteral("Type mismatch"));
}

} // namespace

bool AutomationValue::toBool() const
{
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b;
    if (const qint32* i = std::get_if<qint32>(&m_value))
        return *i != 0;
    Mismatch();
}

qint32 AutomationValue::toInt() const
{
    if (const qint32* i = std::get_if<qint32>(&m_value))
        return *i;
    // True reads as -1, not 1; toBool takes any number but 0 as true, so the two agree.
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b ? -1 : 0;
    if (const double* d = std::get_if<double>(&m_value)) {
        // The range is checked before rounding, so 2147483647.4 overflows although it would round
        // to a number that fits. Within the range, 2.5 gives 3.
        if (*d < -2147483648.0 || *d > 2147483647.0)
            throw AppError(6, QStringLiteral("Overflow"));
        return qint32(qRound64(*d));
    }
    if (const QString* t = std::get_if<QString>(&m_value)) {
        bool ok = false;
        // Only a whole number is read: " 12 " gives 12, while "1.5" ends as a type mismatch.
        const qint32 n = t->trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    Mismatch();
}

QString AutomationValue::toText() const
{
    // An empty value reads as empty text here, while toBool and toInt refuse it.
    if (isEmpty())
        return QString();
    if (const QString* t = std::get_if<QString>(&m_value))
        return *t;
    if (const qint32* i = std::get_if<qint32>(&m_value))
        return QString::number(*i);
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b ? QStringLiteral("True") : QStringLiteral("False");
    if (const double* d = std::get_if<double>(&m_value))
        return QString::number(*d);
    Mismatch();
}

AutomationObject& AutomationValue::toObject() const
{
    const Object* o = std::get_if<Object>(&m_value);
    // A null pointer counts as no object, just as a value of another kind does.
    if (!o || !*o)
        throw AppError(424, QStringLiteral("Object required"));
    return **o;
}

AutomationValue::Object AutomationValue::object() const
{
    // Called for its check alone: it throws 424 before a missing or null object could be handed
    // out.
    toObject();
    return std::get<Object>(m_value);
}

QString AutomationValue::describe() const
{
    struct Describe {
        QString operator()(std::monostate) const { return QStringLiteral("Empty"); }
        QString operator()(bool b) const { return b ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(qint32 i) const { return QString::number(i); }
        // Fifteen significant digits show 1234567.5 in full, where toText's default of six would
        // shorten it.
        QString operator()(double d) const { return QString::number(d, 'g', 15); }
        QString operator()(const QDateTime& t) const
        {
            return QLatin1Char('#') + t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QLatin1Char('#');
        }
        QString operator()(const QString& t) const { return QLatin1Char('"') + t + QLatin1Char('"'); }
        QString operator()(const Object&) const { return QStringLiteral("an object"); }
    };
    return std::visit(Describe{}, m_value);
}

std::shared_ptr<AutomationObject> ProgramAutomation::create(const QString& programId)
{
    throw AppError(429, QStringLiteral("ActiveX component can't create object: %1 is not available on this system.")
                            .arg(programId));
}
