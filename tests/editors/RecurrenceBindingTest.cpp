// The recurrence editor's binding table and its recompute triggers, row by
// row: every row's field set in a recurrence, shown in the dialog, read back
// and written into another recurrence comes back as it was set; every
// control of the dialog that holds a value is bound or is the dialog's own
// code; every trigger names controls of the dialog, and each of its events
// recomputes the date range.

#include "editors/frmRecurrence.h"

#include "editors/ui/NumericEdit.h"
#include "editors/ui/RecurrenceFieldBindings.h"
#include "items/cMonthly.h"
#include "items/cRecurrence.h"
#include "ui/DayDateEdit.h"

#include "../items/GoalTestSupport.h"
#include "FullRecurrence.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <set>
#include <vector>

namespace {

using goaltest::d;
using FieldBinding::Conversion;
using FieldBinding::Row;
namespace Bindings = RecurrenceFieldBindings;

// The controls holding a value that the dialog handles itself: the
// appointment's length, which keeps a stored length no quarter hour gives.
const std::set<QString> kOwnCode = {QStringLiteral("txtDurationHours"), QStringLiteral("cboDuration")};

// A table's rows with what the recurrence must hold for them to be in play.
struct Table {
    std::string name;
    std::span<const Row> rows;
    std::function<void(cRecurrence&)> inPlay;
};

std::vector<Table> Tables()
{
    std::vector<Table> tables = {
        {"common", Bindings::Common(), [](cRecurrence&) {}},
        {"appointment", Bindings::Appointment(), [](cRecurrence&) {}},
        {"tracking", Bindings::Tracking(), [](cRecurrence& r) { r.PerformanceTrack = true; }},
        {"growth", Bindings::Growth(), [](cRecurrence& r) { r.PerformanceTrack = true; r.IncreaseStyle = 1; }},
    };
    for (const Bindings::PatternForm& form : Bindings::Patterns())
        tables.push_back({"pattern " + std::to_string(form.Style) + "/" + std::to_string(form.SubStyle), form.Rows,
                          [&form](cRecurrence& r) {
                              r.Pattern.RecStyle = form.Style;
                              r.Pattern.RecSubStyle = form.SubStyle;
                          }});
    for (const Bindings::EndRule& rule : Bindings::EndRules())
        tables.push_back({"end rule " + std::to_string(rule.Style), rule.Rows,
                          [&rule](cRecurrence& r) { r.Pattern.ADateStyle = rule.Style; }});
    return tables;
}

// The month picker cancelled: the schedule stays.
class CancelledMonthPicker : public MonthPicker {
public:
    bool Pick(std::array<bool, 32>&) override { return false; }
};

class RecurrenceBinding : public goaltest::GoalRoutine {
protected:
    CancelledMonthPicker monthPicker;
    MonthPicker::Override monthPickerInstalled{monthPicker};

    // An appointment's recurrence with a value in every field, which shows
    // every control of the dialog.
    cRecurrence Full() const { return editortest::FullRecurrence(file, ItemTypeCode::Appointment); }

