#pragma once
// The registry of the child windows open inside the main window (the
// routine manager, the import set-up, calendar, report, journal, list view
// and scratch pad windows), with their ids, keys and window types, and the
// redraw of them all after a change. One instance, held by the program state
// (ProgramObjects).
//
// Windows are held by weak references: a window that has gone is passed
// over and never touched.

#include "platform/Port.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

// What a registered child window offers the registry. Implemented by the
// window class itself, which must also derive from QObject (the registry
// watches it through a QPointer).
class cWindowClient {
public:
    virtual ~cWindowClient() = default;

    // Written by the registry when the window registers.
    qint32 pubId = 0;
    short pubType = 0;

    // Redraws the window's contents from the data. A window without a
    // redraw (the import set-up) answers false to HasRedraw.
    virtual bool HasRedraw() const { return true; }
    virtual void Redraw() {}
    // Closes the window; while it goes it calls cWindow::CloseWindow. A
    // window whose closing check refuses stays, registered.
    virtual void Unload() = 0;

    // The window's one closing check, asked by every way it closes (its
    // frame, its Unload, the registry's closings): a window holding text it
    // could not store tries the store once more and, when it still fails,
    // says so and answers false, keeping the text. The window's
    // registration (WindowRegistration) sets it; without one it may close.
    bool MayClose() { return !m_closingCheck || m_closingCheck(); }
    void SetClosingCheck(std::function<bool()> check) { m_closingCheck = std::move(check); }
    bool HasClosingCheck() const { return bool(m_closingCheck); }

private:
    std::function<bool()> m_closingCheck;
};

class cWindow {
public:
    // Window types: 1 the routine manager and import set-up, 3 the views
    // of the routine's data; 0 in a refresh or close means every window.
    enum : short { AllWindows = 0, SetupWindow = 1, DataWindow = 3 };

    static cWindow& instance();

    // Registration protocol of a window: on load it sets CurrentWindow,
    // CurrentKey and WindowType, in this order, and calls AddWindow; on
    // activation it calls MakeWindowCurrent(pubId); on unload
    // CloseWindow(pubId).
    void AddWindow();
    // The load's steps of that protocol in one call.
    void Register(cWindowClient* window, const QString& key, short type);
    void CloseWindow(qint32 windowId);
    void MakeWindowCurrent(qint32 windowId);

    // Closes the windows of a type (0: all), all or none: each is asked
    // its closing check first, in registration order, and at the first
    // that refuses (it has said why) none closes; then each is unloaded.
    // Answers whether they all went. A caller that makes way for another
    // window or goes on to close the routine stops when they did not.
    [[nodiscard]] bool CloseAllWindows(int windowType);
    // Asks the windows of a type (0: all), in registration order, whether
    // they may close; false at the first that refuses (it has said why),
    // the windows after it not asked.
    bool MayCloseAll(int windowType);
    // Unloads the first window with the key; answers whether it went (no
    // such window counts as gone).
    bool CloseWindowByKey(const QString& key);

    // Redraws after a change: the windows of the type (0: all) and the
    // main window's panes while a routine is open, the commands for type 0,
    // and the import tree when it is open. Shows the hourglass meanwhile.
    void RefreshAllWindows(int windowType);
    void RefreshThisWindowByKey(const QString& key);
    void RefreshCurrentWindow();

    // The id of the last window registered with the key, or -1.
    qint32 IsWindowOpen(const QString& key) const;
    short CountWindows() const;

    void Clear() {}
    void UpdateCIStatusBar() {}

    // The window being registered or last made current; nullptr once it
    // has gone.
    cWindowClient* CurrentWindow() const;
    void SetCurrentWindow(cWindowClient* window);
    QString CurrentKey() const { return m_currentKey; }
    void SetCurrentKey(const QString& key) { m_currentKey = key; }
    short WindowType() const { return m_windowType; }
    void SetWindowType(short type) { m_windowType = type; }
    // The id the next registration gives. Ids only grow, so none is reused.
    qint32 WindowId() const { return m_windowId; }
    void SetWindowId(qint32 id) { m_windowId = id; }

    // Forgets every window and starts ids at 0 again (tests).
    void reset();

private:
    friend class ProgramObjects;
    cWindow() = default;

    struct Entry {
        QPointer<QObject> window;
        qint32 id;
        QString key;
        short type;
    };
    static cWindowClient* clientOf(const QPointer<QObject>& window);
    // Windows that went without unregistering are dropped.
    void dropGone();
    bool isRegistered(qint32 windowId) const;

    std::vector<Entry> m_entries;
    QPointer<QObject> m_currentWindow;
    QString m_currentKey;
    short m_windowType = 0;
    qint32 m_windowId = 0;
};
