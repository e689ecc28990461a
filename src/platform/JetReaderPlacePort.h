#pragma once
// Where a process that does not stand beside a Jet reader finds one: a test
// or a benchmark run from the build tree, whose support installs the reader
// the build made. The program installs none, so it runs only the reader
// beside itself.

#include "platform/Port.h"

#include <QString>

class JetReaderPlacePort : public Port<JetReaderPlacePort> {
public:
    virtual ~JetReaderPlacePort() = default;
    // The reader's absolute path.
    virtual QString readerProgram() = 0;
};