    // A value of the row's field other than `now` that its control can show.
    static QVariant Other(const QWidget& dialog, const Row& row, const QVariant& now)
    {
        switch (row.Kind) {
        case Conversion::Check:
            return !now.toBool();
        case Conversion::Day:
            return now.toInt() + 3;
        case Conversion::ComboCode: {
            const auto* combo = dialog.findChild<const QComboBox*>(QString::fromLatin1(row.Control));
            for (int i = combo ? combo->count() - 1 : -1; i >= 0; --i)
                if (combo->itemData(i).toInt() != now.toInt())
                    return combo->itemData(i).toInt();
            ADD_FAILURE() << "no other entry in " << row.Control;
            return now;
        }
        case Conversion::Text:
            if (now.typeId() == QMetaType::QString)
                return now.toString() + QStringLiteral(" and more");
            if (now.typeId() == QMetaType::Float || now.typeId() == QMetaType::Double)
                return QVariant(now.toFloat() + 1.5f);
            return now.toInt() + 1;
        default:
            ADD_FAILURE() << "a conversion the dialog does not use";
            return now;
        }
    }
};

TEST_F(RecurrenceBinding, EveryRowShowsItsFieldAndReadsItBack)
{
    for (const Table& table : Tables()) {
        for (const Row& row : table.rows) {
            SCOPED_TRACE(table.name + ": " + row.Field);
            cRecurrence r = Full();
            table.inPlay(r);
            const FieldBinding::Values stored = Bindings::ValuesOf(r);
            const QString field = QString::fromLatin1(row.Field);
            ASSERT_TRUE(stored.contains(field)) << "not a stored field of a recurrence";

            frmRecurrence dialog(r, EditorMode::Edit);
            ASSERT_EQ(FieldBinding::Controls(dialog, row).size(), FieldBinding::ControlNames(row).size())
                << "a control not in the dialog";
            const std::span<const Row> one(&row, 1);

            // The dialog shows the recurrence's own value from its load; the
            // end date it recomputes.
            if (field != QStringLiteral("ADate"))
                EXPECT_EQ(FieldBinding::Read(dialog, one).value(field), stored.value(field)) << "shown by the load";

            // Another value set in the recurrence, shown, read back and
            // written comes back as it was set.
            const QVariant other = Other(dialog, row, stored.value(field));
            ASSERT_NE(other, stored.value(field));
            Bindings::Write(r, {{field, other}});
            FieldBinding::Show(dialog, one, Bindings::ValuesOf(r));
            cRecurrence written = Full();
            Bindings::Write(written, FieldBinding::Read(dialog, one));
            EXPECT_EQ(Bindings::ValuesOf(written).value(field), Bindings::ValuesOf(r).value(field));
        }
    }
}

TEST_F(RecurrenceBinding, EveryControlHoldingAValueIsBoundOrTheDialogsOwn)
{
    cRecurrence r = Full();
    frmRecurrence dialog(r, EditorMode::Edit);
    std::set<QString> bound;
    for (const Table& table : Tables())
        for (const Row& row : table.rows)
            for (const QString& name : FieldBinding::ControlNames(row))
                bound.insert(name);
    // The options choose which tables are in play.
    for (const Bindings::PatternForm& form : Bindings::Patterns()) {
        bound.insert(QString::fromLatin1(form.KindOption));
        if (form.FormOption)
            bound.insert(QString::fromLatin1(form.FormOption));
    }
    for (const Bindings::EndRule& rule : Bindings::EndRules())
        bound.insert(QString::fromLatin1(rule.Option));

    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        // A number or day field's own text box and pop-up are part of it.
        bool part = false;
        for (QWidget* above = control->parentWidget(); above && !part; above = above->parentWidget())
            part = qobject_cast<QAbstractSpinBox*>(above);
        if (part)
            continue;
        const bool holdsValue = qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control)
                                || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QComboBox*>(control)
                                || qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
        if (!holdsValue)
            continue;
        EXPECT_TRUE(bound.count(control->objectName()) || kOwnCode.count(control->objectName()))
            << "a control without a row: " << control->objectName().toStdString() << " ("
            << control->metaObject()->className() << ")";
    }
}

// The controls whose changes the date range depends on: the pattern's and
// the end rule's fields and options, the start and the month schedule's
// button (its label is not typed into).
std::set<QString> RangeControls()
{
    std::set<QString> controls = {QStringLiteral("cboSDatePreset"), QStringLiteral("dtpSDate"),
                                  QStringLiteral("btnMonthSchedule")};
    for (const Bindings::PatternForm& form : Bindings::Patterns()) {
        controls.insert(QString::fromLatin1(form.KindOption));
        if (form.FormOption)
            controls.insert(QString::fromLatin1(form.FormOption));
        for (const Row& row : form.Rows)
            if (row.Control != std::string_view("lblMonthSchedule"))
                controls.insert(QString::fromLatin1(row.Control));
    }
    for (const Bindings::EndRule& rule : Bindings::EndRules()) {
        controls.insert(QString::fromLatin1(rule.Option));
        for (const Row& row : rule.Rows)
            controls.insert(QString::fromLatin1(row.Control));
    }
    return controls;
}

