// Pictures of a sample report for a person to look at:
//   ReportShots <folder>
// writes report-view.png (the report view with every kind of row, in a new
// routine's styles) and report.pdf (the same report printed). Run it under
// Xvfb to see it as shown.

#include "ReportSampleRows.h"

#include "reports/ui/ReportPrint.h"
#include "reports/ui/ReportView.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ReportShots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir tmp;
    const QString sound = reporttest::WriteMarker(tmp.filePath(QStringLiteral("sound.png")), QColor(0, 128, 0));
    QImage picture(600, 160, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        QLinearGradient g(0, 0, 600, 160);
        g.setColorAt(0, QColor(30, 90, 200));
        g.setColorAt(1, QColor(250, 200, 40));
        p.fillRect(picture.rect(), g);
    }
    const QString picturePath = tmp.filePath(QStringLiteral("picture.png"));
    picture.save(picturePath);

    ReportDocument document;
    reporttest::WriteSampleReport(document, reporttest::NewRoutineStyles(), sound, picturePath);

    ReportView view;
    view.setWindowTitle(QStringLiteral("Goals Report"));
    view.resize(760, 720);
    view.SetDocument(&document);
    view.show();
    QApplication::processEvents();
    const QString shot = folder.filePath(QStringLiteral("report-view.png"));
    const bool saved = view.grab().save(shot);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(shot));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    printer.setOutputFileName(pdf);
    const bool printed = ReportPrint(document, printer, QStringLiteral("Goals Report")).Print(true, 0, 0, true);
    std::printf("%s %s\n", printed ? "printed" : "FAILED", qPrintable(pdf));
    return saved && printed ? 0 : 1;
}
