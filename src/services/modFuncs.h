#pragma once
// Shared functions of the program: message boxes, files and paths, dates,
// combo loaders.

#include <QString>

namespace modFuncs {

// A modal box with the critical icon and an OK button.
void ShowErrorMessage(const QString& prompt, const QString& title);
// A modal box with the information icon and an OK button.
void ShowInfoMessage(const QString& prompt, const QString& title);

} // namespace modFuncs
