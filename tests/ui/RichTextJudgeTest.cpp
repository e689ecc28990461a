// The judge of rich text runs in a process the program ends: each way that
// process can end is a verdict the program takes at once (within the
// judge's limits and the backstop), and a judge that is missing or that
// others can change is never run. A verdict is remembered for the text,
// its source and its font, so the same text asks no judge twice.

#include "UiTestSupport.h"

#include "platform/RichTextJudgePlacePort.h"
#include "testsupport/TempFolder.h"
#include "ui/RichTextJudge.h"
#include "ui/RichTextLimits.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Verdict = RichTextJudge::Verdict;
using Source = MarkupCount::Source;
using Use = RichTextJudge::Use;

// The judge at a path of the test's choosing, and no verdict remembered
// before or after.
class JudgeAt : public RichTextJudgePlacePort {
public:
    explicit JudgeAt(QString program)
        : m_program(std::move(program))
    {
        RichTextJudge::ForgetVerdicts();
    }
    ~JudgeAt() override { RichTextJudge::ForgetVerdicts(); }
    QString judgeProgram() override { return m_program; }

private:
    QString m_program;
    Override m_installed{*this};
};

const QString kStandIn = QStringLiteral(VANTREL_JUDGE_STANDIN);

// The most a judge that takes processor time without end keeps the program
// waiting, on a loaded machine: its limit, the second to its hard limit,
// and room. Less than the backstop, which a judge that never ran would
// reach.
constexpr int kProcessorLimitMs = (RichTextLimits::kJudgeSeconds + 1) * 1000 + 4000;
static_assert(kProcessorLimitMs < RichTextLimits::kJudgeWaitMs);

// Each way the judge's process ends, the verdict it gives, and the most it
// may keep the program waiting: the processor limit and the backstop with
// room for a loaded machine.
TEST(RichTextJudge, EachEndOfTheJudgeIsAVerdictWithinItsLimits)
{
    const struct {
        const char* what;
        const char* text;
        Verdict verdict;
        int mostMs;
    } cases[] = {
        {"an answer", "answer", Verdict::Formatted, 5000},
        {"no answer", "nothing", Verdict::NotJudged, 5000},
        {"a crash", "crash", Verdict::NotJudged, 5000},
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        {"memory past its share", "hog", Verdict::PastLimits, 5000},
#endif
        // Ended by the kernel at the processor limit, well before the backstop.
        {"processor time without end", "spin", Verdict::PastLimits, kProcessorLimitMs},
        {"a wait without end", "sleep", Verdict::PastLimits, RichTextLimits::kJudgeWaitMs + 3000},
    };
    JudgeAt judge(kStandIn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long started = RichTextJudge::Handed();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(RichTextJudge::Judge(QString::fromLatin1(c.text), Source::Html, Use::Shown), c.verdict);
        EXPECT_LT(clock.elapsed(), c.mostMs);
        EXPECT_EQ(RichTextJudge::Handed(), started + 1);
    }
}

// A verdict is asked once for a text, its source, its use and its font;
// another text, source, use or font is judged anew.
TEST(RichTextJudge, AVerdictIsRememberedForItsTextSourceAndFont)
{
    JudgeAt judge(kStandIn);
    const long started = RichTextJudge::Handed();
    const QString text = QStringLiteral("answer");
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), started + 1);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Markdown, Use::Shown), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), started + 2);
    EXPECT_EQ(RichTextJudge::Judge(text, Source::Html, Use::Printed), Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Handed(), started + 3);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("nothing"), Source::Html, Use::Shown), Verdict::NotJudged);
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

// The judge the build made lays a light text out and answers; a text that
// keeps Qt busy past the limit is ended there.
TEST(RichTextJudge, TheProgramsJudgeFormatsALightTextAndEndsAHeavyOne)
{
    RichTextJudge::ForgetVerdicts();
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("<p>Hello <b>there</b></p>"), Source::Html, Use::Shown),
              Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("<p>Hello <b>there</b></p>"), Source::Html, Use::Printed),
              Verdict::Formatted);
    EXPECT_EQ(RichTextJudge::Judge(QStringLiteral("# Hello\n\n- there\n"), Source::Markdown, Use::Shown),
              Verdict::Formatted);
    // A style rule over elements nested a thousand deep, which Qt matches
    // at every level against every level around it.
    const QString heavy = QStringLiteral("<style>q0 b{color:red}</style>") + QStringLiteral("<b>").repeated(1000)
                          + QStringLiteral("deep") + QStringLiteral("</b>").repeated(1000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(RichTextJudge::Judge(heavy, Source::Html, Use::Shown), Verdict::PastLimits);
    EXPECT_LT(clock.elapsed(), kProcessorLimitMs);
    RichTextJudge::ForgetVerdicts();
}

} // namespace
