#pragma once
// What another process sees of a database file.

#include <QString>

enum class OtherProcessOpen { Opened, Locked, Failed };

// Runs a separate process that tries to open the file, exclusively unless
// `shared` is set.
OtherProcessOpen openFromOtherProcess(const QString& path, bool shared = false);
