// The preferences dialog's binding table, row by row: a preference set
// beforehand shows in its control, a control the user changes is stored by
// OK; and every control on the pages that holds a value is bound by a row
// or is one of the few the dialog handles itself.

#include "options/OptionsFixture.h"

#include "ui/ColorButton.h"
#include "options/OptionsPages.h"
#include "options/ui/OptionsFieldBindings.h"
#include "schema/PreferenceFields.h"
#include "testsupport/StandInMainWindow.h"
#include "ui/DayDateEdit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <set>

namespace {

using namespace optionstest;
using FieldBinding::Conversion;
using FieldBinding::Row;

// The controls of the pages that hold a value and are the dialog's own
// code: the password boxes, the report styles' editors and the objective
// ticks.
const std::set<QString> kOwnCode = {
    QStringLiteral("txtPassword"),   QStringLiteral("txtVerify"),      QStringLiteral("chkRemovePassword"),
    QStringLiteral("cboReportArea"), QStringLiteral("cboBorderStyle"), QStringLiteral("ctBorderColor"),
    QStringLiteral("ctBackColor"),   QStringLiteral("ctObjectives"),
};

// A choice's buttons as the row writes them: "rdoA=0* rdoB=1".
std::vector<std::pair<QString, int>> Buttons(const Row& row)
{
    std::vector<std::pair<QString, int>> buttons;
    for (QString part : QString::fromLatin1(row.Control).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        part.remove(QLatin1Char('*'));
        const QStringList pair = part.split(QLatin1Char('='));
        buttons.emplace_back(pair[0], pair[1].toInt());
    }
    return buttons;
}

template <typename Widget>
Widget* Find(const QWidget& dialog, const QString& name)
{
    auto* widget = dialog.findChild<Widget*>(name);
    EXPECT_TRUE(widget) << name.toStdString();
    return widget;
}

class OptionsBinding : public OptionsRoutine {
protected:
    void SetUp() override
    {
        OptionsRoutine::SetUp();
        // A user's routine: names and a word for every term, which OK asks for.
        cRoutine& routine = cRoutine::instance();
        routine.First = QStringLiteral("Ann");
        routine.Last = QStringLiteral("Lee");
        for (QString* term : {&routine.ObjectiveTerm, &routine.GoalTerm, &routine.TaskTerm, &routine.AppointmentTerm,
                              &routine.CreedTerm, &routine.QuestionTerm, &routine.StimulantTerm})
            if (term->isEmpty())
                *term = QStringLiteral("Item");
        installed.emplace(window);
    }
    void TearDown() override
    {
        installed.reset();
        OptionsRoutine::TearDown();
    }
    StandInMainWindow window;
    std::optional<MainWindowPort::Override> installed;

    // The value the row's control shows, read from the widget and given as
    // the preference stores it; none for a list without a choice.
    static QVariant Shown(const QWidget& dialog, const Row& row)
    {
        const QString name = QString::fromLatin1(row.Control);
        switch (row.Kind) {
        case Conversion::Text: return Find<QLineEdit>(dialog, name)->text();
        case Conversion::Check: return Find<QAbstractButton>(dialog, name)->isChecked();
        case Conversion::ComboCode: {
            const QComboBox* combo = Find<QComboBox>(dialog, name);
            if (combo->currentIndex() < 0)
                return {};
            return row.Map ? row.Map->FromControl(combo->currentData()) : combo->currentData().toInt();
        }
        case Conversion::Colour: return Find<ColorButton>(dialog, name)->color();
        case Conversion::Day: return Find<DayDateEdit>(dialog, name)->day();
        case Conversion::Choice:
            for (const auto& [button, value] : Buttons(row))
                if (Find<QRadioButton>(dialog, button)->isChecked())
                    return value;
            return {};
        }
        return {};
    }

    // The values, as stored, the control can be given, two at least.
    static std::vector<QVariant> Choices(const QWidget& dialog, const Row& row, const Prefs::Field& field)
    {
        switch (row.Kind) {
        case Conversion::Text:
            return {QStringLiteral("Wy").left(field.size), QStringLiteral("Zq").left(field.size)};
        case Conversion::Check: return {true, false};
        case Conversion::ComboCode: {
            std::vector<QVariant> codes;
            const QComboBox* combo = Find<QComboBox>(dialog, QString::fromLatin1(row.Control));
            for (int i = 0; i < combo->count(); ++i)
                if (Choosable(*combo, i))
                    codes.push_back(row.Map ? row.Map->FromControl(combo->itemData(i)) : combo->itemData(i).toInt());
            return codes;
        }
        case Conversion::Colour: return {0x00123456, 0x00654321};
        case Conversion::Day: return {46000, 46123};
        case Conversion::Choice: {
            std::vector<QVariant> values;
            for (const auto& [button, value] : Buttons(row))
                values.push_back(value);
            return values;
        }
        }
        return {};
    }

