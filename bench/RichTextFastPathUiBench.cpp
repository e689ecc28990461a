// What the quick check of rich text costs beside what it saves: the check
// over a page of typed, formatted text as the journal stores it, over four
// pages with a table and a picture, over 500 KB of typed text (which it
// refuses once the work it sums passes its budget) and over 1,625 one-letter
// runs each in a font of its own (which it refuses once the fonts do); and,
// for scale, the
// same page shown in an editor and drawn, as a click on a date shows it.

#include "WindowBench.h"

#include "testsupport/TypedRichText.h"
#include "ui/FileTextDocument.h"
#include "ui/RichTextFastPath.h"

#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// The pages of each benchmark: one, four with a table and a picture, as
// many as make 500 KB, and the runs each in a font of their own.
QString Text(int which)
{
    switch (which) {
    case 3: {
        QString text = QStringLiteral("<p>");
        for (int run = 0; run < 1625; ++run)
            text += QStringLiteral("<span style=\" font-size:%1pt; font-weight:%2; font-variant:small-caps;"
                                   " vertical-align:super;\">x</span>\n")
                        .arg(6 + run * 37 % 6000 * 0.01, 0, 'f', 2)
                        .arg(100 + run * 13 % 800);
        return text + QStringLiteral("</p>");
    }
    case 0:
        return typedrichtext::TypedPages(1, 1, false);
    case 1:
        return typedrichtext::TypedPages(4, 1, true);
    default: {
        int pages = 1;
        QString text;
        while ((text = typedrichtext::TypedPages(pages, 1, false)).size() < 500 * 1024)
            pages += std::max(1, pages * (500 * 1024 - int(text.size())) / int(text.size()));
        return text;
    }
    }
}

void BM_FastPathCheck(benchmark::State& state)
{
    const QString text = Text(int(state.range(0)));
    bool passes = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(passes = RichTextFastPath::Passes(text, MarkupCount::Source::Html));
    state.counters["kb"] = double(text.size()) / 1024;
    state.counters["passes"] = passes;
    state.SetBytesProcessed(qint64(state.iterations()) * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_FastPathCheck)
    ->ArgName("text")
    ->DenseRange(0, 3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_PageShown(benchmark::State& state)
{
    const QString text = Text(0);
    QTextEdit editor;
    editor.resize(1000, 700);
    editor.show();
    for (auto _ : state) {
        FileTextDocument::Show(editor, text);
        editor.viewport()->grab();
    }
    state.counters["kb"] = double(text.size()) / 1024;
}
BENCHMARK(BM_PageShown)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
