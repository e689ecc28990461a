/*
 * Turns a picture number into an icon by asking two sources in turn: the tree's icon key for the
 * number, then the name of a drawn picture, with a null icon when neither knows it.
 */
#include "listview/ui/ListPictures.h"

#include "listview/ListRowRules.h"
#include "ui/IconService.h"

namespace ListPictures {

namespace {

// An empty name, not an error, answers a number without a drawn picture.
QString DrawnPictureOf(int number)
{
    switch (number) {
    case ListRowRules::RecurringPicture: return QStringLiteral("recurring");
    case ListRowRules::ExceptionPicture: return QStringLiteral("exception");
    case ListRowRules::PerformancePicture: return QStringLiteral("performance");
    case ListRowRules::RecurrenceHeaderPicture: return QStringLiteral("recurring-header");
    case ListRowRules::PerformanceHeaderPicture: return QStringLiteral("performance-header");
    default: return QString();
    }
}

} // namespace

QIcon Picture(int number)
{
    const QString key = ListRowRules::IconKeyOf(number);
    // A number with a tree key never reaches the drawn names.
    if (!key.isEmpty())
        return IconService::instance().TreeIcon(key, Size);
    const QString drawn = DrawnPictureOf(number);
    if (drawn.isEmpty())
        return QIcon();
    // At the list's size alone, as the tree's icons beside them.
    return QIcon(IconService::instance().Picture(drawn).pixmap(Size, Size));
}

} // namespace ListPictures
