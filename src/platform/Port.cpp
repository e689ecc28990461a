/*
 * Builds the failure for a missing port, naming its interface readably.
 */
#include "platform/Port.h"

#include "platform/AppError.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace PortSupport {

QString NameOf(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, so free must release the name.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

void FailMissing(const std::type_info& type)
{
    const QString description = QStringLiteral("No %1 is installed.").arg(NameOf(type));
    Q_ASSERT_X(false, "Port::current", qPrintable(description));
    // Reached where asserts are compiled out; returning would break the declared noreturn.
    throw AppError(5, description);
}

} // namespace PortSupport
