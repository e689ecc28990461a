#pragma once
// The main window's title: the program's caption with the open routine's
// name, and, while the active child window is shown maximised, that
// window's caption in brackets after it ("Kestova Vantrel - Plans -
// [Calendar]"). The title is worked out again whenever a child window is
// shown, hidden, closed, maximised, restored or renamed, and whenever
// something else writes the window's title, so it never names a window
// that is not shown nor a routine that is closed.

#include <QObject>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class MainWindowTitle : public QObject {
public:
    MainWindowTitle(QWidget& window, QMdiArea& area);

    // The caption with the routine's name, without a child window's.
    void SetBase(const QString& base);
    // The title as it should read now.
    QString Title() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QMdiSubWindow* sub);
    void apply();
    void applyLater();

    QWidget& m_window;
    QMdiArea& m_area;
    QString m_base;
    bool m_applying = false;
    bool m_pending = false;
};
