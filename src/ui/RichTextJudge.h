#pragma once
// The judge of rich text: whether Qt's own work on a text, the work the
// user waits for, finishes within a limit of processor time and memory. A
// count over the markup is a model of what Qt's reader will do, and a model
// can be walked around; so the text is parsed, laid out and painted by the
// program's own show and print paths (FileTextDocument: its bounds, picture
// checks and resource rules) in a process of its own, the judge beside the
// program (VantrelRichTextJudge): to be shown, at the width of the window's
// view, its first screen painted; to be printed, at a page on the printer,
// its first page painted; coming in (a paste, a drop), as the editor will
// store it (Qt's own HTML of what goes in), then as that is shown.
//
// A judge takes text after text. The program reads the judge's own
// processor clock while it waits and ends it past the limit of the text's
// use (a text coming in has half the limit a stored text has for all of the
// judge's work on it, so that what went in formatted is shown formatted at
// every later showing, and a paste waits no longer than that); the kernel
// refuses it memory past its share, which ends it. A judge so ended, or one
// that ended any other way, is replaced by a new one. A judge is kept ready,
// started and loaded before it is needed, so that a text waits for Qt's
// work on it alone.
//
// A verdict is remembered for the rest of the run only when it is the
// text's own: the judge finished, or met its processor or memory limit. A
// judge that crashed, was ended by anyone else, did not start, or kept the
// program waiting past the clock's backstop gives no verdict; the text is
// judged again at its next showing.

#include "ui/MarkupCount.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace RichTextJudge {

enum class Verdict {
    Formatted,   // Qt's work on it finished within the limits of its use
    PastLimits,  // past the time or the memory the judge may take on it
    NotJudged,   // no verdict: the judge missing, not the user's own, not started, crashed or backstopped
};

// What the text is judged for: a stored text shown in a window, a stored
// text printed, or a text coming into an editor (a paste, a drop), judged
// on what the editor will store of it and within half the limit.
enum class Use { Shown, Printed, Coming };

// The verdict on the text, remembered when it is the text's own. `view` is
// the size of the window's view it is shown in (none: the narrowest); a
// printout is judged at the page.
Verdict Judge(const QString& text, MarkupCount::Source source, Use use, QSize view = {});

// Texts about to be judged one after another (the entries of a printout)
// judged side by side, a judge a processor, their verdicts remembered.
void JudgeAll(const QStringList& texts, MarkupCount::Source source, Use use, QSize view = {});

// A judge started, to be ready for the first text (a window about to show
// rich text asks for one); nothing when one is ready or none can be run.
void Ready();

// The judge beside the program (its absolute path, whether it is there or
// not); for a test or a benchmark the one its support installs
// (RichTextJudgePlacePort).
QString JudgeProgram();

// For tests and benchmarks: how many texts this process has handed to a
// judge; how many judges it has started; the processor time (ms) its judges
// took on texts, as the program read their clocks; and every verdict
// forgotten, to look at a first judging.
long Handed();
long Started();
qint64 JudgedMs();
void ForgetVerdicts();

// What the program and its judge (VantrelRichTextJudge) say to each other.
// The judge says kReady once it is loaded. Each text comes as a line of
// words (its source, its use, the view's width and height, and the length of
// the text in bytes), a line naming the font, and the text in UTF-8; the
// judge answers a line: kFormatted or kPast (the form the editor would
// store is past the count's bounds), the processor time it took (ms) and
// its peak memory (KB).
namespace Wire {
constexpr char kReady[] = "ready";
constexpr char kFormatted[] = "formatted";
constexpr char kPast[] = "past";
// Said of a text coming in once the judge has the form the editor will
// store of it, before it shows that (the answer's time is that showing's).
constexpr char kStored[] = "stored";
// How the judge ends when its memory runs out, however Qt meets that.
constexpr int kOutOfMemory = 3;
constexpr int kWrongUse = 2;

constexpr char kHtml[] = "html";
constexpr char kMarkdown[] = "markdown";
constexpr char kShown[] = "shown";
constexpr char kPrinted[] = "printed";
constexpr char kComing[] = "coming";

} // namespace Wire

} // namespace RichTextJudge
