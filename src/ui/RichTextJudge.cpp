#include "ui/RichTextJudge.h"

#include "platform/HelperProgram.h"
#include "platform/RichTextJudgePlacePort.h"
#include "ui/RichTextLimits.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace RichTextJudge {

namespace {

using namespace Wire;
using Limits = RichTextLimits;

constexpr char kJudgeName[] = "VantrelRichTextJudge";
// The judges kept ready at most once their texts are judged.
constexpr int kMostKept = 1;
// How long the program waits on one judge's answer before it reads the
// judges' clocks again.
constexpr int kLookMs = 5;
// How long every judge at work has been on its text before another judge
// starts beside them for the texts that wait.
constexpr int kSideBySideMs = 250;

// The verdicts of this run, by the key of each judging: only the texts' own.
QHash<QByteArray, Verdict>& Remembered()
{
    static QHash<QByteArray, Verdict> verdicts;
    return verdicts;
}

long g_handed = 0;
long g_started = 0;
qint64 g_judgedMs = 0;

// The judges ready for a text, owned by the application object (which ends
// them with the program) until a text takes one. A judge that has said it
// is ready carries kSaidReady.
constexpr char kSaidReady[] = "vantrelSaidReady";
// How many texts a judge has been handed.
constexpr char kJudged[] = "vantrelJudged";
QList<QPointer<QProcess>>& Kept()
{
    static QList<QPointer<QProcess>> kept;
    return kept;
}

// The words the judge reads before each text: its source and use, and the
// view; the text's length follows them.
QByteArray Heading(MarkupCount::Source source, Use use, QSize view)
{
    const char* what = use == Use::Printed ? kPrinted : use == Use::Coming ? kComing : kShown;
    return QByteArray(source == MarkupCount::Source::Markdown ? kMarkdown : kHtml) + ' ' + what + ' '
           + QByteArray::number(view.width()) + ' ' + QByteArray::number(view.height()) + ' ';
}

// What tells one judging apart from every other: the text, its source, its
// use and the font it is laid out in. A hash that nobody can make two texts
// meet in, since a verdict found for one is taken for the other. The view
// is left out: a text has one answer however wide the window is.
QByteArray KeyOf(const QString& text, MarkupCount::Source source, Use use, const QString& font)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(Heading(source, use, {}) + font.toUtf8() + '\n');
    hash.addData(QStringLiteral("%1 %2 %3 %4\n")
                     .arg(Limits::kNarrowestWidth)
                     .arg(Limits::kPrintedWidth)
                     .arg(Limits::kPrintedHeight)
                     .arg(Limits::kPrintedResolution)
                     .toUtf8());
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
    return hash.result();
}

// How long the program waits for a judge by the clock.
int BackstopMs()
{
    RichTextJudgePlacePort* place = RichTextJudgePlacePort::installed();
    const int ms = place ? place->backstopMs() : 0;
    return ms > 0 ? ms : Limits::kJudgeWaitMs;
}

// The view a text is judged at: the window's, never narrower than the
// narrowest a window lays text out at, never larger than the widest.
QSize ViewOf(QSize view)
{
    const int narrowest = int(Limits::kNarrowestWidth);
    return QSize(std::clamp(view.width(), narrowest, Limits::kWidestView),
                 std::clamp(view.height(), narrowest, Limits::kWidestView));
}

// Run in the judge's process between its fork and its start, before it
// does any work: the kernel refuses it memory past its share, writes no
// core of it, and ends it when the program ends. What a process lowers
// its hard limits to it cannot raise again.
void LimitThisProcess()
{
    // An address sanitiser reserves terabytes of shadow memory up front,
    // which no memory limit lets through; a sanitised build judges by the
    // processor time alone.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const rlimit memory{rlim_t(Limits::kJudgeBytes), rlim_t(Limits::kJudgeBytes)};
    ::setrlimit(RLIMIT_DATA, &memory);
#endif
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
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

bool Running(const QProcess& judge)
{
    return judge.state() != QProcess::NotRunning;
}

// A judge started on the program; it says when it is ready.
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
    ++g_started;
    return judge;
}

// A judge kept ready on this program, else a new one.
std::unique_ptr<QProcess> TakeJudge(const QString& program)
{
    while (!Kept().isEmpty()) {
        std::unique_ptr<QProcess> kept(Kept().takeLast().data());
        if (!kept)
            continue;
        kept->setParent(nullptr);
        if (kept->program() == program && Running(*kept))
            return kept;
        End(*kept);
    }
    return Start(program);
}

