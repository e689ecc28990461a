#include "ui/DialogSupport.h"

#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DayDateEdit.h"
#include "ui/FocusReturn.h"
#include "ui/ModalDialogPort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

namespace DialogSupport {


QString TrimSpaces(const QString& text)
{
    return modFuncs::TrimSpaces(text);
}

int RunModal(QDialog& dialog)
{
    const FocusReturn back(dialog.parentWidget());
    return ModalDialogPort::current().Run(dialog);
}

QWidget* ActiveWindow()
{
    return QApplication::activeWindow();
}

namespace {

// Shown and enabled in its window, whichever of the window's pages is up:
// a page not shown is no reason, a field or frame hidden by the window is.
bool InUse(const QWidget& field, const QWidget& window)
{
    for (const QWidget* w = &field; w && w != &window; w = w->parentWidget()) {
        if (!w->isEnabled())
            return false;
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

void ShowTabsOf(QWidget& field)
{
    for (QWidget* page = &field; page; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
    }
}

// The words that name a date field in a message: its label's or button's
// caption, else the caption the window gives it, else its accessible name.
QString fieldCaption(const DayDateEdit& field)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(field.captionControl()))
        text = PlainCaption(label->text());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(field.captionControl()))
        text = PlainCaption(button->text());
    else
        text = CaptionOf(field);
    return text.isEmpty() ? PlainCaption(field.accessibleName()) : text;
}

} // namespace

bool DatesRead(QWidget& window, const std::function<void(QWidget& field)>& showPage)
{
    for (DayDateEdit* field : window.findChildren<DayDateEdit*>()) {
        if (!InUse(*field, window))
            continue;
        const DayDateEdit::Reading reading = field->ReadTyped();
        if (reading == DayDateEdit::Reading::Taken)
            continue;
        cTranslator words;
        // Days in the field's own form, as dates the user may type.
        const auto typeable = [field](DayNumber day) {
            return field->locale().toString(Days::ToDate(day), field->displayFormat());
        };
        if (reading == DayDateEdit::Reading::NotADate)
            modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("DateField.NotReadMsg"))
                                           .arg(fieldCaption(*field), field->text(),
                                                typeable(ProgramState::current().TodayDate)),
                                       words.GetContents(QStringLiteral("DateField.NotReadTitle")));
        else
            modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("DateField.OutOfRangeMsg"))
                                           .arg(fieldCaption(*field), field->text(), typeable(field->firstDay()),
                                                typeable(field->lastDay())),
                                       words.GetContents(QStringLiteral("DateField.OutOfRangeTitle")));
        if (showPage)
            showPage(*field);
        else
            ShowTabsOf(*field);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    return true;
}

QString PlainCaption(QString caption)
{
    // "&&" is an ampersand of the caption; a single "&" marks the access key.
    caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

QString CaptionOf(const QWidget& box)
{
    if (const QWidget* window = box.window())
        for (const QLabel* label : window->findChildren<const QLabel*>())
            if (label->buddy() == &box)
                return PlainCaption(label->text());
    return {};
}

void CloseWindow(QWidget& widget)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget.parentWidget()))
        sub->close();
    else
        widget.close();
}

} // namespace DialogSupport
