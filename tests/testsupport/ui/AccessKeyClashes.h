#pragma once
// The access keys of a window as the user meets them: each button, check
// box, radio button, tab and label with a buddy whose caption holds a
// letter or a digit needs a key, unless the window hides it, and no two of
// them that can show at once share one. Controls on two pages of one stack (a tab widget's pages, a
// stack of panels) never show at once; a tab's key works whatever page
// shows, so it may be no other control's.

#include "services/AccessKeys.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace accesskeys {

// Whether no stack holds the two on different pages of it.
inline bool ShowTogether(const QWidget* a, const QWidget* b)
{
    for (const QWidget* page = a; page; page = page->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        for (const QWidget* other = b; other; other = other->parentWidget()) {
            if (other->parentWidget() == stack) {
                if (other != page)
                    return false;
                break;
            }
        }
    }
    return true;
}

// Whether the window hides the control (or what holds it) for good, as
// a pane it does not use; a page of a stack is only hidden while another
// one shows.
inline bool HiddenByTheWindow(const QWidget* widget, const QWidget& window)
{
    for (; widget && widget != &window; widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)
            && !qobject_cast<const QStackedWidget*>(widget->parentWidget()))
            return true;
    }
    return false;
}

// One line for each control without a key ("no key: Every") and for each
// two that can show at once with one key ("one key: &Every / &Every day").
inline QStringList Clashes(const QWidget& window)
{
    struct Captioned {
        const QWidget* widget;
        QString text;
    };
    std::vector<Captioned> controls;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // A pop-up of a field (a date field's calendar) is a window of its own.
        if (widget->window() != &window || HiddenByTheWindow(widget, window))
            continue;
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                controls.push_back({tabs, tabs->tabText(i)});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            controls.push_back({widget, button->text()});
        } else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy()) {
            controls.push_back({widget, label->text()});
        }
    }
    // A caption without a letter or a digit ("...") cannot carry a key.
    std::erase_if(controls, [](const Captioned& c) {
        return std::none_of(c.text.begin(), c.text.end(), [](QChar ch) { return ch.isLetterOrNumber(); });
    });
    QStringList clashes;
    for (size_t i = 0; i < controls.size(); ++i) {
        const QChar key = AccessKeys::KeyOf(controls[i].text);
        if (key.isNull()) {
            clashes << QStringLiteral("no key: ") + controls[i].text;
            continue;
        }
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (AccessKeys::KeyOf(controls[j].text) == key && ShowTogether(controls[i].widget, controls[j].widget))
                clashes << QStringLiteral("one key: %1 / %2").arg(controls[i].text, controls[j].text);
        }
    }
    return clashes;
}

} // namespace accesskeys
