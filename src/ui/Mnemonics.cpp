#include "ui/Mnemonics.h"

#include "services/AccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct Captioned {
    QWidget* widget;
    QString text;
};

QString captionOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->buddy() ? label->text() : QString();
    return QString();
}

void setCaption(QWidget* widget, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
}

// Qt's text fields type the letter of an Alt+letter that no access key
// took, so a key meant for a button went into the text with the focus (a
// selected title replaced by "o"). In a window with access keys Alt with a
// letter, a digit or a sign only ever presses a control: one that none
// takes is dropped. Ctrl+Alt stays, the AltGr of some keyboards, which
// types the characters printed third on a key.
class AltTypesNothing : public QObject {
public:
    explicit AltTypesNothing(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("AltTypesNothing"));
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (held != Qt::AltModifier || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return widget && (widget == &m_window || m_window.isAncestorOf(widget));
    }

private:
    QWidget& m_window;
};

} // namespace

namespace Mnemonics {

namespace {

// On another page of the stack that holds `page`.
bool onOtherPage(const QWidget* widget, const QWidget* page)
{
    if (!page)
        return false;
    for (; widget; widget = widget->parentWidget())
        if (widget->parentWidget() == page->parentWidget())
            return widget != page;
    return false;
}

void GiveTo(QWidget& window, const QList<QWidget*>* only, const QWidget* page = nullptr)
{
    if (!window.findChild<QObject*>(QStringLiteral("AltTypesNothing"), Qt::FindDirectChildrenOnly))
        new AltTypesNothing(window);
    std::vector<Captioned> captioned;
    QSet<QChar> taken;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (onOtherPage(widget, page))
            continue;
        // A tab's key moves to its page, so a control may not take it too.
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (const QChar key = AccessKeys::KeyOf(tabs->tabText(i)); !key.isNull())
                    taken.insert(key);
            }
            continue;
        }
        const QString text = captionOf(widget);
        if (!text.trimmed().isEmpty())
            captioned.push_back({widget, text});
    }
    // Two controls with one key press neither: Qt only moves the focus
    // between them. The window's commands (its push buttons) keep their
    // keys first, then the other controls in the window's order; a later
    // control whose key is taken gets a free one, as one without a key does.
    std::stable_partition(captioned.begin(), captioned.end(),
                          [](const Captioned& c) { return qobject_cast<QPushButton*>(c.widget) != nullptr; });
    std::vector<Captioned> controls;
    for (const Captioned& control : captioned) {
        const bool mayChange = !only || only->contains(control.widget);
        const QChar key = AccessKeys::KeyOf(control.text);
        if (!key.isNull() && (!taken.contains(key) || !mayChange)) {
            taken.insert(key);
        } else if (mayChange) {
            controls.push_back({control.widget, key.isNull() ? control.text : AccessKeys::WithoutMark(control.text)});
        }
    }
    for (const Captioned& control : controls) {
        qsizetype at = -1;
        // A letter that starts a word, then any letter or digit.
        for (int pass = 0; pass < 2 && at < 0; ++pass) {
            for (qsizetype i = 0; i < control.text.size(); ++i) {
                const QChar c = control.text[i];
                const bool wordStart = i == 0 || !control.text[i - 1].isLetterOrNumber();
                if (!c.isLetterOrNumber() || (pass == 0 && !wordStart) || taken.contains(c.toLower()))
                    continue;
                at = i;
                break;
            }
        }
        if (at < 0) {
            // No letter left: the control goes without a key rather than
            // with one that another control holds.
            if (control.text != captionOf(control.widget))
                setCaption(control.widget, control.text);
            continue;
        }
        taken.insert(control.text[at].toLower());
        QString text = control.text;
        text.insert(at, u'&');
        setCaption(control.widget, text);
    }
}

} // namespace

void Give(QWidget& window)
{
    GiveTo(window, nullptr);
}

void Give(QWidget& window, const QList<QWidget*>& controls)
{
    GiveTo(window, &controls);
}

void Give(QWidget& window, const QList<QWidget*>& controls, const QWidget& page)
{
    GiveTo(window, &controls, &page);
}

} // namespace Mnemonics