// A judge whose text is judged kept for the next, while fewer are kept.
void Keep(std::unique_ptr<QProcess> judge)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!judge || !Running(*judge) || !application || Kept().size() >= kMostKept) {
        if (judge)
            End(*judge);
        return;
    }
    // Ended before the application object takes it apart.
    judge->setParent(application);
    QObject::connect(application, &QObject::destroyed, judge.get(), [kept = judge.get()] { End(*kept); });
    Kept().append(judge.release());
}

// The processor time the process has taken, in ns, as its own clock says;
// nothing when it cannot be read (the process has ended).
std::optional<qint64> ProcessorNs(const QProcess& judge)
{
    clockid_t clock{};
    timespec time{};
    const qint64 pid = judge.processId();
    if (pid <= 0 || ::clock_getcpuclockid(pid_t(pid), &clock) != 0 || ::clock_gettime(clock, &time) != 0)
        return std::nullopt;
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// One text on its way through a judge.
struct Judging {
    QByteArray key;
    const QString* text = nullptr;
    std::unique_ptr<QProcess> judge;
    QDeadlineTimer backstop;
    QElapsedTimer clock;   // since the judge took the text
    bool handed = false;   // the text written to the judge
    qint64 sinceNs = 0;    // the judge's clock when it took the text
    int limitMs = Limits::kJudgeMs;
    QByteArray answer;
    std::optional<Verdict> verdict;
    bool again = false;    // to be judged again by a new judge
};

// The judging ended with its verdict, remembered when it is the text's
// own; the judge stays with it when it answered, ready for another text,
// and is ended otherwise.
void Conclude(Judging& judging, Verdict verdict, qint64 tookNs, bool answered = false)
{
    judging.verdict = verdict;
    g_judgedMs += tookNs / 1000000;
    if (verdict != Verdict::NotJudged)
        Remembered().insert(judging.key, verdict);
    if (!answered) {
        End(*judging.judge);
        judging.judge.reset();
    }
}

// One look at a judging: the text handed once the judge is ready, the
// answer read, the judge's clock held to the limit. Whether it is over.
bool Look(Judging& judging, const QByteArray& heading, const QByteArray& font)
{
    QProcess& judge = *judging.judge;
    judging.answer += judge.readAllStandardOutput();
    const std::optional<qint64> now = ProcessorNs(judge);
    if (!judging.handed) {
        if (!judge.property(kSaidReady).toBool()) {
            const qsizetype line = judging.answer.indexOf('\n');
            if (line < 0) {
                if (!Running(judge))
                    Conclude(judging, Verdict::NotJudged, 0);
                return judging.verdict.has_value();
            }
            if (judging.answer.left(line) != kReady) {
                Conclude(judging, Verdict::NotJudged, 0);
                return true;
            }
            judging.answer.remove(0, line + 1);
            judge.setProperty(kSaidReady, true);
        }
        if (!now) {
            Conclude(judging, Verdict::NotJudged, 0);
            return true;
        }
        const QByteArray text = judging.text->toUtf8();
        ++g_handed;
        judge.setProperty(kJudged, judge.property(kJudged).toInt() + 1);
        judging.handed = true;
        judging.sinceNs = *now;
        judge.write(heading + QByteArray::number(text.size()) + '\n' + font + '\n');
        judge.write(text);
        return false;
    }
    // What the judge says of a text coming in before its answer (it has the
    // form to be stored) is no answer: that work and the showing of it are
    // held to the limit together.
    qint64 tookNs = now ? *now - judging.sinceNs : 0;
    if (const qsizetype line = judging.answer.indexOf('\n'); line >= 0 && judging.answer.startsWith(kStored))
        judging.answer.remove(0, line + 1);
    const qint64 limitNs = qint64(judging.limitMs) * 1000000;
    if (const qsizetype line = judging.answer.indexOf('\n'); line >= 0) {
        // Finished; but work past the limit is past it however it ended,
        // by the program's reading of the judge's clock or by its own.
        const QByteArray said = judging.answer.left(line);
        const QList<QByteArray> words = said.split(' ');
        if (words.size() > 1)
            tookNs = std::max(tookNs, words[1].toLongLong() * 1000000);
        const Verdict verdict = tookNs > limitNs              ? Verdict::PastLimits
                                : said.startsWith(kFormatted) ? Verdict::Formatted
                                : said.startsWith(kPast)      ? Verdict::PastLimits
                                                              : Verdict::NotJudged;
        Conclude(judging, verdict, tookNs, true);
        return true;
    }
    if (!Running(judge)) {
        // Ended by its memory running out, or by a fault or someone else.
        // What a judge holds of the texts before is not the text's: a judge
        // that had judged others runs out of memory on it as no verdict,
        // and the text goes to a new judge.
        const bool outOfMemory = judge.exitStatus() == QProcess::NormalExit && judge.exitCode() == kOutOfMemory;
        judging.again = outOfMemory && judge.property(kJudged).toInt() > 1;
        Conclude(judging, outOfMemory && !judging.again ? Verdict::PastLimits : Verdict::NotJudged, tookNs);
        return true;
    }
    if (tookNs > limitNs) {
        Conclude(judging, Verdict::PastLimits, tookNs);
        return true;
    }
    return false;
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
    const QString program = JudgeProgram();
    for (const QPointer<QProcess>& kept : std::as_const(Kept())) {
        if (kept && kept->program() == program && Running(*kept))
            return;
    }
    // Those of another program, or ended, go.
    while (!Kept().isEmpty()) {
        if (const std::unique_ptr<QProcess> gone(Kept().takeLast().data()); gone)
            End(*gone);
    }
    if (MayRun(program))
        Keep(Start(program));
}

Verdict Judge(const QString& text, MarkupCount::Source source, Use use, QSize view)
{
    JudgeAll({text}, source, use, view);
    // A judge missing or open to others' changes, or one that gave no
    // verdict, remembers none: the text is judged again next time.
    return Remembered().value(KeyOf(text, source, use, QGuiApplication::font().toString()), Verdict::NotJudged);
}

void JudgeAll(const QStringList& texts, MarkupCount::Source source, Use use, QSize view)
{
    const QString font = QGuiApplication::font().toString();
    std::vector<Judging> waiting;
    for (const QString& text : texts) {
        QByteArray key = KeyOf(text, source, use, font);
        const bool known = Remembered().contains(key)
                           || std::any_of(waiting.begin(), waiting.end(), [&](const Judging& w) { return w.key == key; });
        if (!known) {
            Judging judging;
            judging.key = std::move(key);
            judging.text = &text;
            // A text coming in goes in formatted only well within the
            // limit, so that it is shown formatted at every later showing;
            // and waits no longer for its verdict.
            judging.limitMs = use == Use::Coming ? Limits::kAdmittedMs : Limits::kJudgeMs;
            waiting.push_back(std::move(judging));
        }
    }
    const QString program = JudgeProgram();
    if (waiting.empty() || !MayRun(program))
        return;
    const QByteArray heading = Heading(source, use, ViewOf(view));
    const QByteArray fontLine = font.toUtf8();
    // A judge takes text after text; where a text keeps its judge busy
    // while others wait, another judge takes the next, side by side up to
    // a judge a processor, each held to its own limits.
    const size_t together = size_t(std::max(1, QThread::idealThreadCount() - 1));
    size_t next = 0;
    std::vector<Judging*> busy;
    std::vector<Judging*> again;
    const auto take = [&](std::unique_ptr<QProcess> judge) {
        Judging& judging = waiting[next++];
        judging.judge = std::move(judge);
        judging.backstop = QDeadlineTimer(BackstopMs());
        judging.clock.start();
        busy.push_back(&judging);
    };
    take(TakeJudge(program));
    while (!busy.empty()) {
        std::vector<std::unique_ptr<QProcess>> free;
        for (auto at = busy.begin(); at != busy.end();) {
            Judging& judging = **at;
            if (!Look(judging, heading, fontLine) && judging.backstop.hasExpired()) {
                // No verdict of the text's own: it is judged again next time.
                Conclude(judging, Verdict::NotJudged, 0);
            }
            if (!judging.verdict) {
                ++at;
                continue;
            }
            if (judging.judge)
                free.push_back(std::move(judging.judge));
            at = busy.erase(at);
            if (std::exchange(judging.again, false)) {
                Judging retried;
                retried.key = std::move(judging.key);
                retried.text = judging.text;
                retried.limitMs = judging.limitMs;
                judging = std::move(retried);
                again.push_back(&judging);
            }
        }
        for (Judging* judging : std::exchange(again, {})) {
            judging->judge = Start(program);
            judging->backstop = QDeadlineTimer(BackstopMs());
            judging->clock.start();
            busy.push_back(judging);
        }
        for (std::unique_ptr<QProcess>& judge : free) {
            if (next < waiting.size())
                take(std::move(judge));
            else
                Keep(std::move(judge));
        }
        const bool longWork = std::all_of(busy.begin(), busy.end(), [](const Judging* judging) {
            return judging->clock.elapsed() > kSideBySideMs;
        });
        if (next < waiting.size() && (busy.empty() || (longWork && busy.size() < together)))
            take(Start(program));
        // Each waited on in turn, which writes what is left of its text
        // too.
        for (Judging* judging : busy)
            judging->judge->waitForReadyRead(kLookMs);
    }
    // The next text finds a judge ready.
    Ready();
}

long Handed()
{
    return g_handed;
}

long Started()
{
    return g_started;
}

qint64 JudgedMs()
{
    return g_judgedMs;
}

void ForgetVerdicts()
{
    Remembered().clear();
}

} // namespace RichTextJudge
