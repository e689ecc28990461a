#pragma once
// The print dialog of the calendar's widgets that print themselves (the
// time-grid views and the task list): the user picks the printer, then the
// widget prints onto it. Cancelling prints nothing; a printer that does not
// start is said in the message of the two keys given.

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace CalendarPrintDialog {

void Run(QWidget* parent, const QString& documentName, const std::function<bool(QPrinter&)>& print,
         const QString& messageKey, const QString& titleKey);

} // namespace CalendarPrintDialog
