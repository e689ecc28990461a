#pragma once
// F1 opens the help topic of the window or dialog the user works in. A
// window names its topic here; F1 opens the topic of the innermost named
// widget around the focus (a child window inside the main window, a
// dialog), else that of the active window.

#include <QString>

class QObject;
class QWidget;

namespace HelpKey {

// Names the topic of a window, dialog or child window.
void SetTopic(QWidget& window, const QString& topic);

// The topic F1 opens with the focus in widget: the nearest topic named on
// it or a widget around it; "" when none is named.
QString TopicAt(const QWidget* widget);

// Lets F1 open topics in every window of the program, for as long as owner
// lives; the main window installs it.
void Install(QObject& owner);

} // namespace HelpKey
