// The judge of rich text runs in a process the program holds to its
// limits: each way that process can end is a verdict the program takes at
// once, remembered only when it is the text's own; a judge takes text after
// text; a text coming in has half the limit of a stored one; and a judge
// that is missing or that others can change is never run.

#include "UiTestSupport.h"

#include "platform/RichTextJudgePlacePort.h"
#include "testsupport/TempFolder.h"
#include "ui/RichTextJudge.h"
#include "ui/RichTextLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Verdict = RichTextJudge::Verdict;
using Source = MarkupCount::Source;
using Use = RichTextJudge::Use;

// The judge at a path of the test's choosing, waited for by the clock no
// longer than `backstopMs` (the program's own backstop when 0), and no
// verdict remembered before or after.
class JudgeAt : public RichTextJudgePlacePort {
public:
    explicit JudgeAt(QString program, int backstopMs = 0)
        : m_program(std::move(program))
        , m_backstopMs(backstopMs)
    {
        RichTextJudge::ForgetVerdicts();
    }
    ~JudgeAt() override { RichTextJudge::ForgetVerdicts(); }
    QString judgeProgram() override { return m_program; }
    int backstopMs() override { return m_backstopMs; }

private:
    QString m_program;
    int m_backstopMs;
    Override m_installed{*this};
};

const QString kStandIn = QStringLiteral(VANTREL_JUDGE_STANDIN);

// The processor time of the ended children of this process, in ms.
qint64 ChildrenMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& time) { return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Whether a text judged twice is handed to a judge the second time.
bool HandedAgain(const QString& text, Use use, Verdict& first, Verdict& second)
{
    first = RichTextJudge::Judge(text, Source::Html, use);
    const long handed = RichTextJudge::Handed();
    second = RichTextJudge::Judge(text, Source::Html, use);
    return RichTextJudge::Handed() > handed;
}

// Each way the judge's process ends, the verdict it gives, and whether that
// is the text's own, remembered (asked once) or not (asked again at the
// next judging): only the judge's answer and its processor or memory limit
// are the text's own.
TEST(RichTextJudge, EachEndOfTheJudgeIsAVerdictRememberedOnlyWhenItIsTheTexts)
{
    const struct {
        const char* what;
        const char* text;
        Verdict verdict;
        bool remembered;
        // How long the program waits by the clock: long past the limits
        // for a loaded machine, but for the backstop's own case.
        int backstopMs = 60000;
    } cases[] = {
        {"an answer", "answer", Verdict::Formatted, true},
        {"past the count's bounds", "past", Verdict::PastLimits, true},
        {"no answer", "nothing", Verdict::NotJudged, false},
        {"a crash", "crash", Verdict::NotJudged, false},
        {"a kill from outside", "killed", Verdict::NotJudged, false},
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        {"memory past its share, fast and with little processor time", "hog", Verdict::PastLimits, true},
#endif
        {"processor time without end", "spin", Verdict::PastLimits, true},
        {"the clock's backstop", "sleep", Verdict::NotJudged, false, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JudgeAt judge(kStandIn, c.backstopMs);
        Verdict first{};
        Verdict second{};
        EXPECT_EQ(HandedAgain(QString::fromLatin1(c.text), Use::Shown, first, second), !c.remembered);
        EXPECT_EQ(first, c.verdict);
        EXPECT_EQ(second, c.verdict);
    }
}

// The program ends a judge at the limit by the judge's own processor
// clock, not long after it: a text coming in at half the limit, a stored
// text at the whole; work between the two goes in only as a stored text.
TEST(RichTextJudge, TheProgramHoldsTheJudgeToItsProcessorLimitByUse)
{
    JudgeAt judge(kStandIn, 60000);
    const int between = (RichTextLimits::kAdmittedMs + RichTextLimits::kJudgeMs) / 2;
    const QString work = QStringLiteral("busy%1").arg(between);
    EXPECT_EQ(RichTextJudge::Judge(work, Source::Html, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Judge(work, Source::Html, Use::Printed), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Judge(work, Source::Html, Use::Coming), Verdict::PastLimits);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("busy50"), Source::Html, Use::Coming), Verdict::Formatted);
    // Without end: ended at the limit, the processor time of the ended
    // judges little more than the limits.
    for (const Use use : {Use::Shown, Use::Coming}) {
        const qint64 before = ChildrenMs();
        EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("spin"), Source::Html, use), Verdict::PastLimits);
        const qint64 limit = use == Use::Coming ? RichTextLimits::kAdmittedMs : RichTextLimits::kJudgeMs;
        EXPECT_GE(ChildrenMs() - before, limit);
        EXPECT_LT(ChildrenMs() - before, limit + 1000);
    }
}

