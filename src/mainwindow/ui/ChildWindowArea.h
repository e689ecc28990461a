#pragma once
// The main window's client area and the child windows in it: a window
// taken in (maximised or at its own size), the routine set-up window, the
// routine manager and the About box (one of each, brought forward when
// open), the routine's start-up window, and the window registry's current
// window following the active child window.

class QAction;
class QMdiArea;
class QWidget;

class ChildWindowArea {
public:
    // The area, a child of parent; the caller places it.
    explicit ChildWindowArea(QWidget& parent);

    // Takes the window among the child windows and shows it; it is deleted
    // when it is closed.
    void Adopt(QWidget& window, bool maximised);
    // The new-routine window, maximised; one at a time.
    void ShowRtnSetup();
    // The routine manager on a tab (0 routines, 1 import files).
    void ShowRtnManager(int tab);
    // The About box, maximised, which shows the string options command.
    void ShowAbout(QAction* stringOptions);
    // The child window registered under a key (MainMenuTable's), opened
    // beside the windows already open with the routine's
    // StartUpWindowContents; nothing for a window the program lacks.
    void OpenStartUpWindow(const char* key);
    // Every child window closed, each leaving the window registry; answers
    // false when one refused to close and stays open.
    bool CloseAll();

    QMdiArea* mdiArea = nullptr;
};
