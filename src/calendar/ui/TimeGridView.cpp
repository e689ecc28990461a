#include "calendar/ui/TimeGridView.h"

#include "calendar/ui/CalendarPictures.h"
#include "calendar/ui/TimeGridPainter.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/ui/DialogSupport.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

QStringList namesOf(const QString& list, int count)
{
    QStringList names = list.split(QLatin1Char(','));
    for (QString& name : names)
        name = name.trimmed();
    return names.size() >= count ? names : QStringList();
}

const QStringList& englishDayNames()
{
    static const QStringList names = namesOf(
        QStringLiteral("Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"), 7);
    return names;
}

const QStringList& englishMonthNames()
{
    static const QStringList names = namesOf(
        QStringLiteral("January,February,March,April,May,June,July,August,September,October,November,December"), 12);
    return names;
}

// The lane headers of a grid for lanes of a width: a column's caption, or a
// day's name, short month name and day ("Sunday, Dec 13"), the day name cut
// to three letters when the whole does not fit.
std::vector<QString> headersOf(const TimeGrid& grid, const TimeGridView& view, double laneWidth,
                               const QFontMetricsF& metrics)
{
    std::vector<QString> headers;
    for (const TimeGridLane& lane : grid.Lanes()) {
        if (grid.Mode() == TimeGridMode::Columns) {
            headers.push_back(lane.Caption);
            continue;
        }
        if (grid.Mode() == TimeGridMode::OneDay) {
            headers.emplace_back();
            continue;
        }
        const QString day = view.DayName(lane.Date);
        const QString rest = QStringLiteral("%1 %2").arg(view.ShortMonthName(lane.Date)).arg(Days::DayOfMonth(lane.Date));
        QString text = day + QStringLiteral(", ") + rest;
        if (metrics.horizontalAdvance(text) > laneWidth - 6)
            text = day.left(3) + QStringLiteral(", ") + rest;
        headers.push_back(text);
    }
    return headers;
}

} // namespace

TimeGridView::TimeGridView(TimeGridMode mode, QWidget* parent)
    : QWidget(parent)
    , m_grid(mode)
    , m_scroll(new QScrollBar(Qt::Vertical, this))
    , m_dayNames(englishDayNames())
    , m_monthNames(englishMonthNames())
{
    CalendarPictures::Prepare();
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 120);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
        if (!m_scrolling)
            m_topMinute = TopTime();
        update();
    });
}

TimeGridView::~TimeGridView() = default;

void TimeGridView::SetFirstTime(int minutes)
{
    m_grid.Settings.FirstTime = minutes;
    Changed();
}

void TimeGridView::SetLastTime(int minutes)
{
    m_grid.Settings.LastTime = minutes;
    Changed();
}

void TimeGridView::SetPrimeTimeStart(int minutes)
{
    m_grid.Settings.PrimeTimeStart = minutes;
    update();
}

void TimeGridView::SetPrimeTimeEnd(int minutes)
{
    m_grid.Settings.PrimeTimeEnd = minutes;
    update();
}

void TimeGridView::SetRowInterval(short code)
{
    m_grid.Settings.RowIntervalCode = code;
    Changed();
}

void TimeGridView::Set24Hour(bool on)
{
    m_grid.Settings.Hours24 = on;
    Changed();
}

void TimeGridView::SetTopTime(int minutes)
{
    m_grid.Settings.TopTime = minutes;
    ScrollToMinute(minutes);
}

int TimeGridView::TopTime() const
{
    EnsureScrollRange();
    const TimeGridMetrics m = ScreenMetrics();
    const int rows = int(std::floor(m_scroll->value() / m.RowHeight + 1e-6));
    return m.FirstMinute + rows * m.RowMinutes;
}

void TimeGridView::RemoveAllItems()
{
    m_grid.RemoveAllItems();
    m_selected = 0;
    Changed();
}

