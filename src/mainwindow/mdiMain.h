#pragma once
// The program's main window, holding the child windows.

#include <QMainWindow>

class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiMain(QWidget* parent = nullptr);
};