QStringList NamesIn(const char* controls)
{
    return QString::fromLatin1(controls).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Raises one event of a trigger on its control as the user would.
void Raise(QWidget& control, int event)
{
    switch (event) {
    case frmRecurrence::OnChecked:
        if (auto* option = qobject_cast<QRadioButton*>(&control)) {
            if (option->isChecked()) {
                // Unchosen for a moment, its set's exclusivity lifted: the
                // kinds are a group of their own, the other options' sets
                // their frames.
                QButtonGroup* group = option->group();
                if (group)
                    group->setExclusive(false);
                option->setAutoExclusive(false);
                option->setChecked(false);
                option->setAutoExclusive(true);
                if (group)
                    group->setExclusive(true);
            }
            option->setChecked(true);
        }
        break;
    case frmRecurrence::OnClicked:
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            button->click();
        break;
    case frmRecurrence::OnChosen:
        if (auto* combo = qobject_cast<QComboBox*>(&control)) {
            combo->setCurrentIndex(combo->count() - 1);
            emit combo->activated(combo->currentIndex());
        }
        break;
    case frmRecurrence::OnDaySet:
        if (auto* day = qobject_cast<DayDateEdit*>(&control))
            emit day->dayChangedByUser(day->day() + 1);
        break;
    case frmRecurrence::OnSpun:
        if (auto* number = qobject_cast<NumericEdit*>(&control))
            number->Spin(NumberFieldRules::SpinDirection::Up);
        break;
    case frmRecurrence::OnKeyRelease: {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(&control, &release);
        break;
    }
    case frmRecurrence::OnMouseRelease: {
        QWidget* text = control.findChild<QLineEdit*>();
        const QPointF at(2, 2);
        QMouseEvent release(QEvent::MouseButtonRelease, at, text->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(text, &release);
        break;
    }
    case frmRecurrence::OnEdited:
        if (auto* text = control.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            text->selectAll();
            text->insert(QStringLiteral("5"));
        }
        break;
    case frmRecurrence::OnFocusOut: {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&control, &out);
        break;
    }
    default:
        ADD_FAILURE() << "an event the test cannot raise: " << event;
    }
}

TEST_F(RecurrenceBinding, EveryTriggerEventRecomputesAndEveryRangeControlHasATrigger)
{
    std::set<QString> triggered;
    for (const frmRecurrence::RecomputeTrigger& trigger : frmRecurrence::RecomputeTriggers())
        for (const QString& name : NamesIn(trigger.Controls)) {
            triggered.insert(name);
            for (int event = 1; event <= frmRecurrence::OnEdited; event <<= 1) {
                if (!(trigger.Events & event))
                    continue;
                SCOPED_TRACE(name.toStdString() + " event " + std::to_string(event));
                cRecurrence r = Full();
                frmRecurrence dialog(r, EditorMode::Edit);
                QWidget* control = dialog.findChild<QWidget*>(name);
                ASSERT_TRUE(control) << "not a control of the dialog";
                // The end date counts under "End by" only, the typed count
                // under "End after" only.
                if (name == QStringLiteral("dtpEndDate"))
                    dialog.rdoEndDate->setChecked(true);
                if (name == QStringLiteral("txtNumOccurrences"))
                    dialog.rdoOccurrences->setChecked(true);
                const int before = dialog.RecomputeCount();
                Raise(*control, event);
                EXPECT_GT(dialog.RecomputeCount(), before);
            }
        }
    for (const QString& control : RangeControls())
        EXPECT_TRUE(triggered.count(control)) << control.toStdString() << " recomputes nothing";
}

} // namespace
