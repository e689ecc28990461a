#pragma once
// The spell-check dialog: one misspelt word, which the editor has marked
// in its text box, with the dictionary's suggestions; Replace puts the
// "Change to" text in its place, Ignore leaves it, Cancel (and Escape, and
// the close box) ends the check. It is the program's SpellPort.

#include "platform/SpellPort.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSpellCheck : public QDialog {
    Q_OBJECT
public:
    frmSpellCheck(const QString& word, const QStringList& suggestions, QWidget* parent = nullptr);

    // What the user chose; Cancel until a button says otherwise.
    SpellAnswer pubAnswer;

    QLabel* lblWord;
    QLineEdit* txtWord;
    QLabel* lblChangeTo;
    QLineEdit* txtChangeTo;
    QLabel* lblSuggestions;
    QListWidget* lstSuggestions;
    QPushButton* btnReplace;
    QPushButton* btnIgnore;
    QPushButton* btnCancel;

    void Replace();
    void Ignore();
    void reject() override;
};

// Makes frmSpellCheck the program's spell-check dialog.
void InstallSpellDialog();
