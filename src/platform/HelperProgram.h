#pragma once
// The helper programs that run beside the program in processes of their
// own (the Jet reader, the judge of rich text): where one is found and
// whether it may be run. Only a helper beside the program is run, never one
// found elsewhere, and only while nobody but the user or root can change
// it: whoever can put a program at another path, or change this one, would
// have it run with the user's rights.

#include <QString>

namespace HelperProgram {

// The helper of that name beside the program (its absolute path, whether
// it is there or not); empty for a process without an application object,
// which has no folder of its own.
QString Beside(const QString& name);

// The first path of the program (itself, the folder holding it, and each
// folder a link to it lies in) that someone other than the user or root
// can change, or that cannot be read; empty when there is none.
QString ChangeableByOthers(const QString& program);

} // namespace HelperProgram