int TimeGridView::AddItem(int startMinutes, int endMinutes, DayNumber date, const QString& text, const QString& key)
{
    const int index = m_grid.AddItem(startMinutes, endMinutes, date, text, key);
    Changed();
    return index;
}

void TimeGridView::SetItemPicture(int index, int slot, short picture)
{
    TimeGridItem* item = m_grid.Item(index);
    if (!item || slot < 1 || slot > 3)
        return;
    item->Pictures[size_t(slot - 1)] = picture;
    update();
}

void TimeGridView::SetItemColor(int index, qint32 colour)
{
    if (TimeGridItem* item = m_grid.Item(index)) {
        item->Colour = colour;
        update();
    }
}

void TimeGridView::SetItemColumn(int index, qint32 columnKey)
{
    m_grid.PutItemInColumn(index, columnKey);
    Changed();
}

QString TimeGridView::ItemText(int index) const
{
    const TimeGridItem* item = m_grid.Item(index);
    return item ? item->Text : QString();
}

void TimeGridView::SetItemText(int index, const QString& text)
{
    if (TimeGridItem* item = m_grid.Item(index)) {
        item->Text = text;
        update();
    }
}

int TimeGridView::ItemStart(int index) const
{
    const TimeGridItem* item = m_grid.Item(index);
    return item ? item->Start : 0;
}

int TimeGridView::ItemEnd(int index) const
{
    const TimeGridItem* item = m_grid.Item(index);
    return item ? item->End : 0;
}

DayNumber TimeGridView::ItemDate(int index) const
{
    const TimeGridItem* item = m_grid.Item(index);
    return item ? item->Date : 0;
}

QString TimeGridView::ItemKey(int index) const
{
    const TimeGridItem* item = m_grid.Item(index);
    return item ? item->Key : QString();
}

void TimeGridView::SetItemKey(int index, const QString& key)
{
    if (TimeGridItem* item = m_grid.Item(index))
        item->Key = key;
}

short TimeGridView::ItemPicture(int index, int slot) const
{
    const TimeGridItem* item = m_grid.Item(index);
    if (!item || slot < 1 || slot > 3)
        return 0;
    return item->Pictures[size_t(slot - 1)];
}

qint32 TimeGridView::ItemColor(int index) const
{
    const TimeGridItem* item = m_grid.Item(index);
    return item && item->Colour ? *item->Colour : -1;
}

int TimeGridView::ItemAt(const QPoint& point) const
{
    return Layout().ItemAt(QPointF(point));
}

void TimeGridView::SelectItem(int index)
{
    const TimeGridItem* item = m_grid.Item(index);
    if (!item) {
        if (m_selected != 0) {
            m_selected = 0;
            update();
            emit itemDeselected();
        }
        return;
    }
    m_selected = index;
    const int lane = m_grid.LaneOf(*item);
    if (lane >= 0)
        LaneChosen(lane);
    update();
    emit itemSelected(index);
}

double TimeGridView::HeaderHeight() const
{
    return m_grid.Mode() == TimeGridMode::OneDay ? 0 : QFontMetricsF(font()).height() + 10;
}

TimeGridMetrics TimeGridView::ScreenMetrics() const
{
    const QFontMetricsF metrics(font());
    TimeGridMetrics m;
    const int scrollWidth = m_scroll->sizeHint().width();
    m.Area = QRectF(0, 0, std::max(0, width() - scrollWidth), height());
    m.HeaderHeight = HeaderHeight();
    m.StripLineHeight = std::ceil(metrics.height()) + 6;
    m.RowHeight = std::ceil(metrics.height()) + 6;
    m.GutterWidth = std::ceil(metrics.horizontalAdvance(m_grid.Settings.Hours24 ? QStringLiteral("00:00")
                                                                                 : QStringLiteral("12:00 AM"))) + 12;
    m.BusyBarWidth = BusyBarWidth();
    const auto [first, last] = TimeGridSettings::ShownRange(m_grid.Settings.FirstTime, m_grid.Settings.LastTime,
                                                            m_grid.Settings.RowMinutes());
    m.FirstMinute = first;
    m.LastMinute = last;
    m.RowMinutes = m_grid.Settings.RowMinutes();
    m.ScrollOffset = m_scroll->value();
    return m;
}

