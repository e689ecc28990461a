#include "ui/RichTextFastPath.h"

namespace RichTextFastPath {

bool Passes(QStringView, MarkupCount::Source)
{
    // Nothing passes yet: every text is judged.
    return false;
}

} // namespace RichTextFastPath
