/*
 * Keeps the number as the text of the spin box's line edit, so a typed entry stands until a step
 * or a setter replaces it. Steps arrive through stepBy, which hands them to Spin one unit at a
 * time. Typed keys pass keyPressEvent first and validate after it; pasted text meets validate
 * alone.
 */
#include "editors/ui/NumericEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

NumericEdit::NumericEdit(double floor, double ceiling, QWidget* parent)
    : QAbstractSpinBox(parent)
    , m_floor(floor)
    , m_ceiling(ceiling)
{
    // Typed values stand as typed; nothing corrects them on leaving.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
}

QString NumericEdit::value() const
{
    return lineEdit()->text();
}

double NumericEdit::number() const
{
    return NumberFieldRules::ValueOf(value());
}

void NumericEdit::setValue(const QString& text)
{
    lineEdit()->setText(text);
}

void NumericEdit::setNumber(qint64 number)
{
    setValue(QString::number(number));
}

void NumericEdit::Spin(NumberFieldRules::SpinDirection direction)
{
    setValue(NumberFieldRules::Spin(value(), direction, m_floor, m_ceiling));
    emit spun();
}

// A Page Up passes 10 and so emits spun ten times, once after each unit; zero steps emit nothing.
void NumericEdit::stepBy(int steps)
{
    const auto direction = steps > 0 ? NumberFieldRules::SpinDirection::Up : NumberFieldRules::SpinDirection::Down;
    for (int i = 0; i < std::abs(steps); ++i)
        Spin(direction);
}

QAbstractSpinBox::StepEnabled NumericEdit::stepEnabled() const
{
    // A step beyond a bound gives the bound, so both buttons always work.
    return StepUpEnabled | StepDownEnabled;
}

// There is no Intermediate answer: an edit that breaks the pattern is refused at once. For that
// reason the patterns also accept unfinished entries such as an empty text, a lone "-" or "3.",
// while "1e3" is refused.
QValidator::State NumericEdit::validate(QString& input, int&) const
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression number(QStringLiteral(R"(^\s*-?[0-9]*\.?[0-9]*\s*$)"));
    return (m_digitsOnly ? digits : number).match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The target is a QPointer, so once that widget is destroyed the test fails and Enter takes
    // the usual path. Accepting the event keeps it from travelling on to the dialog and its
    // default button.
    if (enter && m_enterTarget) {
        m_enterTarget->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    // Only printable characters are filtered: Escape, Tab, Delete and the
    // shortcuts keep their usual meaning.
    if (m_digitsOnly && !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int code = event->text().at(0).unicode();
        if (NumberFieldRules::FilterKey(code) == NumberFieldRules::KeyOutcome::Swallow) {
            event->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}
