#include "services/cWindow.h"

#include "platform/FeedbackPort.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

#include <algorithm>

cWindow& cWindow::instance()
{
    return ProgramState::current().Objects.get<cWindow>();
}

cWindowClient* cWindow::clientOf(const QPointer<QObject>& window)
{
    // A QPointer is cleared when the window is destroyed, so a window that
    // has gone yields nullptr here and is never called.
    return window ? dynamic_cast<cWindowClient*>(window.data()) : nullptr;
}

void cWindow::dropGone()
{
    std::erase_if(m_entries, [](const Entry& e) { return e.window.isNull(); });
}

cWindowClient* cWindow::CurrentWindow() const
{
    return clientOf(m_currentWindow);
}

void cWindow::SetCurrentWindow(cWindowClient* window)
{
    // The window class derives from QObject as well; a cross cast finds it.
    m_currentWindow = dynamic_cast<QObject*>(window);
}

void cWindow::Register(cWindowClient* window, const QString& key, short type)
{
    SetCurrentWindow(window);
    SetCurrentKey(key);
    SetWindowType(type);
    AddWindow();
}

void cWindow::AddWindow()
{
    dropGone();
    const qint32 id = m_windowId;
    m_entries.push_back(Entry{m_currentWindow, id, m_currentKey, m_windowType});
    ++m_windowId;
    if (cWindowClient* window = CurrentWindow()) {
        window->pubId = id;
        window->pubType = m_windowType;
    }
}

void cWindow::CloseWindow(qint32 windowId)
{
    std::erase_if(m_entries, [&](const Entry& e) { return e.id == windowId || e.window.isNull(); });
    m_currentKey.clear();
}

void cWindow::MakeWindowCurrent(qint32 windowId)
{
    dropGone();
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == windowId; });
    if (it == m_entries.end())
        return;
    m_currentWindow = it->window;
    m_currentKey = it->key;
    m_windowType = it->type;
}

bool cWindow::isRegistered(qint32 windowId) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == windowId; });
}

bool cWindow::CloseAllWindows(int windowType)
{
    // Asked before any window goes, so a refusal leaves every window as it
    // was and the command that asked can stop with nothing changed.
    if (!MayCloseAll(windowType))
        return false;
    // Each window unregisters while it unloads, so walk a copy; one that
    // was closed or destroyed meanwhile is passed over. A window that
    // refuses now (its store failed since it was asked) stays registered.
    const std::vector<Entry> copy = m_entries;
    bool allClosed = true;
    for (const Entry& e : copy) {
        cWindowClient* window = clientOf(e.window);
        if (window && isRegistered(e.id) && (windowType == AllWindows || window->pubType == windowType)) {
            window->Unload();
            if (clientOf(e.window) && isRegistered(e.id))
                allClosed = false;
        }
    }
    dropGone();
    return allClosed;
}

bool cWindow::MayCloseAll(int windowType)
{
    dropGone();
    const std::vector<Entry> copy = m_entries;
    for (const Entry& e : copy) {
        cWindowClient* window = clientOf(e.window);
        if (window && isRegistered(e.id) && (windowType == AllWindows || window->pubType == windowType)
            && !window->MayClose())
            return false;
    }
    return true;
}

bool cWindow::CloseWindowByKey(const QString& key)
{
    dropGone();
    for (const Entry& e : m_entries) {
        if (e.key == key) {
            const Entry found = e;
            if (cWindowClient* window = clientOf(found.window))
                window->Unload();
            return !clientOf(found.window) || !isRegistered(found.id);
        }
    }
    return true;
}

void cWindow::RefreshAllWindows(int windowType)
{
    HourglassGuard hourglass;
    MainWindowPort& mainWindow = MainWindowPort::current();
    if (!OpenRoutinePort::current().FileName().isEmpty()) {
        // A redraw can close windows; walk a copy and skip the ones that
        // were closed or destroyed meanwhile.
        const std::vector<Entry> copy = m_entries;
        for (const Entry& e : copy) {
            cWindowClient* window = clientOf(e.window);
            if (window && isRegistered(e.id) && window->HasRedraw()
                && (windowType == AllWindows || window->pubType == windowType))
                window->Redraw();
        }
        if (windowType == AllWindows)
            mainWindow.DrawTrees();
        mainWindow.DrawCoach();
    }
    if (windowType == AllWindows)
        mainWindow.UpdateInterface();
    if (mainWindow.IsImportViewerOpen())
        mainWindow.RedrawImportTree(true);
}

void cWindow::RefreshThisWindowByKey(const QString& key)
{
    dropGone();
    for (const Entry& e : m_entries) {
        if (e.key == key) {
            if (cWindowClient* window = clientOf(e.window); window && window->HasRedraw())
                window->Redraw();
            return;
        }
    }
}

void cWindow::RefreshCurrentWindow()
{
    if (cWindowClient* window = CurrentWindow(); window && window->HasRedraw())
        window->Redraw();
}

qint32 cWindow::IsWindowOpen(const QString& key) const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->key == key && !it->window.isNull())
            return it->id;
    }
    return -1;
}

short cWindow::CountWindows() const
{
    return short(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.window.isNull(); }));
}

void cWindow::reset()
{
    m_entries.clear();
    m_currentWindow.clear();
    m_currentKey.clear();
    m_windowType = 0;
    m_windowId = 0;
}
