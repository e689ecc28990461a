/*
 * Surrounds the grid of QCalendarWidget with its own month bar, weekday labels and today button,
 * and hides the parts of Qt's that they replace. A change of page, from the arrows or elsewhere,
 * arrives through currentPageChanged at showMonth, which rewrites the title from the stored names.
 */
#include "ui/DayCalendar.h"

#include "services/ProgramState.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

DayCalendar::DayCalendar(QWidget* parent)
    : QCalendarWidget(parent)
{
    setFirstDayOfWeek(Qt::Sunday);
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The month bar and the day header carry the locale's names; ours
    // replace them, above and below Qt's grid.
    setNavigationBarVisible(false);
    setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);

    auto* bar = new QHBoxLayout;
    auto* previous = new QToolButton(this);
    previous->setArrowType(Qt::LeftArrow);
    previous->setAutoRaise(true);
    auto* next = new QToolButton(this);
    next->setArrowType(Qt::RightArrow);
    next->setAutoRaise(true);
    m_month = new QLabel(this);
    m_month->setAlignment(Qt::AlignCenter);
    QFont bold = m_month->font();
    bold.setBold(true);
    m_month->setFont(bold);
    bar->addWidget(previous);
    bar->addWidget(m_month, 1);
    bar->addWidget(next);

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        auto* name = new QLabel(this);
        name->setAlignment(Qt::AlignCenter);
        header->addWidget(name, 1);
        m_header.append(name);
    }

    m_today = new QPushButton(this);
    m_today->setFlat(true);
    // Kept so that withOurRows can ask both rows for their size.
    m_bar = bar;
    m_headerRow = header;

    // The base class has already laid out its grid, so the rows are inserted at 0 and 1 to stand
    // above it, while the button is appended below.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        box->insertLayout(0, bar);
        box->insertLayout(1, header);
        box->addWidget(m_today);
    }

    connect(previous, &QToolButton::clicked, this, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, this, &QCalendarWidget::showNextMonth);
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { showMonth(); });
    connect(m_today, &QPushButton::clicked, this, [this] {
        // Read at each click, so a later change of TodayDate is followed.
        const QDate today = Days::ToDate(ProgramState::current().TodayDate);
        setSelectedDate(today);
        // As a click on the day: the drop-down takes it and closes.
        emit clicked(selectedDate());
    });

    // These come after the labels exist, since both write to them. Until real names are set, the
    // weekday labels are blank and the month is a number.
    setDayHeader(QStringList{});
    setMonthNames(QStringList{});
}

void DayCalendar::setDayHeader(const QStringList& names)
{
    // A short list blanks the remaining labels; names after the seventh are ignored.
    for (int i = 0; i < 7; ++i)
        m_header[i]->setText(i < names.size() ? names[i].trimmed() : QString());
}

void DayCalendar::setDayHeaderVisible(bool visible)
{
    for (QLabel* name : m_header)
        name->setVisible(visible);
}

bool DayCalendar::isDayHeaderVisible() const
{
    // isHidden asks about the label itself, so the answer holds while the whole calendar is out of
    // view, when isVisible would be false. The labels are switched together, so the first speaks
    // for the row.
    return !m_header.isEmpty() && !m_header.first()->isHidden();
}

void DayCalendar::setMonthNames(const QStringList& names)
{
    m_monthNames = names;
    showMonth();
}

void DayCalendar::setTodayText(const QString& text)
{
    m_today->setText(text);
}

QString DayCalendar::dayHeaderText(int column) const
{
    // value yields a null pointer for a column outside the row, which becomes an empty text.
    return m_header.value(column) ? m_header.value(column)->text() : QString();
}

void DayCalendar::showMonth()
{
    const int month = monthShown();
    // Months count from 1 and the list from 0, so March reads entry 2; if the list is too short,
    // the title becomes "3 2026".
    const QString name = month - 1 < m_monthNames.size() ? m_monthNames[month - 1].trimmed() : QString::number(month);
    m_month->setText(QStringLiteral("%1 %2").arg(name).arg(yearShown()));
}

QSize DayCalendar::withOurRows(QSize grid) const
{
    // A layout can report a negative spacing, which would make the result too small.
    const int spacing = std::max(0, layout() ? layout()->spacing() : 0);
    const int rows = m_bar->sizeHint().height() + m_headerRow->sizeHint().height() + m_today->sizeHint().height();
    const int width = std::max({grid.width(), m_bar->sizeHint().width(), m_headerRow->sizeHint().width()});
    // Three added rows bring three more gaps: rows of 70 in total with a spacing of 4 add 82 to
    // the height.
    return QSize(width, grid.height() + rows + 3 * spacing);
}

QSize DayCalendar::sizeHint() const
{
    return withOurRows(QCalendarWidget::sizeHint());
}

QSize DayCalendar::minimumSizeHint() const
{
    return withOurRows(QCalendarWidget::minimumSizeHint());
}
