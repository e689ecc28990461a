// The floor of the program's whole start-up: a program of Qt alone that
// shows a bare main window maximized, as the program shows its own, and
// tells its parent on descriptor 3 when the window is drawn (its processor
// time so far, in ms). MainWindowStartUiBench launches it.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QWindow>

#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 720);
    window.showMaximized();
    QApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // The exposure has drawn the window.

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const QByteArray line = QByteArray::number(cpuMs) + '\n';
    return write(3, line.constData(), size_t(line.size())) == line.size() ? 0 : 1;
}
