/*
 * Throws if the folder can't be made, so a constructed TempFolder has a usable path.
 */
#include "testsupport/TempFolder.h"

#include <stdexcept>

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}
