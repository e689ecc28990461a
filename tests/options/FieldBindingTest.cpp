// The binding machinery on a small form: what a list without a choice and
// radio buttons without a checked one give back, which button stands for a
// value no button has, and that a field without a value leaves its control
// alone.

#include "ui/FieldBinding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using FieldBinding::Conversion;
using FieldBinding::Row;

const FieldBinding::ValueMap kDoubled = {
    [](const QVariant& stored) { return QVariant(stored.toInt() * 2); },
    [](const QVariant& shown) { return QVariant(shown.toInt() / 2); },
};

const Row kRows[] = {
    {"Name", "txtName", Conversion::Text},
    {"Kind", "cboKind", Conversion::ComboCode},
    {"Half", "cboHalf", Conversion::ComboCode, &kDoubled},
    {"Size", "rdoSmall=0 rdoMiddle=1* rdoLarge=2", Conversion::Choice},
};

class Form : public QWidget {
public:
    Form()
    {
        name = Named<QLineEdit>("txtName");
        kind = Named<QComboBox>("cboKind");
        half = Named<QComboBox>("cboHalf");
        for (QComboBox* list : {kind, half}) {
            for (int code : {4, 8, 12})
                list->addItem(QString::number(code), code);
            list->setCurrentIndex(-1);
        }
        small = Named<QRadioButton>("rdoSmall");
        middle = Named<QRadioButton>("rdoMiddle");
        large = Named<QRadioButton>("rdoLarge");
    }
    template <typename W>
    W* Named(const char* objectName)
    {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(objectName));
        return w;
    }
    QLineEdit* name;
    QComboBox *kind, *half;
    QRadioButton *small, *middle, *large;
};

TEST(FieldBinding, ListsWithoutAChoiceGiveNothingAndAChoiceFallsBackToItsMarkedButton)
{
    Form form;
    // Nothing chosen: the lists' fields are left out, the choice reads its
    // marked button's value.
    const FieldBinding::Values empty = FieldBinding::Read(form, kRows);
    EXPECT_EQ(empty, (FieldBinding::Values{{QStringLiteral("Name"), QString()}, {QStringLiteral("Size"), 1}}));

    FieldBinding::Show(form, kRows,
                       {{QStringLiteral("Name"), QStringLiteral("Ann")},
                        {QStringLiteral("Kind"), 8},
                        {QStringLiteral("Half"), 6},
                        {QStringLiteral("Size"), 2}});
    EXPECT_EQ(form.name->text(), QStringLiteral("Ann"));
    EXPECT_EQ(form.kind->currentText(), QStringLiteral("8"));
    EXPECT_EQ(form.half->currentText(), QStringLiteral("12")) << "the stored value goes through the row's map";
    EXPECT_TRUE(form.large->isChecked());
    EXPECT_EQ(FieldBinding::Read(form, kRows),
              (FieldBinding::Values{{QStringLiteral("Name"), QStringLiteral("Ann")},
                                    {QStringLiteral("Kind"), 8},
                                    {QStringLiteral("Half"), 6},
                                    {QStringLiteral("Size"), 2}}));

    // A value no entry or button has: the list shows no choice, the choice
    // its marked button. A field without a value leaves its control.
    FieldBinding::Show(form, kRows, {{QStringLiteral("Kind"), 5}, {QStringLiteral("Size"), 9}});
    EXPECT_EQ(form.kind->currentIndex(), -1);
    EXPECT_TRUE(form.middle->isChecked());
    EXPECT_EQ(form.name->text(), QStringLiteral("Ann"));
    EXPECT_EQ(form.half->currentText(), QStringLiteral("12"));
}

TEST(FieldBinding, TheControlsOfARowAreFoundByName)
{
    Form form;
    EXPECT_EQ(FieldBinding::ControlNames(kRows[3]),
              (QStringList{QStringLiteral("rdoSmall"), QStringLiteral("rdoMiddle"), QStringLiteral("rdoLarge")}));
    EXPECT_EQ(FieldBinding::Controls(form, kRows[3]), (QList<QWidget*>{form.small, form.middle, form.large}));
    const Row missing = {"Gone", "txtGone", Conversion::Text};
    EXPECT_TRUE(FieldBinding::Controls(form, missing).isEmpty());
}

} // namespace
