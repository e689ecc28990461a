#pragma once
// The program's random numbers r, 0 <= r < 1, with a reseed before each
// draw that wants fresh numbers. The program installs a ClockRandom; tests
// install a fixed sequence.

#include "platform/Port.h"

class RandomSource : public Port<RandomSource> {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    virtual double Next() = 0;
};
