#pragma once
// The About box: the about picture with the program's version, shown in the
// main window. It sees every key before its controls: Ctrl+Alt+M shows or
// hides the main window's String Options menu.

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The version as the box shows it: major, ".", the minor with at least
    // two digits, ".", the revision with at least four (6.05.0039).
    static QString VersionText(int major, int minor, int revision);
    static constexpr int VersionMajor = 6;
    static constexpr int VersionMinor = 5;
    static constexpr int VersionRevision = 39;

    // The main window's String Options menu, which the shortcut toggles.
    void SetStringOptionsMenu(QAction* menu) { m_stringOptions = menu; }

    // The key-up handler: Ctrl+Alt+M (Shift not held) toggles the String
    // Options menu and says "It is done"; other keys do nothing. Answers
    // whether the key was the shortcut.
    bool HandleKeyUp(int key, Qt::KeyboardModifiers modifiers);

    short pubMode = 1;

    QWidget* picSplash;
    QLabel* lblVersion;
    QPushButton* btnOK;
    QLabel* hyperlink;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QAction* m_stringOptions = nullptr;
};
