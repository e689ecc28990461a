// What the user waits for when an entry holding a picture is shown: the
// editor given the stored text and drawn, the picture decoded from the
// text's own data: name. A picture of 1000 x 1000 pixels, of varied
// colours (a photograph's kind, which compresses little) and of one colour
// (a drawing's, which compresses much), with and without transparency.

#include "WindowBench.h"

#include "ui/FileTextDocument.h"

#include <QBuffer>
#include <QImage>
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

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
