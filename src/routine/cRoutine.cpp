#include "routine/cRoutine.h"

cRoutine& cRoutine::instance()
{
    static cRoutine routine;
    return routine;
}
