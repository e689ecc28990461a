#pragma once
// Random numbers from a generator seeded with the time of day, and seeded
// again at each Reseed.

#include "platform/RandomSource.h"

#include <QRandomGenerator>

class ClockRandom : public RandomSource {
public:
    ClockRandom();
    void Reseed() override;
    double Next() override;

private:
    QRandomGenerator m_gen;
};
