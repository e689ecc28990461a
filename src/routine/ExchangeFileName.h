#pragma once
// The name of the handheld exchange file that belongs to a routine: the
// routine's own name with the extension `vtp`, beside it.

#include <QString>

QString ExchangeFileName(const QString& routineFile);
