// The program's judge of rich text: lays out the text on its standard
// input as the program would show and print it, for RichTextJudge in the
// program, which runs it in a process of its own under limits of processor
// time and memory. It reads what the text is (its source, its use and the
// font it is shown in, a line each) and the text; it takes no argument and
// no path.
//   VantrelRichTextJudge < what and text
// Exits 0 after writing its answer, 3 when its memory ran out, 2 on wrong
// use.

#include "ui/FileTextDocument.h"
#include "ui/RichTextJudge.h"
#include "ui/RichTextLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include <sys/resource.h>

using namespace RichTextJudge;
using namespace RichTextJudge::Wire;
using Limits = RichTextLimits;

int main(int argc, char** argv)
{
    if (argc != 1) {
        std::fputs("usage: VantrelRichTextJudge < what and text\n", stderr);
        return kWrongUse;
    }
    // Qt meets memory refused in more than one way: an allocation that
    // throws, or an exception that cannot pass a function Qt declared not
    // to throw. Each is the limit reached.
    std::set_new_handler([] { std::_Exit(kOutOfMemory); });
    std::set_terminate([] { std::_Exit(kOutOfMemory); });
    ::qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made ready before the text comes, which may be long after: Qt, and
    // its fonts, which it reads at the first text it lays out.
    QGuiApplication application(argc, argv);
    {
        QTextDocument ready;
        ready.setPlainText(QStringLiteral("Ready"));
        (void)ready.documentLayout()->documentSize();
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return kWrongUse;
    const QByteArray read = input.readAll();
    const qsizetype sourceEnd = read.indexOf('\n');
    const qsizetype fontEnd = sourceEnd < 0 ? -1 : read.indexOf('\n', sourceEnd + 1);
    const QByteArray what = read.left(sourceEnd);
    const MarkupCount::Source source =
        what.startsWith(kMarkdown) ? MarkupCount::Source::Markdown : MarkupCount::Source::Html;
    const Use use = what.endsWith(kPrinted) ? Use::Printed : Use::Shown;
    if (fontEnd < 0 || (!what.startsWith(kMarkdown) && !what.startsWith(kHtml))
        || (!what.endsWith(kPrinted) && !what.endsWith(kShown)))
        return kWrongUse;
    QFont font;
    if (font.fromString(QString::fromUtf8(read.mid(sourceEnd + 1, fontEnd - sourceEnd - 1))))
        QGuiApplication::setFont(font);
    const QString text = QString::fromUtf8(QByteArrayView(read).sliced(fontEnd + 1));
    if (use == Use::Printed) {
        // A printer's page, as far as a layout sees one: its resolution.
        QBuffer nothing;
        QPdfWriter page(&nothing);
        page.setResolution(Limits::kPrintedResolution);
        FileTextDocument::LayOutAsJudged(text, source, &page, Limits::kPrintedWidth * Limits::kPrintedResolution);
    } else {
        FileTextDocument::LayOutAsJudged(text, source, nullptr, Limits::kNarrowestWidth);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return long(time.tv_sec) * 1000 + long(time.tv_usec) / 1000; };
    std::printf("%s %ld %ld\n", kFormatted, ms(usage.ru_utime) + ms(usage.ru_stime), long(usage.ru_maxrss));
    std::fflush(stdout);
    // The documents need not be taken apart.
    std::_Exit(std::ferror(stdout) ? 1 : 0);
}

