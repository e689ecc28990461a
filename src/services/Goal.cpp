#include "services/Goal.h"

namespace Goal {

short LastErrorAction = 0;

} // namespace Goal
