#pragma once
// The string editor: adds a string under a new key, or changes the text of
// an existing key or removes it, in the user's language, through a
// cTranslator. Its texts are fixed English, never looked up. It is reached
// through the main window's hidden String Options menu, which the About
// box's Ctrl+Alt+M shows and hides.

#include <QDialog>

class cTranslator;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class frmStringEditor : public QDialog {
    Q_OBJECT
public:
    enum Mode : short { AddString = 1, EditString = 2 };

    // pubMode and myTranslator are given here, before the dialog loads.
    frmStringEditor(short mode, cTranslator& translator, QWidget* parent = nullptr);

    // Open the editor modally on the translator's Key and Contents:
    // mode 2 changes or removes the string of Key, mode 1 adds one.
    static void Edit(cTranslator& translator, QWidget* parent = nullptr);
    static void CreateNew(cTranslator& translator, QWidget* parent = nullptr);

    const short pubMode;
    cTranslator& myTranslator;

    QLineEdit* txtKey;
    QPlainTextEdit* txtString;
    QPushButton* btnDeleteString;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // OK: refuses a blank key or text with a message and stays open;
    // otherwise stores (SaveData in mode 1, UpdateData in mode 2) and closes,
    // also when the key turned out to exist.
    void OK();
    // Delete: asks, and on Yes removes every row of the key and closes.
    void DeleteString();
    void Cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The commands of the main window's String Options menu.
namespace StringOptions {

// "Add String": the editor in mode 1 with an empty key and text.
void AddString(QWidget* parent = nullptr);
// "Edit String": asks for a key; opens the editor on it when it has a text,
// else says "Key was not found!".
void EditString(QWidget* parent = nullptr);

// Puts the "&String Options" menu with its two commands into the Help menu
// before `before` (after a separator), hidden, and answers the action that
// shows or hides it (for frmAbout::SetStringOptionsMenu).
QAction* AddMenu(QMenu& helpMenu, QAction* before, QWidget* dialogParent);

} // namespace StringOptions
