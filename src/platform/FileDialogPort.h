#pragma once
// The open-file dialog, as the core code asks for it: the program fills
// this port with Qt's file dialog at start-up; tests script the files
// chosen.

#include "platform/Port.h"

#include <QString>

// The file the user chose, as its folder (without a final "/") and its
// name; an empty name when the user cancelled.
struct ChosenFile {
    QString folder;
    QString name;
};

class FileDialogPort : public Port<FileDialogPort> {
public:
    virtual ~FileDialogPort() = default;
    // Asks for one existing file. The filter is in Qt's form ("Sounds
    // (*.wav *.mp3)", several joined by ";;"); the dialog opens in
    // startFolder when it exists.
    virtual ChosenFile chooseFile(const QString& title, const QString& filter, const QString& startFolder) = 0;
};
