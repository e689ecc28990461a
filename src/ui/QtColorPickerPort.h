#pragma once
// The colour picker as Qt's colour dialog.

#include "platform/ColorPickerPort.h"

class QtColorPickerPort : public ColorPickerPort {
public:
    bool Show() override;
};
