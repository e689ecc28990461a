#include "ui/DayDateEdit.h"

#include "ui/DayCalendar.h"
#include "services/NameList.h"
#include "services/ProgramState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The locale's short form, with the year written whole.
QString fieldFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// Forms a user may type over the field, besides its own.
const char* const TypedForms[] = {
    "d MMM yyyy", "d MMMM yyyy", "MMM d yyyy", "MMMM d yyyy", "d MMM yy", "MMM d yy", "yyyy M d",
};

// Text the typing may still grow into a date: a day, a month's name, a year.
bool mayBecomeDate(const QString& text)
{
    static const QRegularExpression allowed(QStringLiteral("^[\\p{L}\\d .,/-]*$"));
    return !text.trimmed().isEmpty() && allowed.match(text).hasMatch();
}

} // namespace

DayDateEdit::DayDateEdit(QWidget* parent)
    : QDateEdit(parent)
    , m_first(1)
    , m_last(ProgramState::MaxDate)
    , m_calendar(new DayCalendar(this))
{
    setDisplayFormat(fieldFormat());
    setCalendarPopup(true);
    setCalendarWidget(m_calendar);
    showRange(m_first);
    connect(this, &QDateEdit::dateChanged, this, [this] { onDateChanged(); });
}

void DayDateEdit::setDayRange(DayNumber first, DayNumber last)
{
    m_first = first;
    m_last = last;
    const DayNumber shown = day();
    showRange(std::min(first, shown));
}

void DayDateEdit::showRange(DayNumber earliestShown)
{
    const bool was = std::exchange(m_fromCode, true);
    setDateRange(Days::ToDate(std::min(earliestShown, m_first)), Days::ToDate(m_last));
    m_fromCode = was;
}

void DayDateEdit::setDay(DayNumber value)
{
    const bool was = std::exchange(m_fromCode, true);
    showRange(value);
    setDate(Days::ToDate(value));
    m_fromCode = was;
    m_reported = day();
    setToolTip(longText());
}

DayNumber DayDateEdit::day() const
{
    return Days::FromDate(date());
}

void DayDateEdit::onDateChanged()
{
    setToolTip(longText());
    if (m_fromCode || day() == m_reported)
        return;
    // The user picks from the first day on; an earlier day shown for a
    // stored date is no longer offered once they move away from it.
    if (day() < m_first) {
        setDay(m_first);
    } else if (minimumDate() < Days::ToDate(m_first)) {
        showRange(m_first);
    }
    // The field may announce one typed date twice; the user changed it once.
    m_reported = day();
    emit dayChangedByUser(day());
}

QString DayDateEdit::longText() const
{
    const DayNumber d = day();
    const int weekday = Days::Weekday(d);
    const int month = Days::Month(d);
    const QString dayName = weekday - 1 < m_dayNames.size() ? m_dayNames[weekday - 1] : QLocale().dayName(weekday == 1 ? 7 : weekday - 1);
    const QString monthName = month - 1 < m_monthNames.size() ? m_monthNames[month - 1] : QLocale().monthName(month);
    return QStringLiteral("%1, %2 %3 %4").arg(dayName).arg(Days::DayOfMonth(d)).arg(monthName).arg(Days::Year(d));
}

void DayDateEdit::setCalDayHeader(const QString& text)
{
    m_calendar->setDayHeader(NameList(text));
}

void DayDateEdit::setDayNames(const QString& text)
{
    m_dayNames = NameList(text);
    setToolTip(longText());
}

void DayDateEdit::setMonthNames(const QString& text)
{
    m_monthNames = NameList(text);
    m_calendar->setMonthNames(m_monthNames);
    setToolTip(longText());
}

void DayDateEdit::setCalTodayText(const QString& text)
{
    m_calendar->setTodayText(text);
}

