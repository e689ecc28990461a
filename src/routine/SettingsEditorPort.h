#pragma once
// The settings editor as cGlobalSettings::EditSettings runs it: shown on
// the settings, returning when it is closed. The program installs the
// settings dialog (frmGlobalSettings::InstallAsEditor).

#include "platform/Port.h"

class cGlobalSettings;

class SettingsEditorPort : public Port<SettingsEditorPort> {
public:
    virtual ~SettingsEditorPort() = default;
    virtual void Edit(cGlobalSettings& settings) = 0;
};