TimeGridLayout TimeGridView::Layout() const
{
    EnsureScrollRange();
    return TimeGridLayout(m_grid, ScreenMetrics());
}

std::vector<QString> TimeGridView::LaneHeaders() const
{
    const TimeGridLayout layout = Layout();
    const double laneWidth = layout.Lanes().empty() ? 0 : layout.Lanes().front().Header.width();
    return headersOf(m_grid, *this, laneWidth, QFontMetricsF(font()));
}

TimeGridPaintStyle TimeGridView::PaintStyle(const QFont& font) const
{
    TimeGridPaintStyle style;
    style.Font = font;
    style.Selected = m_selected;
    style.CurrentLane = CurrentLane();
    style.Hours24 = m_grid.Settings.Hours24;
    style.PrimeTimeStart = m_grid.Settings.PrimeTimeStart;
    style.PrimeTimeEnd = m_grid.Settings.PrimeTimeEnd;
    return style;
}

void TimeGridView::Changed()
{
    m_rangeStale = true;
    update();
}

void TimeGridView::EnsureScrollRange() const
{
    if (m_rangeStale)
        const_cast<TimeGridView*>(this)->UpdateScrollRange();
}

void TimeGridView::UpdateScrollRange()
{
    m_rangeStale = false;
    const TimeGridLayout layout = Layout();
    const TimeGridMetrics& m = layout.Metrics();
    const QRectF viewport = layout.GridViewport();
    m_scroll->setGeometry(int(m.Area.right()), int(viewport.top()), width() - int(m.Area.right()),
                          int(viewport.height()));
    m_scrolling = true;
    m_scroll->setRange(0, int(std::ceil(layout.MaxScroll())));
    m_scroll->setPageStep(std::max(1, int(viewport.height())));
    m_scroll->setSingleStep(int(m.RowHeight));
    const double rows = double(m_topMinute - m.FirstMinute) / m.RowMinutes;
    m_scroll->setValue(int(std::lround(std::max(0.0, rows) * m.RowHeight)));
    m_scrolling = false;
}

void TimeGridView::ScrollToMinute(int minute)
{
    m_topMinute = minute;
    Changed();
}

void TimeGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TimeGridLayout layout = Layout();
    TimeGridPaintStyle style = PaintStyle(font());
    const double laneWidth = layout.Lanes().empty() ? 0 : layout.Lanes().front().Header.width();
    style.Headers = headersOf(m_grid, *this, laneWidth, QFontMetricsF(font()));
    TimeGridPainter::Paint(painter, m_grid, layout, style);
    // The corner over the scroll bar.
    painter.fillRect(QRectF(layout.Metrics().Area.right(), 0, width() - layout.Metrics().Area.right(),
                            layout.GridViewport().top()),
                     palette().window());
}

void TimeGridView::resizeEvent(QResizeEvent*)
{
    m_rangeStale = true;
}

void TimeGridView::mousePressEvent(QMouseEvent* event)
{
    const TimeGridLayout layout = Layout();
    const QPointF point = event->position();
    const int lane = layout.LaneAt(point);
    const int index = layout.ItemAt(point);
    if (index != 0) {
        SelectItem(index);
        return;
    }
    if (lane >= 0) {
        LaneChosen(lane);
        update();
    }
    if (m_selected != 0)
        SelectItem(0);
}

bool TimeGridView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = ItemAt(help->pos());
        if (index != 0)
            QToolTip::showText(help->globalPos(), ItemText(index), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TimeGridView::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    m_scroll->setValue(m_scroll->value() - steps * 3 * m_scroll->singleStep());
    event->accept();
}

