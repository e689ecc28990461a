// The program's judge of rich text: parses, lays out and paints each text
// on its standard input as the program would show, print or take it in, for
// RichTextJudge in the program, which runs it in a process of its own and
// holds it to limits of processor time and memory. It says it is ready
// once loaded, then reads text after text (a line of what the text is, a
// line naming its font, the text), answering a line each; it takes no
// argument and no path.
//   VantrelRichTextJudge < what and text, again and again
// Exits 0 at the end of its input, 3 when its memory ran out, 2 on wrong
// use.

#include "ui/FileTextDocument.h"
#include "ui/RichTextJudge.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include <malloc.h>
#include <sys/resource.h>

using namespace RichTextJudge;
using namespace RichTextJudge::Wire;

namespace {

// A line of the input, without its end; nothing at the end of the input.
bool ReadLine(QByteArray& line)
{
    line.clear();
    for (int c = std::getc(stdin); c != EOF; c = std::getc(stdin)) {
        if (c == '\n')
            return true;
        line.append(char(c));
    }
    return false;
}

long Ms(const timeval& time)
{
    return long(time.tv_sec) * 1000 + long(time.tv_usec) / 1000;
}

long ProcessorMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 1) {
        std::fputs("usage: VantrelRichTextJudge < what and text, again and again\n", stderr);
        return kWrongUse;
    }
    // Qt meets memory refused in more than one way: an allocation that
    // throws, or an exception that cannot pass a function Qt declared not
    // to throw. Each is the limit reached.
    std::set_new_handler([] { std::_Exit(kOutOfMemory); });
    std::set_terminate([] { std::_Exit(kOutOfMemory); });
    ::qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made ready before the first text comes, which may be long after: Qt,
    // and its fonts, which it reads at the first text it lays out.
    QGuiApplication application(argc, argv);
    FileTextDocument::LayOutAsJudged(QStringLiteral("<p>Ready</p>"), MarkupCount::Source::Html, Use::Shown,
                                     QSize(200, 100));
    std::printf("%s\n", kReady);
    std::fflush(stdout);
    const QFont started = QGuiApplication::font();
    QByteArray what;
    QByteArray font;
    while (ReadLine(what)) {
        const QList<QByteArray> words = what.split(' ');
        bool sized = words.size() == 5;
        const int width = sized ? words[2].toInt(&sized) : 0;
        const int height = sized ? words[3].toInt(&sized) : 0;
        const qsizetype bytes = sized ? words[4].toLongLong(&sized) : 0;
        // The documents and the printout need not be taken apart.
        if (!sized || bytes < 0 || (words[0] != kHtml && words[0] != kMarkdown)
            || (words[1] != kShown && words[1] != kPrinted && words[1] != kComing) || !ReadLine(font))
            std::_Exit(kWrongUse);
        QByteArray text(bytes, Qt::Uninitialized);
        if (std::fread(text.data(), 1, size_t(bytes), stdin) != size_t(bytes))
            std::_Exit(kWrongUse);
        const MarkupCount::Source source = words[0] == kMarkdown ? MarkupCount::Source::Markdown
                                                                 : MarkupCount::Source::Html;
        const Use use = words[1] == kPrinted ? Use::Printed : words[1] == kComing ? Use::Coming : Use::Shown;
        QFont shown;
        QGuiApplication::setFont(shown.fromString(QString::fromUtf8(font)) ? shown : started);
        long before = ProcessorMs();
        bool within = true;
        if (use == Use::Coming) {
            // What the editor would store of it, shown as a later showing
            // shows that: the program holds that work to a limit of its own.
            const std::optional<QString> stored = FileTextDocument::StoredAsComing(QString::fromUtf8(text), source);
            std::printf("%s\n", kStored);
            std::fflush(stdout);
            before = ProcessorMs();
            within = stored.has_value();
            if (within)
                FileTextDocument::LayOutAsJudged(*stored, MarkupCount::Source::Html, Use::Shown, QSize(width, height));
        } else {
            FileTextDocument::LayOutAsJudged(QString::fromUtf8(text), source, use, QSize(width, height));
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("%s %ld %ld\n", within ? kFormatted : kPast, ProcessorMs() - before, long(usage.ru_maxrss));
        if (std::fflush(stdout) != 0)
            std::_Exit(1);
        // What the text took goes back, so that the next is held to the
        // memory limit alone.
        text = QByteArray();
        ::malloc_trim(0);
    }
    std::_Exit(0);
}
