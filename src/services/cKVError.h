#pragma once
// The program's one error reporter: beeps, shows one box naming the kind of
// failure, the procedure and the description, and answers how the procedure
// goes on (always 3: leave with the current result). A failure of the file
// itself (see FileFailure) is told in plain words instead, once a command.

#include "platform/AppError.h"
#include "platform/db/FileFailure.h"

#include <QString>
#include <exception>

class cKVError {
public:
    static cKVError& instance();

    // Reports the failure being handled (call it from a catch block).
    short ErrorFile(const QString& traceLabel);
    // Reports a failure given by number and description.
    short ErrorFile(const QString& traceLabel, int number, const QString& description);
    void RegisterErrorLog() {}

    // The parts of the box, for one failure.
    static QString Title(int number);
    // The title of the plain message of a failure of the file.
    static QString PlainTitle(db::FileFailure failure);
    static QString CategoryText(int number);
    static QString Text(int number, const QString& traceLabel, const QString& description);

    // Number and description of the failure being handled.
    static void Describe(const std::exception_ptr& failure, int& number, QString& description);
};

// Reports the failure being handled under a trace label and keeps the
// answer in ProgramState::current().LastErrorAction. Never throws.
void ReportTrappedFailure(const char* traceLabel) noexcept;

// Runs a procedure's steps under its trace label. A failure is reported
// through cKVError, its answer kept in ProgramState::current().LastErrorAction, and the
// procedure leaves: the caller returns whatever result it holds.
// Returns true when the steps ran to the end.
template <typename Steps>
bool Trap(const char* traceLabel, Steps&& steps) noexcept
{
    try {
        steps();
        return true;
    } catch (...) {
        ReportTrappedFailure(traceLabel);
        return false;
    }
}

// The steps of a procedure that tries a failing step once more instead of
// reporting it: at the first failure trapping is switched off and that step
// runs again; from then on every failure, a second one of that step
// included, goes to the caller. Nothing is shown.
//
//     RetryOnce step;
//     step([&] { d = db::Database::open(path); });
//     const int n = step([&] { return count(d); });
class RetryOnce {
public:
    template <typename Step>
    decltype(auto) operator()(Step&& step)
    {
        if (m_trapping) {
            try {
                return step();
            } catch (...) {
                m_trapping = false;
            }
        }
        return step();
    }

private:
    bool m_trapping = true;
};
