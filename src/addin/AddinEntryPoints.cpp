// The library's entry points: the host finds them by name, checks the
// interface version and creates and destroys the add-in object through them.

#include "addin/DesktopAddinInterfaces.h"
#include "addin/clsVantrelAddin.h"

#define VANTREL_ADDIN_EXPORT __attribute__((visibility("default")))

extern "C" {

VANTREL_ADDIN_EXPORT int VantrelAddinInterfaceVersion()
{
    return desktop::kInterfaceVersion;
}

VANTREL_ADDIN_EXPORT desktop::IDesktopAddin* VantrelAddinCreate(int interfaceVersion)
{
    if (interfaceVersion != desktop::kInterfaceVersion)
        return nullptr;
    return new clsVantrelAddin;
}

VANTREL_ADDIN_EXPORT void VantrelAddinDestroy(desktop::IDesktopAddin* addin)
{
    std::unique_ptr<desktop::IDesktopAddin> owned(addin);
}
}
