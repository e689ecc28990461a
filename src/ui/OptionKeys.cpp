#include "ui/OptionKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QShortcutEvent>

namespace OptionKeys {

namespace {

// Watches the option for its access key. Qt sends the key to the option
// as a shortcut event, which would press the option for a moment and click
// it later (a click that, among options of two sets in one frame, can
// uncheck the chosen one); the watcher answers it at once instead.
class FieldOption : public QObject {
public:
    FieldOption(QAbstractButton& option, QWidget& field)
        : QObject(&option)
        , m_option(option)
        , m_field(&field)
    {
        option.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous()
            || !m_option.isEnabled())
            return false;
        if (!m_option.isChecked())
            m_option.click();
        if (m_field && m_field->isEnabled() && m_field->isVisibleTo(m_option.window())) {
            m_field->setFocus(Qt::ShortcutFocusReason);
            selectText(*m_field);
        } else {
            m_option.setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }

private:
    // The field's text selected whole, so that typing replaces all of it:
    // a number or date field's (and an editable list's) text sits in a
    // line edit of its own, where a spin box's own selection would leave
    // a date's typing to go part by part.
    static void selectText(QWidget& field)
    {
        auto* line = qobject_cast<QLineEdit*>(&field);
        if (!line)
            line = field.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (line)
            line->selectAll();
    }

    QAbstractButton& m_option;
    QPointer<QWidget> m_field;
};

} // namespace

void LeadInto(QAbstractButton& option, QWidget& field)
{
    new FieldOption(option, field);
}

} // namespace OptionKeys
