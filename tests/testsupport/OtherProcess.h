#pragma once
// What another process sees of a database file.

#include <QString>

#include <memory>

class QProcess;

enum class OtherProcessOpen { Opened, Locked, Failed };

// Runs a separate process that tries to open the file, exclusively unless
// `shared` is set.
OtherProcessOpen openFromOtherProcess(const QString& path, bool shared = false);
// Runs a separate process that opens the file for shared use, runs the
// statement on it and closes it, as another program writing it would.
OtherProcessOpen writeFromOtherProcess(const QString& path, const QString& statement);

// Keeps a database file open in another process (the tests' holder
// program) for its lifetime, as a second copy of the program would.
class HeldByOtherProcess {
public:
    explicit HeldByOtherProcess(const QString& path);
    ~HeldByOtherProcess();
    HeldByOtherProcess(const HeldByOtherProcess&) = delete;
    HeldByOtherProcess& operator=(const HeldByOtherProcess&) = delete;

    // Whether the holder has the file open.
    bool ready() const { return m_ready; }

private:
    std::unique_ptr<QProcess> m_process;
    bool m_ready = false;
};