    // One of the choices other than `now`, from the end of the list.
    static QVariant Other(const std::vector<QVariant>& choices, const QVariant& now)
    {
        for (auto it = choices.rbegin(); it != choices.rend(); ++it)
            if (*it != now)
                return *it;
        ADD_FAILURE() << "no other value to choose";
        return now;
    }

    // The user gives the control a value.
    static void Change(QWidget& dialog, const Row& row, const QVariant& value)
    {
        const QString name = QString::fromLatin1(row.Control);
        switch (row.Kind) {
        case Conversion::Text: Find<QLineEdit>(dialog, name)->setText(value.toString()); break;
        case Conversion::Check: Find<QAbstractButton>(dialog, name)->setChecked(value.toBool()); break;
        case Conversion::ComboCode: {
            QComboBox* combo = Find<QComboBox>(dialog, name);
            for (int i = 0; i < combo->count(); ++i)
                if ((row.Map ? row.Map->FromControl(combo->itemData(i)) : combo->itemData(i).toInt()) == value) {
                    Pick(*combo, i);
                    return;
                }
            ADD_FAILURE() << "no entry for " << value.toString().toStdString();
            break;
        }
        case Conversion::Colour: Find<ColorButton>(dialog, name)->setColor(value.toInt()); break;
        case Conversion::Day: Find<DayDateEdit>(dialog, name)->setDay(value.toInt()); break;
        case Conversion::Choice:
            for (const auto& [button, v] : Buttons(row))
                if (v == value.toInt())
                    Find<QRadioButton>(dialog, button)->setChecked(true);
            break;
        }
    }
};

TEST_F(OptionsBinding, EveryRowShowsItsPreferenceAndOKStoresTheChangedControl)
{
    for (const Row& row : OptionsFieldBindings::Rows()) {
        SCOPED_TRACE(row.Field);
        const Prefs::Field* field = Prefs::FindField(QString::fromLatin1(row.Field));
        ASSERT_TRUE(field);
        cRoutine& routine = cRoutine::instance();

        // A value other than the one stored, set before the dialog opens.
        QVariant before;
        {
            frmOptions dialog(OptionsPage::First);
            before = Other(Choices(dialog, row, *field), Prefs::Get(routine, *field));
        }
        Prefs::Set(routine, *field, before);

        frmOptions dialog(OptionsPage::First);
        dialog.show();
        EXPECT_EQ(Shown(dialog, row), before);

        const QVariant after = Other(Choices(dialog, row, *field), before);
        Change(dialog, row, after);
        dialog.btnOK->click();
        ASSERT_FALSE(dialog.pubWasCancelled);
        EXPECT_EQ(Prefs::Get(routine, *field), after);
        // Stored in the file, not only in memory.
        routine.Load();
        EXPECT_EQ(Prefs::Get(routine, *field), after);
    }
}

TEST_F(OptionsBinding, EveryControlHoldingAValueIsBoundAndEveryRowReachesAFieldAndItsControls)
{
    frmOptions dialog(OptionsPage::First);
    std::set<QString> fields, bound;
    for (const Row& row : OptionsFieldBindings::Rows()) {
        SCOPED_TRACE(row.Field);
        EXPECT_TRUE(Prefs::FindField(QString::fromLatin1(row.Field)));
        EXPECT_TRUE(fields.insert(QString::fromLatin1(row.Field)).second) << "a field bound twice";
        const QStringList names = FieldBinding::ControlNames(row);
        EXPECT_EQ(FieldBinding::Controls(dialog, row).size(), names.size()) << "a control not in the dialog";
        for (const QString& name : names)
            EXPECT_TRUE(bound.insert(name).second) << name.toStdString() << " bound twice";
    }

    int seen = 0;
    for (short page = OptionsPage::First; page <= OptionsPage::Last; ++page)
        for (QWidget* control : dialog.PageBox(page)->findChildren<QWidget*>()) {
            // A day field's own text box is part of it.
            if (qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
                continue;
            const bool holdsValue = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
                                    || qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)
                                    || qobject_cast<ColorButton*>(control) || qobject_cast<DayDateEdit*>(control)
                                    || qobject_cast<QListWidget*>(control);
            if (!holdsValue)
                continue;
            ++seen;
            EXPECT_TRUE(bound.count(control->objectName()) || kOwnCode.count(control->objectName()))
                << control->objectName().toStdString() << " on page " << page << " has no row";
        }
    EXPECT_EQ(std::size_t(seen), bound.size() + kOwnCode.size());
}

TEST_F(OptionsBinding, TheHoursAreStoredInMinutesAndShownAsTheirTimeRow)
{
    for (const Row& row : OptionsFieldBindings::Rows()) {
        if (QByteArray(row.Field) != "CalendarTimeStart")
            continue;
        ASSERT_TRUE(row.Map);
        EXPECT_EQ(row.Map->FromControl(25).toInt(), 360);
        EXPECT_EQ(row.Map->ToControl(360).toInt(), 25);
        return;
    }
    FAIL() << "no row for the calendar's start";
}

} // namespace
