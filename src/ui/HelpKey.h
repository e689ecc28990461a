#pragma once
// F1 opens the help topic of the window or dialog the user works in. A
// window names its topic here; F1 opens the topic of the innermost named
// widget around the focus (a child window inside the main window, a
// dialog), else that of the active window.

#include <QString>

#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

namespace HelpKey {

// Names the topic of a window, dialog or child window.
void SetTopic(QWidget& window, const QString& topic);

// The topic F1 opens with the focus in widget: the nearest topic named on
// it or a widget around it; "" when none is named.
QString TopicAt(const QWidget* widget);

// A window's own F1: when event is the help key, runs showHelp trapped
// under the window's trace label and answers true (the key is used);
// otherwise answers false and the window passes the key on.
bool OpenOnKey(const QKeyEvent& event, const char* traceLabel, const std::function<void()>& showHelp);

// Lets F1 open topics in every window of the program, for as long as owner
// lives; the main window installs it.
void Install(QObject& owner);

} // namespace HelpKey
