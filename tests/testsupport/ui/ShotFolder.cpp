/*
 * Keeps the output folder and a tally of failures that ExitCode() turns into the program's result.
 * Open() has to succeed before Save(), which builds its paths from that folder.
 */
#include "testsupport/ui/ShotFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>
#include <cstdio>

bool ShotFolder::Open(int argc, char** argv, const char* program)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", program);
        return false;
    }
    m_folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also answers true when the folder is already there, so a second run can reuse it.
    return QDir().mkpath(m_folder);
}

bool ShotFolder::Save(const QPixmap& picture, const QString& name)
{
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    const bool saved = picture.save(path);
    m_failures += saved ? 0 : 1;
    std::printf("%s %s (%dx%d)\n", saved ? "saved" : "FAILED", qPrintable(path), picture.width(), picture.height());
    return saved;
}

void ShotFolder::Settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    // Each pass handles events for at most 50 ms before the clock is read again.
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QPixmap ShotFolder::ScreenOr(QWidget& widget)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QGuiApplication::primaryScreen()->grabWindow(0);
    return widget.grab();
}
