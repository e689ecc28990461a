/*
 * Seeds from the low 32 bits of the millisecond clock, so two seedings within the same millisecond
 * give the same sequence.
 */
#include "platform/ClockRandom.h"

#include <QDateTime>

ClockRandom::ClockRandom()
    : m_gen(quint32(QDateTime::currentMSecsSinceEpoch()))
{
}

void ClockRandom::Reseed()
{
    m_gen.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

double ClockRandom::Next()
{
    // At least 0 and always below 1.
    return m_gen.generateDouble();
}
