#pragma once
// A child window's entry in the window registry (cWindow), held by the
// window as a member: the entry is made current whenever the window is
// activated, and closed once, when the window unloads, is closed or goes.

#include <QObject>

#include <functional>

class QWidget;
class cWindowClient;

class WindowRegistration : public QObject {
public:
    // window is the registry's client as well; the registration watches
    // its activation and closing.
    WindowRegistration(QWidget& window, cWindowClient& client);
    ~WindowRegistration() override;

    // The load's half of the protocol (cWindow::Register), at most once.
    void Register(const QString& key, short type);
    bool IsRegistered() const { return m_registered; }
    // Takes the window's entry out of the registry; false when it was not
    // there (never registered, or closed already).
    bool Close();

    // What the window does, once, when it unloads or is closed (saving
    // what is typed), before its entry closes. A failure is the steps' own
    // to trap: the window closes whatever they do.
    void SetClosingSteps(std::function<void()> steps) { m_closingSteps = std::move(steps); }
    // What the window asks when the user or the main window closes it (a
    // close event), in place of the closing steps there: false keeps the
    // window open, the check having told why. The window's Unload does not
    // ask: it runs the closing steps and closes.
    void SetClosingCheck(std::function<bool()> check) { m_closingCheck = std::move(check); }
    // What follows each time the entry has been taken out (the main
    // window's commands brought up to date), also while the window goes.
    void SetAfterClose(std::function<void()> steps) { m_afterClose = std::move(steps); }

    // The window's Unload: the closing steps, the entry closed, then the
    // window closed (with its sub-window frame). A second call does nothing.
    void Unload();
    bool IsUnloaded() const { return m_unloaded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks the window unloaded and runs the closing steps, the first time.
    void beginUnload();

    QWidget& m_window;
    cWindowClient& m_client;
    std::function<void()> m_closingSteps;
    std::function<bool()> m_closingCheck;
    std::function<void()> m_afterClose;
    bool m_registered = false;
    bool m_unloaded = false;
};
