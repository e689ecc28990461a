// The motivating image report's picture for the routine's image size.

#include "routine/cRoutine.h"

#include "routine/ImageListsPort.h"

MotivationalImages::Choice cRoutine::GetRandomImage() const
{
    return MotivationalImages::Choose(GlimmoraSize, ImageListsPort::current().ImageLists(),
                                      RandomSource::current());
}
