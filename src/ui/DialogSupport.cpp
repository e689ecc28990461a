#include "ui/DialogSupport.h"

#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DayDateEdit.h"
#include "ui/ModalDialogPort.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTabWidget>

namespace DialogSupport {


QString TrimSpaces(const QString& text)
{
    return modFuncs::TrimSpaces(text);
}

int RunModal(QDialog& dialog)
{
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

} // namespace

bool DatesRead(QWidget& window, const std::function<void(QWidget& field)>& showPage)
{
    for (DayDateEdit* field : window.findChildren<DayDateEdit*>()) {
        if (!InUse(*field, window) || field->ReadTyped())
            continue;
        cTranslator words;
        // Today in the field's own form, as a date the user may type.
        const QString example =
            field->locale().toString(Days::ToDate(ProgramState::current().TodayDate), field->displayFormat());
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("DateField.NotReadMsg"))
                                       .arg(field->caption(), field->text(), example),
                                   words.GetContents(QStringLiteral("DateField.NotReadTitle")));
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

void CloseWindow(QWidget& widget)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget.parentWidget()))
        sub->close();
    else
        widget.close();
}

} // namespace DialogSupport
