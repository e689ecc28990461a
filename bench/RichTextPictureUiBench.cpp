// What the user waits for when an entry holding a picture is shown: the
// editor given the stored text and drawn, the picture decoded from the
// text's own data: name. A picture of 1000 x 1000 pixels, of varied
// colours (a photograph's kind, which compresses little) and of one colour
// (a drawing's, which compresses much), with and without transparency.
// And what the user waits for when a photograph of 4000 x 3000 pixels is
// pasted as an image viewer offers it (its PNG and the picture), and shown
// again from what was stored: of noise (a PNG of some 35 MB) and of a
// camera's kind (smooth colours with a little noise, some 10 MB). The
// processor time of the judges the program starts is counted apart.

#include "ChildProcesses.h"
#include "WindowBench.h"

#include "journal/ui/basJournalPrint.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"
#include "ui/RichTextJudge.h"

#include "testsupport/CraftedPictures.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

QString EntryWithPicture(bool varied, bool transparent)
{
    QImage picture(1000, 1000, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    quint32 seed = 5;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            const int noise = varied ? int(seed >> 28) : 0;
            picture.setPixel(x, y, qRgba((x + noise) & 255, (y * 3 + noise) & 255, ((x ^ y) + noise) & 255,
                                         transparent ? 200 : 255));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("<p>Before</p><p><img src=\"data:image/png;base64,%1\"></p><p>After</p>")
        .arg(QString::fromLatin1(png.toBase64()));
}

void BM_EntryWithAPictureShown(benchmark::State& state)
{
    const QString html = EntryWithPicture(state.range(0) != 0, state.range(1) != 0);
    QTextEdit editor;
    editor.resize(1000, 700);
    editor.show();
    for (auto _ : state) {
        FileTextDocument::Show(editor, html);
        editor.viewport()->grab();
    }
    state.counters["kb"] = double(html.size()) / 1024;
}
BENCHMARK(BM_EntryWithAPictureShown)
    ->ArgNames({"varied", "transparent"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A photograph of 4000 x 3000 pixels as PNG: of noise, or smooth colours
// with a little noise, as a camera's.
QByteArray Photo(bool noise)
{
    return craftedpictures::Png(craftedpictures::Photograph(noise), noise ? 100 : 50);
}

void BM_PhotoPastedAndShownAgain(benchmark::State& state)
{
    // The program's strings, for a line over a text shown as its words.
    benchsupport::WindowBenchSetting::instance();
    const QByteArray png = Photo(state.range(0) != 0);
    const QImage picture = QImage::fromData(png);
    FileTextEdit editor;
    editor.resize(1000, 700);
    editor.show();
    QTextEdit again;
    again.resize(1000, 700);
    again.show();
    double pasted = 0;
    double shown = 0;
    double judges = 0;
    double drawn = 0;
    bool kept = true;
    for (auto _ : state) {
        RichTextJudge::ForgetVerdicts();
        editor.clear();
        QMimeData offered;
        offered.setData(QStringLiteral("image/png"), png);
        offered.setImageData(picture);
        const double judgesBefore = benchsupport::ChildrenCpuMs() / 1000;
        QElapsedTimer clock;
        clock.start();
        FileTextEdit::Insert(editor, &offered);
        editor.viewport()->grab();
        pasted += double(clock.nsecsElapsed()) / 1e9;
        const QString stored = editor.toHtml();
        clock.restart();
        FileTextDocument::Show(again, stored);
        again.viewport()->grab();
        shown += double(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        again.viewport()->update();
        again.viewport()->grab();
        drawn += double(clock.nsecsElapsed()) / 1e9;
        judges += benchsupport::ChildrenCpuMs() / 1000 - judgesBefore;
        kept = kept && stored.contains(QStringLiteral("<img")) && !again.isReadOnly();
    }
    state.counters["png_mb"] = double(png.size()) / (1 << 20);
    state.counters["paste_s"] = benchmark::Counter(pasted, benchmark::Counter::kAvgIterations);
    state.counters["show_s"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
    state.counters["drawn_again_s"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
    state.counters["judges_cpu_s"] = benchmark::Counter(judges, benchmark::Counter::kAvgIterations);
    state.counters["kept"] = kept;
}
BENCHMARK(BM_PhotoPastedAndShownAgain)
    ->ArgNames({"noise"})
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// What the user waits for when a day holding a pasted photograph is
// printed to a PDF: the day composed and printed, the photograph as wide
// as the page.
void BM_DayWithAPhotoPrinted(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance();
    const QByteArray png = Photo(state.range(0) != 0);
    FileTextEdit editor;
    QMimeData offered;
    offered.setData(QStringLiteral("image/png"), png);
    offered.setImageData(QImage::fromData(png));
    FileTextEdit::Insert(editor, &offered);
    const JournalPrintJob job{{true, 40000, 0, QStringLiteral("General"), editor.toHtml()}};
    QTemporaryDir folder;
    qint64 bytes = 0;
    double judges = 0;
    for (auto _ : state) {
        const double judgesBefore = benchsupport::ChildrenCpuMs() / 1000;
        const QString pdf = folder.filePath(QStringLiteral("day.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        basJournalPrint::PrintRichText(basJournalPrint::ComposeJob(job), printer, basJournalPrint::OneInchMargins);
        judges += benchsupport::ChildrenCpuMs() / 1000 - judgesBefore;
        bytes = QFileInfo(pdf).size();
    }
    state.counters["pdf_mb"] = double(bytes) / (1 << 20);
    state.counters["judges_cpu_s"] = benchmark::Counter(judges, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DayWithAPhotoPrinted)->ArgNames({"noise"})->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