// A judge takes text after text: one started ahead serves them all, and a
// judge ended at a limit is replaced by one new judge.
TEST(RichTextJudge, AJudgeTakesTextAfterText)
{
    JudgeAt judge(kStandIn);
    RichTextJudge::Ready();
    const long started = RichTextJudge::Started();
    for (int text = 0; text < 5; ++text)
        EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("answer %1").arg(text), Source::Html, Use::Shown),
                  Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Started(), started);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("crash"), Source::Html, Use::Shown), Verdict::NotJudged);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("answer again"), Source::Html, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Started(), started + 1);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A judge that runs out of memory after other texts holds what they
    // left: the text goes to a new judge, whose verdict is the text's own.
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("worn"), Source::Html, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Started(), started + 2);
#endif
    // Side by side, each text its own verdict.
    RichTextJudge::JudgeAll({QStringLiteral("answer a"), QStringLiteral("crash b"), QStringLiteral("past c"),
                             QStringLiteral("answer d")},
                            Source::Html, Use::Printed);
    const long handed = RichTextJudge::Handed();
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("answer a"), Source::Html, Use::Printed), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("past c"), Source::Html, Use::Printed), Verdict::PastLimits);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("answer d"), Source::Html, Use::Printed), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), handed);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("crash b"), Source::Html, Use::Printed), Verdict::NotJudged);
    EXPECT_EQ(RichTextJudge::Handed(), handed + 1);

    // Light texts take the one judge one after another; long ones take
    // more judges beside it, where there are processors for them.
    RichTextJudge::Ready();
    const long light = RichTextJudge::Started();
    QStringList texts;
    for (int text = 0; text < 20; ++text)
        texts << QStringLiteral("answer light %1").arg(text);
    RichTextJudge::JudgeAll(texts, Source::Html, Use::Shown);
    EXPECT_EQ(RichTextJudge::Started(), light);
    const QStringList heavy{QStringLiteral("busy600 a"), QStringLiteral("busy600 b"), QStringLiteral("busy600 c")};
    RichTextJudge::JudgeAll(heavy, Source::Html, Use::Shown);
    for (const QString& text : heavy)
        EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Shown), Verdict::Formatted);
    if (QThread::idealThreadCount() > 2)
        EXPECT_GT(RichTextJudge::Started(), light);
}

// A verdict is asked once for a text, its source, its use and its font;
// another text, source, use or font is judged anew.
TEST(RichTextJudge, AVerdictIsRememberedForItsTextSourceUseAndFont)
{
    JudgeAt judge(kStandIn);
    const long started = RichTextJudge::Handed();
    const QString text = QStringLiteral("answer");
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Shown, QSize(900, 700)), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), started + 1);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Markdown, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), started + 2);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Printed), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), started + 3);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Coming), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), started + 4);
    const QFont before = QGuiApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * 2);
    QGuiApplication::setFont(larger);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Shown), Verdict::Formatted);
    QGuiApplication::setFont(before);
    EXPECT_EQ(RichTextJudge::Handed(), started + 5);
}

// A judge that is not there, or that someone else can change (its file or
// its folder), is not run: the text is not judged, and looked at again.
TEST(RichTextJudge, AJudgeMissingOrOpenToOthersIsNeverRun)
{
    TempFolder tmp;
    const QString open = tmp.file(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    const QString inOpen = open + QStringLiteral("/VantrelRichTextJudge");
    ASSERT_TRUE(QFile::copy(kStandIn, inOpen));
    const QString writable = tmp.file(QStringLiteral("VantrelRichTextJudge"));
    ASSERT_TRUE(QFile::copy(kStandIn, writable));
    ASSERT_EQ(::chmod(QFile::encodeName(writable).constData(), 0775), 0);
    const struct {
        const char* what;
        QString program;
    } cases[] = {
        {"missing", tmp.file(QStringLiteral("none"))},
        {"a bare name", QStringLiteral("VantrelRichTextJudge")},
        {"in a folder others can write to", inOpen},
        {"a file others can write to", writable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JudgeAt judge(c.program);
        const long started = RichTextJudge::Handed();
        EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("answer"), Source::Html, Use::Shown), Verdict::NotJudged);
        EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("answer"), Source::Html, Use::Shown), Verdict::NotJudged);
        EXPECT_EQ(RichTextJudge::Handed(), started);
    }
}

// The judge the build made lays out and paints a light text and answers,
// for each use; a text that keeps Qt busy past the limit is ended there,
// and the judge goes on with the next text.
TEST(RichTextJudge, TheProgramsJudgeFormatsALightTextAndEndsAHeavyOne)
{
    RichTextJudge::ForgetVerdicts();
    const QString light = QStringLiteral("<p>Hello <b>there</b></p><table><tr><td>a</td></tr></table>");
    for (const Use use : {Use::Shown, Use::Printed, Use::Coming}) {
        EXPECT_EQ(RichTextJudge::Judge(light, Source::Html, use, QSize(640, 480)), Verdict::Formatted);
        EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("# Hello\n\n- there\n"), Source::Markdown, use),
                  Verdict::Formatted);
    }
    // A style rule over elements nested a thousand deep, which Qt matches
    // at every level against every level around it.
    const QString heavy = QStringLiteral("<style>q0 b{color:red}</style>") + QStringLiteral("<b>").repeated(1000)
                          + QStringLiteral("deep") + QStringLiteral("</b>").repeated(1000);
    EXPECT_EQ(RichTextJudge::Judge(heavy, Source::Html, Use::Shown), Verdict::PastLimits);
    EXPECT_EQ(RichTextJudge::Judge(light + QStringLiteral(" "), Source::Html, Use::Shown), Verdict::Formatted);
    RichTextJudge::ForgetVerdicts();
}

} // namespace
