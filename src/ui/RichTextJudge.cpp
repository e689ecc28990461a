#include "ui/RichTextJudge.h"

#include "platform/HelperProgram.h"
#include "platform/RichTextJudgePlacePort.h"
#include "ui/RichTextLimits.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace RichTextJudge {

namespace {

using namespace Wire;
using Limits = RichTextLimits;

constexpr char kJudgeName[] = "VantrelRichTextJudge";
// The verdicts of this run, by the key of each judging.
QHash<QByteArray, Verdict>& Remembered()
{
    static QHash<QByteArray, Verdict> verdicts;
    return verdicts;
}

long g_handed = 0;

// The judge kept ready, owned by the application object (which ends it
// with the program) until a text takes it.
QPointer<QProcess>& Spare()
{
    static QPointer<QProcess> spare;
    return spare;
}

// What the judge reads before the text: the source and the use, then the
// font, a line each.
QByteArray Heading(MarkupCount::Source source, Use use, const QString& font)
{
    return QByteArray(source == MarkupCount::Source::Markdown ? kMarkdown : kHtml) + ' '
           + (use == Use::Printed ? kPrinted : kShown) + '\n' + font.toUtf8() + '\n';
}

// What tells one judging apart from every other: the text, its source, its
// use, and the font and widths it is laid out in. A hash that nobody can
// make two texts meet in, since a verdict found for one is taken for the
// other.
QByteArray KeyOf(const QString& text, const QByteArray& heading)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(heading);
    hash.addData(QStringLiteral("%1 %2 %3\n")
                     .arg(Limits::kNarrowestWidth)
                     .arg(Limits::kPrintedWidth)
                     .arg(Limits::kPrintedResolution)
                     .toUtf8());
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
    return hash.result();
}

// Run in the judge's process between its fork and its start, before it
// does any work: the kernel ends it past its processor time (SIGXCPU at the
// soft limit, SIGKILL a second later) and refuses it memory past its
// share; no core is written of a judge so ended. What a process lowers its
// hard limits to it cannot raise again.
void LimitThisProcess()
{
    const rlimit cpu{rlim_t(Limits::kJudgeSeconds), rlim_t(Limits::kJudgeSeconds + 1)};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // An address sanitiser reserves terabytes of shadow memory up front,
    // which no memory limit lets through; a sanitised build judges by the
    // processor time alone.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const rlimit memory{rlim_t(Limits::kJudgeBytes), rlim_t(Limits::kJudgeBytes)};
    ::setrlimit(RLIMIT_DATA, &memory);
#endif
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
}

// Whether the judge is there, an executable file the user alone (or root)
// can change.
bool MayRun(const QString& program)
{
    const QFileInfo file(program);
    return !program.isEmpty() && file.isAbsolute() && file.isExecutable()
           && HelperProgram::ChangeableByOthers(program).isEmpty();
}

// The judge ended, if it still runs.
void End(QProcess& judge)
{
    if (judge.state() == QProcess::NotRunning)
        return;
    judge.kill();
    judge.waitForFinished(1000);
}

// A judge started on the program, waiting for its text.
std::unique_ptr<QProcess> Start(const QString& program)
{
    auto judge = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No screen, and no theme that would load a toolkit of its own.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    environment.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
    judge->setProcessEnvironment(environment);
    judge->setStandardErrorFile(QProcess::nullDevice());
    judge->setChildProcessModifier(LimitThisProcess);
    judge->setProgram(program);
    judge->start();
    return judge;
}

// The judge kept ready when it is still waiting on this program, else a
// new one.
std::unique_ptr<QProcess> TakeJudge(const QString& program)
{
    std::unique_ptr<QProcess> spare(Spare().data());
    Spare().clear();
    if (spare) {
        spare->setParent(nullptr);
        if (spare->program() == program && spare->state() != QProcess::NotRunning)
            return spare;
        End(*spare);
    }
    return Start(program);
}

// A judge handed the text, its standard input written while it runs; or
// nothing when it did not start.
std::unique_ptr<QProcess> Hand(const QString& program, const QString& text, const QByteArray& heading,
                               const QDeadlineTimer& backstop)
{
    std::unique_ptr<QProcess> judge = TakeJudge(program);
    ++g_handed;
    if (!judge->waitForStarted(int(backstop.remainingTime()))) {
        End(*judge);
        return nullptr;
    }
    judge->write(heading);
    judge->write(text.toUtf8());
    judge->closeWriteChannel();
    return judge;
}

