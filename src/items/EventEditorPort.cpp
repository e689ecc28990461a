/*
 * Keeps the installed editor in one file-local pointer, null until the first install.
 */
#include "items/EventEditorPort.h"

namespace {
EventEditorPort* installedEditor = nullptr;
}

EventEditorPort* EventEditorPort::current()
{
    return installedEditor;
}

// Returns the previous editor, so a caller can reinstall it later; nothing is deleted.
EventEditorPort* EventEditorPort::install(EventEditorPort* editor)
{
    EventEditorPort* old = installedEditor;
    installedEditor = editor;
    return old;
}