QDate DayDateEdit::parseTyped(const QString& text) const
{
    // Punctuation between the parts is taken as a space, so that "Dec. 18,
    // 2026", "18-Dec-2026" and "2026/12/18" read as the forms above.
    QString simple = text;
    simple.replace(QRegularExpression(QStringLiteral("[.,/-]")), QStringLiteral(" "));
    QStringList words = simple.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 3)
        return {};
    const QLocale english = QLocale::c();
    for (QString& word : words) {
        if (!word.front().isLetter() || word.size() < 3)
            continue;
        for (int month = 1; month <= 12; ++month) {
            const QString translated = month - 1 < m_monthNames.size() ? m_monthNames[month - 1].trimmed() : QString();
            const bool isTranslated = !translated.isEmpty() && translated.startsWith(word, Qt::CaseInsensitive);
            const bool isEnglish = english.monthName(month).startsWith(word, Qt::CaseInsensitive);
            const bool isLocal = QLocale().monthName(month).startsWith(word, Qt::CaseInsensitive);
            if (isTranslated || isEnglish || isLocal) {
                word = english.monthName(month, QLocale::ShortFormat);
                break;
            }
        }
    }
    const QString joined = words.join(QLatin1Char(' '));
    for (const char* form : TypedForms) {
        const QString format = QString::fromLatin1(form);
        const QDate date = english.toDate(joined, format);
        if (!date.isValid())
            continue;
        // Two digits name a year of this century, not of the 1900s.
        return format.contains(QLatin1String("yyyy")) ? date : date.addYears(100);
    }
    return {};
}

QValidator::State DayDateEdit::validate(QString& text, int& pos) const
{
    // The field's own reading may rewrite the text; text it refuses stays
    // as typed.
    QString own = text;
    int ownPos = pos;
    const QValidator::State state = QDateEdit::validate(own, ownPos);
    if (state == QValidator::Invalid && mayBecomeDate(text))
        return QValidator::Intermediate;
    // A whole date the field's own reading would take, but one the user may
    // not pick (before the first day, while a stored earlier day is shown),
    // waits as typed for OK to refuse.
    if (state == QValidator::Acceptable) {
        const QDate date = locale().toDate(own, displayFormat());
        if (date.isValid() && !admits(Days::FromDate(date)))
            return QValidator::Intermediate;
    }
    text = own;
    pos = ownPos;
    return state;
}

QDate DayDateEdit::typedDate() const
{
    const QString text = lineEdit()->text();
    const QDate own = locale().toDate(text.trimmed(), displayFormat());
    return own.isValid() ? own : parseTyped(text);
}

bool DayDateEdit::admits(DayNumber value) const
{
    return (value >= m_first && value <= m_last) || value == day();
}

bool DayDateEdit::textTaken() const
{
    QString text = lineEdit()->text();
    int pos = 0;
    return validate(text, pos) == QValidator::Acceptable;
}

bool DayDateEdit::takeTyped()
{
    if (textTaken())
        return false;
    const QDate typed = typedDate();
    if (!typed.isValid() || !admits(Days::FromDate(typed)))
        return false;
    const DayNumber wanted = Days::FromDate(typed);
    if (wanted == day())
        lineEdit()->setText(textFromDateTime(dateTime()));
    else
        setDate(Days::ToDate(wanted));
    return true;
}

DayDateEdit::Reading DayDateEdit::ReadTyped()
{
    if (textTaken() || takeTyped())
        return Reading::Taken;
    return typedDate().isValid() ? Reading::OutOfRange : Reading::NotADate;
}

void DayDateEdit::keyPressEvent(QKeyEvent* event)
{
    // The whole date, not the part the cursor is in: typing replaces it.
    if (event->matches(QKeySequence::SelectAll)) {
        lineEdit()->selectAll();
        event->accept();
        return;
    }
    // A typed date is taken here and Enter goes on to the dialog's default
    // button; the field's own reading of the text would report the change
    // a second time. Text that cannot be taken goes on to it as typed, for
    // OK to refuse.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !textTaken()) {
        takeTyped();
        event->ignore();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DayDateEdit::focusInEvent(QFocusEvent* event)
{
    if (textTaken()) {
        QDateEdit::focusInEvent(event);
        return;
    }
    // The spin box's own focus step shows the day again over text it has
    // not taken: the text takes the focus as typed, all of it selected, to
    // be typed over.
    QApplication::sendEvent(lineEdit(), event);
    QWidget::focusInEvent(event);
    lineEdit()->selectAll();
}

void DayDateEdit::focusOutEvent(QFocusEvent* event)
{
    takeTyped();
    if (textTaken()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The spin box would put the day shown back over text it cannot take,
    // or move a date outside the range to the range's end: such text stays
    // the user's, for the window's OK to tell them about.
    QApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
}
