#include "ui/LoadableModule.h"

#include <QDebug>
#include <dlfcn.h>

LoadableModule::LoadableModule(const char* file, const char* entry, const char* failure)
{
    // RTLD_LOCAL: the module's Qt library stays its own business; only the
    // one entry is looked up, by name.
    if (void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL))
        m_entry = dlsym(handle, entry);
    if (m_entry)
        return;
    // dlerror() forgets its message once read: it is kept for the log and
    // for whoever tells the user why.
    const char* reason = dlerror();
    m_error = QString::fromLocal8Bit(reason ? reason : file);
    if (failure)
        qWarning("%s: %s", failure, qPrintable(m_error));
}
