/*
 * Keeps help topic names as a dynamic property on widgets and opens them on a bare F1. SetTopic
 * writes the name, TopicAt climbs the parents for the nearest one, and the application-wide filter
 * that Install adds joins the two. OpenOnKey is for a window that handles the key itself.
 */
#include "ui/HelpKey.h"

#include "services/cKVError.h"
#include "services/HelpTopics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kTopicProperty[] = "vantrelHelpTopic";

// One filter over the application's events: a key press reaches it before
// the widget with the focus, whichever window that is in.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast to QWidget below holds only for widgets, so other receivers are passed over.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const QString topic = HelpKey::TopicAt(static_cast<QWidget*>(watched));
        if (topic.isEmpty())
            return false;
        Trap("HelpKey - F1", [&] { HelpTopics::Show(topic); });
        return true;
    }
};

// Becomes null when the owner deletes the filter, so Install can then add a new one.
QPointer<HelpKeyFilter> g_filter;

} // namespace

namespace HelpKey {

void SetTopic(QWidget& window, const QString& topic)
{
    window.setProperty(kTopicProperty, topic);
}

QString TopicAt(const QWidget* widget)
{
    // parentWidget crosses window borders, so an unnamed dialog takes its parent's topic.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString topic = w->property(kTopicProperty).toString();
        if (!topic.isEmpty())
            return topic;
    }
    return QString();
}

void Install(QObject& owner)
{
    if (g_filter || !qApp)
        return;
    g_filter = new HelpKeyFilter(&owner);
    qApp->installEventFilter(g_filter);
}

bool OpenOnKey(const QKeyEvent& event, const char* traceLabel, const std::function<void()>& showHelp)
{
    if (!event.matches(QKeySequence::HelpContents))
        return false;
    Trap(traceLabel, showHelp);
    return true;
}

} // namespace HelpKey
