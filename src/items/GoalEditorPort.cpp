/*
 * Keeps one editor pointer, null until the first install, which swaps it and returns the previous
 * one.
 */
#include "items/GoalEditorPort.h"

namespace {
GoalEditorPort* installedEditor = nullptr;
}

GoalEditorPort* GoalEditorPort::current()
{
    return installedEditor;
}

GoalEditorPort* GoalEditorPort::install(GoalEditorPort* editor)
{
    GoalEditorPort* old = installedEditor;
    installedEditor = editor;
    return old;
}
