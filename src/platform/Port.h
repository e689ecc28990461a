#pragma once
// The one way a screen, the system or a later engine is reached from core
// code: an abstract interface that derives from Port<Interface>. The program
// installs every port it needs at start-up (and refuses to start when one is
// missing, see MissingPorts); tests install scripted ones for a scope. The
// do-nothing stand-ins live in the test support, never here.
//
//   class MessagePort : public Port<MessagePort> { ... };
//   MessagePort::current().show(...);            // the installed one
//   MessagePort::Override scripted(myMessages);  // for a scope
//
// Asking for a port that nobody installed is a mistake of the program's
// start-up or of a test: it asserts in a debug build and throws an AppError
// otherwise, which the caller's trap reports.

#include <QString>
#include <QStringList>
#include <typeinfo>
#include <utility>

namespace PortSupport {
// The interface's name as written in the source ("MessagePort").
QString NameOf(const std::type_info& type);
// Fails for a port asked for while none is installed.
[[noreturn]] void FailMissing(const std::type_info& type);
} // namespace PortSupport

template <typename Interface>
class Port {
public:
    // The installed port. Never answers a stand-in.
    static Interface& current()
    {
        if (!s_installed)
            PortSupport::FailMissing(typeid(Interface));
        return *s_installed;
    }
    // The installed port, or nullptr; for the few callers whose port is
    // optional while its window is not part of the program yet.
    static Interface* installed() { return s_installed; }
    // Installs a port (nullptr removes it) and answers the one it replaces.
    static Interface* install(Interface* port) { return std::exchange(s_installed, port); }

    // Installs a port for its lifetime, then puts back what was there.
    class Override {
    public:
        explicit Override(Interface& port)
            : m_previous(install(&port))
        {
        }
        ~Override() { install(m_previous); }
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Interface* m_previous;
    };

protected:
    Port() = default;
    ~Port() = default;

private:
    inline static Interface* s_installed = nullptr;
};

// The names of the ports among Ports that are not installed; the program's
// start-up refuses to go on unless this is empty.
template <typename... Ports>
QStringList MissingPorts()
{
    QStringList missing;
    ((Ports::installed() ? void() : missing.append(PortSupport::NameOf(typeid(Ports)))), ...);
    return missing;
}
