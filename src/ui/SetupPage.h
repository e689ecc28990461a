#pragma once
// The page the two set-up windows (a new routine, a new import file) are
// drawn on: a white page with an underlined title over a form of
// right-aligned labels beside their boxes, OK and Cancel under the form,
// all centred, and a footer at the bottom left.

#include <utility>

class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class SetupPage {
public:
    // The page and its title, in dialog.
    explicit SetupPage(QDialog& dialog);

    // The next row of the form: a right-aligned label, the buddy of field.
    QLabel* AddRow(QWidget* field);
    // The next row as a text box and its label; a maxLength of 0 takes any
    // length. Read as std::tie(label, box) = page.AddTextRow(...).
    std::pair<QLabel*, QLineEdit*> AddTextRow(int maxLength, bool secret, int minimumWidthTwips);

    // OK (the default button), Cancel and the footer, made after the rows
    // so that the tab order runs down the form first; then the layout.
    void Finish();

    QWidget* const Page;
    QLabel* const Title;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QLabel* Footer = nullptr;

private:
    QLineEdit* NewTextBox(int maxLength, bool secret, int minimumWidthTwips) const;

    QDialog& m_dialog;
    QFormLayout* const m_form;
};
