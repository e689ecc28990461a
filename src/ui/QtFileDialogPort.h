#pragma once
// The open-file dialog of the program: Qt's file dialog over the active
// window, taking an existing file.

#include "platform/FileDialogPort.h"

class QtFileDialogPort : public FileDialogPort {
public:
    ChosenFile chooseFile(const QString& title, const QString& filter, const QString& startFolder) override;
};

// Makes it the program's file dialog.
void InstallFileDialog();