// How the judge handed a text ended: its verdict.
Verdict Await(QProcess* judge, const QDeadlineTimer& backstop)
{
    if (!judge)
        return Verdict::NotJudged;
    // What is left of the standard input is written while this waits.
    const bool ended = judge->waitForFinished(int(backstop.remainingTime())) || judge->state() == QProcess::NotRunning;
    if (!ended) {
        // Past the backstop: on a machine so loaded that the judge's
        // processor time came to less than its limit, the text is taken as
        // past the limit all the same.
        End(*judge);
        return Verdict::PastLimits;
    }
    if (judge->exitStatus() == QProcess::CrashExit) {
        const int signal = judge->exitCode();
        return signal == SIGXCPU || signal == SIGKILL ? Verdict::PastLimits : Verdict::NotJudged;
    }
    if (judge->exitCode() == kOutOfMemory)
        return Verdict::PastLimits;
    const QByteArray answer = judge->readAllStandardOutput();
    return judge->exitCode() == 0 && answer.startsWith(kFormatted) ? Verdict::Formatted : Verdict::NotJudged;
}

} // namespace

QString JudgeProgram()
{
    if (RichTextJudgePlacePort* place = RichTextJudgePlacePort::installed())
        return place->judgeProgram();
    return HelperProgram::Beside(QLatin1String(kJudgeName));
}

void Ready()
{
    // The application object owns the judge kept ready, and ends it with
    // the program; without one, each text starts its own.
    QCoreApplication* application = QCoreApplication::instance();
    const QString program = JudgeProgram();
    QPointer<QProcess>& spare = Spare();
    if (spare && spare->program() == program && spare->state() != QProcess::NotRunning)
        return;
    if (const std::unique_ptr<QProcess> gone(spare.data()); gone)
        End(*gone);
    spare.clear();
    if (!application || !MayRun(program))
        return;
    std::unique_ptr<QProcess> judge = Start(program);
    judge->setParent(application);
    // Ended before the application object takes it apart.
    QObject::connect(application, &QObject::destroyed, judge.get(), [ready = judge.get()] { End(*ready); });
    spare = judge.release();
}

Verdict Judge(const QString& text, MarkupCount::Source source, Use use)
{
    JudgeAll({text}, source, use);
    const QByteArray key = KeyOf(text, Heading(source, use, QGuiApplication::font().toString()));
    // A judge missing or open to others' changes is no verdict on the text,
    // and remembers none: it is looked for again at the next text.
    return Remembered().value(key, Verdict::NotJudged);
}

void JudgeAll(const QStringList& texts, MarkupCount::Source source, Use use)
{
    const QByteArray heading = Heading(source, use, QGuiApplication::font().toString());
    std::vector<std::pair<QByteArray, const QString*>> waiting;
    for (const QString& text : texts) {
        QByteArray key = KeyOf(text, heading);
        const bool known = Remembered().contains(key)
                           || std::any_of(waiting.begin(), waiting.end(), [&](const auto& w) { return w.first == key; });
        if (!known)
            waiting.emplace_back(std::move(key), &text);
    }
    const QString program = JudgeProgram();
    if (waiting.empty() || !MayRun(program))
        return;
    // Side by side, a judge a processor, each under its own limits.
    const size_t together = size_t(std::max(1, QThread::idealThreadCount() - 1));
    for (size_t first = 0; first < waiting.size(); first += together) {
        const QDeadlineTimer backstop(Limits::kJudgeWaitMs);
        std::vector<std::unique_ptr<QProcess>> judges;
        const size_t end = std::min(waiting.size(), first + together);
        for (size_t at = first; at < end; ++at)
            judges.push_back(Hand(program, *waiting[at].second, heading, backstop));
        // Each text whole in its judge's input before any is awaited: what
        // a pipe cannot hold is otherwise written only while that judge is
        // awaited.
        for (const std::unique_ptr<QProcess>& judge : judges) {
            while (judge && judge->bytesToWrite() > 0 && judge->waitForBytesWritten(int(backstop.remainingTime()))) {
            }
        }
        for (size_t at = first; at < end; ++at)
            Remembered().insert(waiting[at].first, Await(judges[at - first].get(), backstop));
    }
    // The next text finds a judge ready.
    Ready();
}

long Handed()
{
    return g_handed;
}

void ForgetVerdicts()
{
    Remembered().clear();
}

} // namespace RichTextJudge
