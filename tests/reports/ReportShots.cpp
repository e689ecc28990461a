// Pictures of a sample report for a person to look at:
//   ReportShots <folder>
// writes report-view.png (the report view with every kind of row, in a new
// routine's styles), report.pdf (the same report printed) and
// report-item-rows.png (an item's texts, attachment markers and picture as
// the composer writes them). Run it under Xvfb to see it as shown.

#include "ReportSampleRows.h"

#include "platform/PicturePort.h"
#include "reports/ui/ReportPrint.h"
#include "reports/ui/ReportView.h"
#include "ui/QtPicturePort.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

    // An objective's and a creed's rows with every attachment, a memo and a picture.
    QtPicturePort reader;
    PicturePort::Override readerInstalled(reader);
    for (const char* name : {"cheer.wav", "finish.mp4", "plan.pdf"}) {
        QFile f(tmp.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
    }
    const RoutinePreferences styles = reporttest::NewRoutineStyles();
    ReportDocument items;
    ReportComposer c(items, styles);
    c.ClearReport();
    c.AddTitle(QStringLiteral("Individual Item Report"));
    c.AddSpace(0, 0, 10);
    c.AddTitleHeader(QStringLiteral("Objective:"), QStringLiteral("Health"), ReportRowKind::Goal, 3, 0, 0x00008000);
    c.AddSpace(ReportRowKind::Goal, 3, 2);
    c.AddGoalMemo(reporttest::Words(180), tmp.filePath(QStringLiteral("cheer.wav")),
                  tmp.filePath(QStringLiteral("finish.mp4")), QStringLiteral("https://example.com/plan"),
                  ReportRowKind::Goal, 3, 0, 0x00008000);
    c.AddGoalImage(picturePath, ReportRowKind::Goal, 3, 0);
    c.AddSpace(ReportRowKind::Goal, 3, 2);
    c.AddMemo(QStringLiteral("Notes:"), reporttest::Words(260), ReportRowKind::Goal, 3, 0);
    c.AddSpace(0, 0, 10);
    c.AddTitleHeader(QStringLiteral("Creed:"), QStringLiteral("Every day"), ReportRowKind::Creed, 5, 2, 0x00800000);
    c.AddSpace(ReportRowKind::Creed, 5, 2);
    c.AddEnhancementMemo(QStringLiteral("Creed:"), QStringLiteral("I keep my promises to myself."), QString(), QString(),
                         tmp.filePath(QStringLiteral("plan.pdf")), ReportRowKind::Creed, 5, 2, 0x00800000);
    c.AddSpace(ReportRowKind::Creed, 5, 2);
    c.AddEventMemo(QStringLiteral("Task:"), QStringLiteral("Walk to work."), ReportRowKind::Task, 8, 2, 0x000000FF);
    view.SetDocument(&items);
    view.setWindowTitle(QStringLiteral("Individual Item Report"));
    QApplication::processEvents();
    const QString itemShot = folder.filePath(QStringLiteral("report-item-rows.png"));
    const bool itemSaved = view.grab().save(itemShot);
    std::printf("%s %s\n", itemSaved ? "saved" : "FAILED", qPrintable(itemShot));
    return saved && printed && itemSaved ? 0 : 1;
}
