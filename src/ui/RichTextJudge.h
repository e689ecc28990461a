#pragma once
// The judge of rich text: whether Qt's own parse and layout of a text, as
// the program shows or prints it, finish within a limit of processor time
// and memory. A count over the markup is a model of what Qt's reader will
// do, and a model can be walked around; so the text is parsed and laid out
// by the program's own show and print paths (FileTextDocument: its bounds,
// picture checks and resource rules) in a process of its own, the judge
// beside the program (VantrelRichTextJudge): to be shown, at the narrowest
// width a window lays the text out at; to be printed, at a page's width on
// the printer, whose fonts at its resolution cost Qt several times more.
//
// The judge runs under limits it cannot escape: the kernel ends it past its
// processor time and refuses it memory past its share (set between its
// fork and its start, before it does any work), and the program ends it
// past a wall-clock backstop, so the program never waits on it for long.
// One judge is kept ready, started and loaded before it is needed, so that
// a text waits for Qt's work on it alone; it reads the text, and what it
// is for, from its standard input. A verdict is remembered for the rest of
// the run, by a hash of the text with its source, its use, the font and
// the widths, so a text shown again costs nothing more.

#include "ui/MarkupCount.h"

#include <QString>
#include <QStringList>

namespace RichTextJudge {

enum class Verdict {
    Formatted,   // Qt parsed and laid it out within the limits
    PastLimits,  // past the time or the memory the judge may take
    NotJudged,   // the judge could not be run: missing, not the user's own, not started, crashed
};

// What the text is laid out for.
enum class Use { Shown, Printed };

// The verdict on the text, remembered after its first judging.
Verdict Judge(const QString& text, MarkupCount::Source source, Use use);

// Texts about to be judged one after another (the entries of a printout)
// judged side by side, a judge a processor, their verdicts remembered.
void JudgeAll(const QStringList& texts, MarkupCount::Source source, Use use);

// A judge started, to be ready for the first text (a window about to show
// rich text asks for one); nothing when one is ready or none can be run.
void Ready();

// The judge beside the program (its absolute path, whether it is there or
// not); for a test or a benchmark the one its support installs
// (RichTextJudgePlacePort).
QString JudgeProgram();

// How many texts this process has handed to a judge, and forgets every
// verdict it remembers: for tests and benchmarks that look at a first
// judging.
long Handed();
void ForgetVerdicts();

// What the program and its judge (VantrelRichTextJudge) say to each other.
namespace Wire {
// The judge's answer once it has laid the text out, followed by the
// processor time it took (ms) and its peak memory (KB).
constexpr char kFormatted[] = "formatted";
// How the judge ends when its memory runs out, however Qt meets that.
constexpr int kOutOfMemory = 3;
constexpr int kWrongUse = 2;

// The words of the first line the judge reads.
constexpr char kHtml[] = "html";
constexpr char kMarkdown[] = "markdown";
constexpr char kShown[] = "shown";
constexpr char kPrinted[] = "printed";

} // namespace Wire

} // namespace RichTextJudge
