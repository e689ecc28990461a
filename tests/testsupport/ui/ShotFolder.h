#pragma once
// The folder a pictures program saves into: the one named on its command
// line. Each save prints "saved <path>" or "FAILED <path>"; the program ends
// with ExitCode(), 1 when any picture or check failed.

#include <QPixmap>
#include <QString>

class QWidget;

class ShotFolder {
public:
    // Takes the folder from argv[1] and makes it; without one, prints the
    // usage line naming the program and answers false.
    bool Open(int argc, char** argv, const char* program);

    // Saves the picture as <name>.png in the folder.
    bool Save(const QPixmap& picture, const QString& name);

    // A check of the program that did not hold.
    void Fail() { ++m_failures; }
    int ExitCode() const { return m_failures == 0 ? 0 : 1; }

    // Lets the window manager map and draw what was shown.
    static void Settle(int milliseconds = 600);

    // The whole screen under Xvfb (a dialog with its frame and what lies
    // under it); the widget alone elsewhere.
    static QPixmap ScreenOr(QWidget& widget);

private:
    QString m_folder;
    int m_failures = 0;
};
