/*
 * Holds the installed editor in one file-local pointer, null until install, which returns the
 * previous one for restoring.
 */
#include "items/OccurrenceEditorPort.h"

namespace {
OccurrenceEditorPort* installedEditor = nullptr;
}

OccurrenceEditorPort* OccurrenceEditorPort::current()
{
    return installedEditor;
}

OccurrenceEditorPort* OccurrenceEditorPort::install(OccurrenceEditorPort* editor)
{
    OccurrenceEditorPort* old = installedEditor;
    installedEditor = editor;
    return old;
}
