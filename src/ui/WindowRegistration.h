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

    // What the window does, once, when it closes (saving what is typed),
    // before its entry closes, when it has no closing check. A failure is
    // the steps' own to trap: the window closes whatever they do.
    void SetClosingSteps(std::function<void()> steps) { m_closingSteps = std::move(steps); }
    // The window's closing check (cWindowClient::MayClose), asked by every
    // close: the frame's close button, the main window's closing, the
    // window's Unload and the registry's closings. False keeps the window
    // open, the check having told why, and gives the focus back to the
    // window's field that had it, so the keys typed next reach the text the
    // window keeps, not the button that asked; true lets it close, in place
    // of the closing steps.
    void SetClosingCheck(std::function<bool()> check);
    // What follows each time the entry has been taken out (the main
    // window's commands brought up to date), also while the window goes.
    void SetAfterClose(std::function<void()> steps) { m_afterClose = std::move(steps); }

    // The window's Unload: the closing check asked (or the closing steps
    // run), the entry closed, then the window closed (with its sub-window
    // frame). Answers whether the window went; a refused close leaves it
    // open and registered. A call after the window went does nothing.
    bool Unload();
    bool IsUnloaded() const { return m_unloaded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one way into a close: the first time, asks the closing check, or
    // runs the closing steps when there is none, and marks the window
    // unloaded; false when the check refused, the window left as it was.
    bool beginClose();
    // The window in front among the main window's, its field that last
    // had the focus (else the window) given it again.
    void ReturnFocus();

    QWidget& m_window;
    cWindowClient& m_client;
    std::function<void()> m_closingSteps;
    std::function<void()> m_afterClose;
    bool m_registered = false;
    bool m_unloaded = false;
};