bool TimeGridView::Print(QPrinter& printer, const TimeGridPrintSetup& setup)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page(QPointF(0, 0), QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size()));

    QFont font(setup.FontName);
    font.setPointSizeF(8);
    QFont captionFont(setup.FontName);
    captionFont.setPointSizeF(11);
    captionFont.setBold(true);
    const QFontMetricsF metrics(font, &printer);
    const QFontMetricsF captionMetrics(captionFont, &printer);

    // The captions over the grid.
    const double captionHeight = captionMetrics.height() * 1.6;
    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     setup.Caption);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), captionHeight), Qt::AlignRight | Qt::AlignVCenter,
                     setup.SecondCaption);

    TimeGrid printed = m_grid;
    if (printed.Mode() == TimeGridMode::Days)
        printed.SetDayCount(setup.Days);
    printed.Settings.RowIntervalCode = setup.TimeUnits;
    const int rowMinutes = printed.Settings.RowMinutes();
    const auto [first, last] = TimeGridSettings::ShownRange(setup.FirstMinute, setup.LastMinute, rowMinutes);

    TimeGridMetrics m;
    m.Area = QRectF(page.left(), page.top() + captionHeight, page.width(), page.height() - captionHeight);
    m.HeaderHeight = printed.Mode() == TimeGridMode::OneDay ? 0 : metrics.height() * 1.8;
    m.StripLineHeight = metrics.height() * 1.5;
    m.GutterWidth = metrics.horizontalAdvance(printed.Settings.Hours24 ? QStringLiteral("00:00")
                                                                      : QStringLiteral("12:00 AM")) + metrics.height();
    m.BusyBarWidth = BusyBarWidth() > 0 ? metrics.height() * 0.6 : 0;
    m.FirstMinute = first;
    m.LastMinute = last;
    m.RowMinutes = rowMinutes;
    // The rows share the height that the headers and the strip leave.
    const TimeGridLayout trial(printed, m);
    const int rows = std::max(1, (last - first) / rowMinutes);
    m.RowHeight = trial.GridViewport().height() / rows;
    const TimeGridLayout layout(printed, m);

    TimeGridPaintStyle style = PaintStyle(font);
    style.Selected = 0;
    style.CurrentLane = -1;
    const double laneWidth = layout.Lanes().empty() ? 0 : layout.Lanes().front().Header.width();
    style.Headers = headersOf(printed, *this, laneWidth, metrics);
    TimeGridPainter::Paint(painter, printed, layout, style);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m.Area);
    return painter.end();
}

void TimeGridView::PrintWithDialog(const TimeGridPrintSetup& setup)
{
    QPrinter printer;
    printer.setDocName(setup.Caption);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (DialogSupport::RunModal(dialog) != QDialog::Accepted)
        return;
    if (!Print(printer, setup)) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("TimeGridView.NotPrintedMsg")),
                                   words.GetContents(QStringLiteral("TimeGridView.NotPrintedTitle")));
    }
}

QString TimeGridView::PrintCaption(DayNumber date) const
{
    return QStringLiteral("%1, %2. %3. %4")
        .arg(DayName(date), ShortMonthName(date))
        .arg(Days::DayOfMonth(date), 2, 10, QLatin1Char('0'))
        .arg(Days::Year(date));
}

void TimeGridView::setCalDayHeader(const QString&) {}

void TimeGridView::setDayNames(const QString& text)
{
    const QStringList names = namesOf(text, 7);
    m_dayNames = names.isEmpty() ? englishDayNames() : names;
    update();
}

void TimeGridView::setMonthNames(const QString& text)
{
    const QStringList names = namesOf(text, 12);
    m_monthNames = names.isEmpty() ? englishMonthNames() : names;
    update();
}

void TimeGridView::setCalTodayText(const QString&) {}

QString TimeGridView::DayName(DayNumber date) const
{
    return m_dayNames.value(Days::Weekday(date) - 1);
}

QString TimeGridView::ShortMonthName(DayNumber date) const
{
    return m_monthNames.value(Days::Month(date) - 1).left(3);
}
