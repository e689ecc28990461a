#include "editors/ui/SampleText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace SampleText {

// A text box keeps its selection when it takes the focus with Tab: the
// selection made here is the one the first key replaces.
bool SelectForTyping(QPlainTextEdit& box, EditorMode mode)
{
    if (mode != EditorMode::Add || box.document()->isEmpty())
        return false;
    box.selectAll();
    return true;
}

// A line box selects its text itself when Tab brings the focus in; the box
// that has the focus at opening does not.
bool SelectForTyping(QLineEdit& box, EditorMode mode)
{
    if (mode != EditorMode::Add || box.text().isEmpty())
        return false;
    box.selectAll();
    return true;
}

} // namespace SampleText
