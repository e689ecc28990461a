// The item and state pictures the calendar, the task list, the list view,
// the reports and the coach draw: every name a window asks for is one of the
// program's drawn pictures, drawn at its size, in colour or grey as meant.

#include "calendar/ui/CalendarPictures.h"
#include "listview/ListRowRules.h"
#include "listview/ui/ListPictures.h"
#include "reports/ReportAttachments.h"
#include "reports/ReportDocument.h"
#include "ui/IconService.h"

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace {

QImage Drawn(const QString& name, int size)
{
    return IconService::instance().Picture(name).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels are drawn, and how many of those are not grey.
std::pair<int, int> Ink(const QImage& image)
{
    int drawn = 0, coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++drawn;
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    }
    return {drawn, coloured};
}

TEST(ProgramPictures, EachIsDrawnAtItsSizesInColourOrGreyAsMeant)
{
    const QStringList& names = IconService::ProgramPictureNames();
    ASSERT_FALSE(names.isEmpty());
    std::set<QByteArray> looks;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const int size = IconService::PictureSize(name);
        ASSERT_GT(size, 0);
        const QIcon icon = IconService::instance().Picture(name);
        ASSERT_FALSE(icon.isNull());
        // Drawn for the screen and, larger, for print: never blown up.
        for (int scale : {1, 2, 4})
            EXPECT_TRUE(icon.availableSizes().contains(QSize(size * scale, size * scale))) << scale;
        const QImage image = Drawn(name, size);
        ASSERT_EQ(image.size(), QSize(size, size));
        const auto [drawn, coloured] = Ink(image);
        EXPECT_GT(drawn, size * size / 10);
        // The column headers' looks are grey; a box is grey on white; every
        // other picture shows its colour.
        const bool grey = name.endsWith(QLatin1String("-header")) || name == QLatin1String("mark-clear") ||
                          name == QLatin1String(ReportPicture::EmptyBox);
        if (grey)
            EXPECT_EQ(coloured, 0);
        else
            EXPECT_GT(coloured, 0);
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_TRUE(looks.insert(bytes).second) << "looks like another picture";
    }
    EXPECT_TRUE(IconService::instance().Picture(QStringLiteral("no-such-picture")).isNull());
    EXPECT_EQ(IconService::PictureSize(QStringLiteral("no-such-picture")), 0);
}

TEST(ProgramPictures, EveryNameTheWindowsUseIsDrawn)
{
    struct Case {
        std::string user;
        QString name;
        int size;
    };
    std::vector<Case> cases;
    for (int number = 1; number <= CalendarPictures::LastPicture; ++number)
        cases.push_back({"calendar picture " + std::to_string(number), CalendarPictures::Name(number), 16});
    for (int mark = 0; mark < CalendarPictures::MarkCount; ++mark)
        cases.push_back({"task list mark " + std::to_string(mark), CalendarPictures::MarkName(mark), 16});
    using ReportAttachments::Marker;
    for (Marker marker : {Marker::Sound, Marker::Video, Marker::FileLink, Marker::WebLink})
        cases.push_back({"report marker " + std::to_string(int(marker)), ReportAttachments::PictureName(marker), 16});
    // The performance record's boxes, which the coach's checklist shows too.
    cases.push_back({"empty box", QString::fromLatin1(ReportPicture::EmptyBox), 13});
    cases.push_back({"ticked box", QString::fromLatin1(ReportPicture::TickedBox), 13});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_TRUE(IconService::ProgramPictureNames().contains(c.name)) << c.name.toStdString();
        EXPECT_EQ(IconService::PictureSize(c.name), c.size);
    }
    // Numbers outside the calendar's name no picture.
    for (int number : {0, CalendarPictures::LastPicture + 1})
        EXPECT_TRUE(CalendarPictures::Name(number).isEmpty()) << number;
    EXPECT_TRUE(CalendarPictures::MarkName(CalendarPictures::MarkCount).isEmpty());

    for (short number : {ListRowRules::RecurringPicture, ListRowRules::ExceptionPicture,
                         ListRowRules::PerformancePicture, ListRowRules::RecurrenceHeaderPicture,
                         ListRowRules::PerformanceHeaderPicture}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(ListPictures::Picture(number).pixmap(ListPictures::Size).size(),
                  QSize(ListPictures::Size, ListPictures::Size));
    }
    EXPECT_TRUE(ListPictures::Picture(0).isNull());
}

} // namespace
