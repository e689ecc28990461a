/*
 * Carries values between a keyed set and a dialog's widgets, driven by a table of rows. Show looks
 * up each row's field, passes the value through ToControl and sets the widget; Read takes what the
 * widget holds and passes it through FromControl into a new set. A choice row names several
 * buttons, so ShowChoice and ReadChoice handle it, while ShowOne and ReadOne handle a single
 * widget. Nothing is kept between calls: widgets are found by object name each time.
 */
#include "ui/FieldBinding.h"

#include "ui/DayDateEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QWidget>

#include <vector>

namespace FieldBinding {

namespace {

// A choice's buttons: "rdoA=0 rdoB=1*" gives each button's name and value
// and which one stands for any other value.
struct ChoiceButton {
    QString Name;
    QVariant Value;
    bool Fallback;
};

// Splits at spaces, then at the first equals sign: "rdoMiddle=1*" gives the name rdoMiddle, the
// value 1 and the fallback mark, which is chopped off before the number is read. Names can
// therefore hold neither a space nor an equals sign.
std::vector<ChoiceButton> ChoiceButtons(const Row& row)
{
    std::vector<ChoiceButton> buttons;
    for (const QString& part : QString::fromLatin1(row.Control).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        Q_ASSERT(equals > 0);
        QString value = part.mid(equals + 1);
        const bool fallback = value.endsWith(QLatin1Char('*'));
        if (fallback)
            value.chop(1);
        buttons.push_back({part.left(equals), QVariant(value.toInt()), fallback});
    }
    return buttons;
}

// The entry of a list whose code is `code`; -1 when none has it.
int EntryOf(const QComboBox& combo, qint32 code)
{
    // The first match wins, and an entry without item data counts as code 0.
    for (int index = 0; index < combo.count(); ++index)
        if (combo.itemData(index).toInt() == code)
            return index;
    return -1;
}

QVariant ToControl(const Row& row, const QVariant& stored)
{
    return row.Map ? row.Map->ToControl(stored) : stored;
}

QVariant FromControl(const Row& row, const QVariant& shown)
{
    return row.Map ? row.Map->FromControl(shown) : shown;
}

// Values are compared as whole numbers. With "rdoA=0 rdoB=1*", a stored 0 checks rdoA, while 7
// matches neither and checks rdoB. With no match and no fallback the buttons stay as they are.
void ShowChoice(const QWidget& root, const Row& row, const QVariant& value)
{
    QAbstractButton* chosen = nullptr;
    QAbstractButton* fallback = nullptr;
    for (const ChoiceButton& b : ChoiceButtons(row)) {
        auto* button = root.findChild<QAbstractButton*>(b.Name);
        Q_ASSERT(button);
        if (!button)
            continue;
        if (b.Value.toInt() == value.toInt())
            chosen = button;
        if (b.Fallback)
            fallback = button;
    }
    // Just this one button is set; unchecking the others is left to the buttons' own exclusive
    // grouping.
    if (QAbstractButton* shown = chosen ? chosen : fallback)
        shown->setChecked(true);
}

// The first checked button in the row's order decides. With none checked and no fallback marked,
// the result is an invalid value, which makes Read leave the field out.
QVariant ReadChoice(const QWidget& root, const Row& row)
{
    QVariant fallback;
    for (const ChoiceButton& b : ChoiceButtons(row)) {
        const auto* button = root.findChild<const QAbstractButton*>(b.Name);
        if (button && button->isChecked())
            return b.Value;
        if (b.Fallback)
            fallback = b.Value;
    }
    return fallback;
}

// Each kind acts only on the widget class it expects; a widget of another class is left untouched.
void ShowOne(QWidget& control, Conversion kind, const QVariant& value)
{
    switch (kind) {
    case Conversion::Text:
        if (auto* box = qobject_cast<QLineEdit*>(&control)) {
            box->setText(value.toString());
            // A text longer than its box shows from its start.
            box->setCursorPosition(0);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(&control)) {
            text->setPlainText(value.toString());
        } else if (auto* label = qobject_cast<QLabel*>(&control)) {
            label->setText(value.toString());
        } else {
            const QMetaProperty user = control.metaObject()->userProperty();
            Q_ASSERT(user.isValid());
            user.write(&control, value.toString());
        }
        break;
    case Conversion::Check:
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            button->setChecked(value.toBool());
        break;
    case Conversion::ComboCode:
        // A code no entry has gives -1, which clears the selection. ReadOne then gives no value,
        // so Read leaves the field out rather than replacing the unknown code with another.
        if (auto* combo = qobject_cast<QComboBox*>(&control))
            combo->setCurrentIndex(EntryOf(*combo, value.toInt()));
        break;
    case Conversion::Colour:
        control.setProperty("color", QVariant(value.toInt()));
        break;
    case Conversion::Day:
        if (auto* day = qobject_cast<DayDateEdit*>(&control))
            day->setDay(value.toInt());
        break;
    // Show sends choice rows to ShowChoice before it gets here.
    case Conversion::Choice:
        break;
    }
}

// An invalid QVariant means that there is nothing to read, which differs from an empty text, a 0
// or a false: those are valid and do reach the record.
QVariant ReadOne(const QWidget& control, Conversion kind)
{
    switch (kind) {
    case Conversion::Text:
        if (const auto* box = qobject_cast<const QLineEdit*>(&control))
            return box->text();
        if (const auto* text = qobject_cast<const QPlainTextEdit*>(&control))
            return text->toPlainText();
        if (const auto* label = qobject_cast<const QLabel*>(&control))
            return label->text();
        if (const QMetaProperty user = control.metaObject()->userProperty(); user.isValid())
            return user.read(&control).toString();
        break;
    case Conversion::Check:
        if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
            return button->isChecked();
        break;
    case Conversion::ComboCode:
        if (const auto* combo = qobject_cast<const QComboBox*>(&control))
            if (combo->currentIndex() >= 0)
                return QVariant(combo->currentData().toInt());
        break;
    case Conversion::Colour:
        return QVariant(control.property("color").toInt());
    case Conversion::Day:
        if (const auto* day = qobject_cast<const DayDateEdit*>(&control))
            return QVariant(int(day->day()));
        break;
    case Conversion::Choice:
        break;
    }
    return {};
}

} // namespace

// Only a choice's Control text is split; for other kinds the whole text is one object name.
QStringList ControlNames(const Row& row)
{
    if (row.Kind != Conversion::Choice)
        return {QString::fromLatin1(row.Control)};
    QStringList names;
    for (const ChoiceButton& b : ChoiceButtons(row))
        names << b.Name;
    return names;
}

QList<QWidget*> Controls(const QWidget& root, const Row& row)
{
    QList<QWidget*> controls;
    for (const QString& name : ControlNames(row))
        if (auto* control = root.findChild<QWidget*>(name))
            controls << control;
    return controls;
}

void Show(const QWidget& root, std::span<const Row> rows, const Values& values)
{
    for (const Row& row : rows) {
        const auto found = values.constFind(QString::fromLatin1(row.Field));
        if (found == values.constEnd())
            continue;
        // Mapped before the kind is looked at, so a choice's button values are compared with the
        // mapped value, not the stored one.
        const QVariant shown = ToControl(row, *found);
        if (row.Kind == Conversion::Choice) {
            ShowChoice(root, row, shown);
            continue;
        }
        auto* control = root.findChild<QWidget*>(QString::fromLatin1(row.Control));
        Q_ASSERT(control);
        if (control)
            ShowOne(*control, row.Kind, shown);
    }
}

Values Read(const QWidget& root, std::span<const Row> rows)
{
    Values values;
    for (const Row& row : rows) {
        QVariant shown;
        if (row.Kind == Conversion::Choice) {
            shown = ReadChoice(root, row);
        } else if (const auto* control = root.findChild<const QWidget*>(QString::fromLatin1(row.Control))) {
            shown = ReadOne(*control, row.Kind);
        }
        // Tested before mapping, so FromControl is never handed an invalid value. A missing widget
        // also ends here with its field left out. When two rows name the same field, the later
        // one's value stands.
        if (shown.isValid())
            values.insert(QString::fromLatin1(row.Field), FromControl(row, shown));
    }
    return values;
}

} // namespace FieldBinding
