#pragma once
// The motivating image report's picture: the image lists of the three sizes
// (files "motimg*t.jpg", "motimg*r.jpg" and "motimg*l.jpg" of the image
// folder, read once at start-up), the built-in pictures shipped with the
// program, and the random choice between them.

#include "platform/RandomSource.h"
#include "routine/ImageLists.h"

#include <QString>
#include <functional>

namespace MotivationalImages {

// Lists the files of a folder that match the pattern of each size, without
// regard to letter case; a missing folder gives empty lists.
Lists Scan(const QString& folder);

// Installs the lists the main window read as it loads as the program's
// image lists (ImageListsPort), in place of any installed before.
void SetProgramLists(Lists lists);

// The chosen picture: a file of the image folder, a built-in picture (a
// resource path of the program) or none.
struct Choice {
    QString path;
    bool builtIn = false;
    bool isNull() const { return path.isEmpty(); }
};

// The n-th (1 to 3) built-in picture of a size.
QString BuiltInPath(int size, int n);


// The choice for a size code: a random entry of its list when the file is
// still there, else one of its three built-in pictures; none for a code
// other than 0, 1 and 2.
Choice Choose(int size, const Lists& lists, RandomSource& random);

} // namespace MotivationalImages
