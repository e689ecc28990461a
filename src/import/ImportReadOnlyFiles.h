#pragma once
// The answer to "may this file be changed?" for the item commands, the
// clipboard and the command states: a file is read-only while the database
// layer holds its read-only mark, which the import file service sets as
// soon as it reads a file's IsReadOnly.

#include "services/ReadOnlyFilePort.h"

class ImportReadOnlyFiles : public ReadOnlyFilePort {
public:
    bool IsReadOnly(const QString& path) const override;
};
