#pragma once
// How the calendar's task list prints itself: the font of its rows and the
// two captions over each page (the first also ends each page's footer).
// The calendar's print command heads it with the calendar's date.

#include <QString>

struct TaskListPrintSetup {
    QString FontName = QStringLiteral("Arial");
    QString Caption;        // over each page, on the left
    QString SecondCaption;  // over each page, on the right
};
