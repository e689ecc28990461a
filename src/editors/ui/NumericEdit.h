#pragma once
// The editors' number field: a text field with spin buttons. The buttons,
// the arrow keys and the wheel step the value by one between a floor and a
// ceiling (NumberFieldRules::Spin); typed values are not held to them. A
// digits-only field swallows every other character; a field with an Enter
// target moves the focus there on Enter instead of confirming the dialog.

#include "editors/NumberFieldRules.h"

#include <QAbstractSpinBox>
#include <QPointer>

class NumericEdit : public QAbstractSpinBox {
    Q_OBJECT
    // The text, as a dialog's binding table reads and shows it.
    Q_PROPERTY(QString value READ value WRITE setValue USER true)
public:
    NumericEdit(double floor, double ceiling, QWidget* parent = nullptr);

    void setDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }
    bool digitsOnly() const { return m_digitsOnly; }
    void setEnterTarget(QWidget* target) { m_enterTarget = target; }
    double floor() const { return m_floor; }
    double ceiling() const { return m_ceiling; }
    void setCeiling(double ceiling) { m_ceiling = ceiling; }

    // The text as it stands, and the number it reads as (0 for none).
    QString value() const;
    double number() const;
    void setValue(const QString& text);
    void setNumber(qint64 number);

    // One press of a spin button; reports spun after the step.
    void Spin(NumberFieldRules::SpinDirection direction);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void spun();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double m_floor;
    double m_ceiling;
    bool m_digitsOnly = false;
    QPointer<QWidget> m_enterTarget;
};
