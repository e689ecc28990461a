#pragma once
// The folder browser of the program: Qt's folder dialog over the active
// window.

#include "platform/FolderPickerPort.h"

class QtFolderPickerPort : public FolderPickerPort {
public:
    QString chooseFolder(const QString& prompt, const QString& startFolder) override;
};
