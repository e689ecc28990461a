#include "services/cKVError.h"

#include "platform/FeedbackPort.h"
#include "platform/db/FileFailure.h"
#include "services/ToldOnce.h"
#include "services/FailureSink.h"
#include "services/FailureWords.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/modFuncs.h"

#include <new>
#include <utility>

cKVError& cKVError::instance()
{
    return ProgramState::current().Objects.get<cKVError>();
}

QString cKVError::Title(int number)
{
    return QStringLiteral("Vantrel(tm) Error Trapping  (%1)").arg(number);
}

QString cKVError::PlainTitle(db::FileFailure failure)
{
    // Fixed, as the box's own title is: the reporter looks up no words (the
    // strings may lie on the failing disk as well).
    switch (failure) {
    case db::FileFailure::DiskFailed: return QStringLiteral("Disk Cannot Be Read");
    case db::FileFailure::DiskFull: return QStringLiteral("Disk Full");
    case db::FileFailure::ReadOnly: return QStringLiteral("File Is Read-Only");
    case db::FileFailure::Unreachable: return QStringLiteral("Folder Cannot Be Reached");
    case db::FileFailure::Missing: return QStringLiteral("File Not Found");
    case db::FileFailure::CannotOpen: return QStringLiteral("File Cannot Be Opened");
    case db::FileFailure::Access: return QStringLiteral("File Cannot Be Used");
    case db::FileFailure::MayBeStored: return QStringLiteral("Perhaps Not Saved");
    case db::FileFailure::Damaged: return QStringLiteral("File Damaged");
    case db::FileFailure::None: break;
    }
    return QString();
}

QString cKVError::CategoryText(int n)
{
    auto in = [n](int lo, int hi) { return n >= lo && n <= hi; };
    if (in(3, 521))
        return QStringLiteral("'Trapable Errors' from <");
    if (in(30000, 30019))
        return QStringLiteral("'Grid Control Error' from <");
    if (in(31001, 31039))
        return QStringLiteral("'OLE Error' from <");
    if (in(20476, 28671) || in(32751, 32765))
        return QStringLiteral("'Common Dialog Error' from <");
    if (in(600, 648))
        return QStringLiteral("'ODBC Error' from <");
    if (in(3001, 3299))
        return QStringLiteral("'Data Access Error' from <");
    return QStringLiteral("'Unknown Error' from <");
}

QString cKVError::Text(int number, const QString& traceLabel, const QString& description)
{
    return CategoryText(number) + traceLabel + QStringLiteral(">\n\n") + description.trimmed();
}

void cKVError::Describe(const std::exception_ptr& failure, int& number, QString& description)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppError& e) {
        number = e.number();
        description = InProgramWords(number, e.description());
    } catch (const std::bad_alloc&) {
        number = 7;
        description = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        number = 5;
        description = QString::fromUtf8(e.what());
    } catch (...) {
        number = 0;
        description = QStringLiteral("Unknown failure");
    }
}

short cKVError::ErrorFile(const QString& traceLabel)
{
    int number = 0;
    QString description;
    if (auto failure = std::current_exception())
        Describe(failure, number, description);
    return ErrorFile(traceLabel, number, description);
}

namespace {
// Set only for the life of one user action, on the one thread that runs it.
FailureSink* g_sink = nullptr;
} // namespace

FailureSink* DivertFailures(FailureSink* sink)
{
    return std::exchange(g_sink, sink);
}

short cKVError::ErrorFile(const QString& traceLabel, int number, const QString& description)
{
    if (g_sink) {
        g_sink->Take(traceLabel, number, description);
        return 3;
    }
    // A failure of the file itself (its disk gone or full, the file
    // read-only, a folder on its path that cannot be reached...) is no
    // fault of the procedure that met it: it is told in its own plain
    // words, which name the file, once for the command, whichever of its
    // steps meets it first; another file or another kind of failure is
    // told as well. The box, its number and the procedure's name are for
    // faults of the program.
    if (const db::FileFailure failure = db::FileFailureOf(number); failure != db::FileFailure::None) {
        if (FirstTellingThisTurn(FileNamedIn(description), failure))
            modFuncs::ShowErrorMessage(description.trimmed(), PlainTitle(failure));
        return 3;
    }
    const QString title = Title(number);
    FeedbackPort::current().beep();
    modFuncs::ShowErrorMessage(Text(number, traceLabel, description), title);
    return 3;
}

void ReportTrappedFailure(const char* traceLabel) noexcept
{
    try {
        ProgramState::current().LastErrorAction = cKVError::instance().ErrorFile(QString::fromUtf8(traceLabel));
    } catch (...) {
        // A failing box must not take the program down.
    }
}
