// The motivating image report's picture for the routine's image size.

#include "routine/cRoutine.h"

MotivationalImages::Choice cRoutine::GetRandomImage() const
{
    return MotivationalImages::Choose(GlimmoraSize, MotivationalImages::ProgramLists(),
                                      RandomSource::current());
}
