#pragma once
// The scratch pad: a maximised child window of pages of text, one page
// shown at a time, chosen by title; the page is stored as the user types.
// Pages are added, renamed, deleted and marked as the default page here;
// the page prints and is spell-checked; a strip of seven buttons turns the
// highlighted text into a new item. Registered with cWindow as
// "ScratchPad" of type 3.

#include "journal/ScratchPadConversion.h"
#include "journal/cScratchPad.h"
#include "services/cWindow.h"
#include "ui/StoreNotice.h"
#include "ui/WindowRegistration.h"

#include <QWidget>

#include <functional>
#include <optional>

class SpellChecker;

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;

class frmScratchPad : public QWidget, public cWindowClient {
    Q_OBJECT
public:
    explicit frmScratchPad(QWidget* parent = nullptr);
    ~frmScratchPad() override;

    // The page shown; Id -1 while none is.
    cScratchPad pubScratchPad;

    // Fills the page list with the pages that have a title, by title.
    void LoadScratchPadTitles();
    // Shows the page object as it stands: its list entry, text and mark.
    void LoadScratchPadEntry();
    // Stores the editor's text as the page's contents, as one user action,
    // unless the page holds it already. Answers whether it is stored; a
    // failure has been told, and the editor keeps the text.
    bool SaveScratchPadEntry();
    // Stores the page as the editor holds it, then shows it again.
    void Redraw() override;
    void Unload() override { m_registration.Unload(); }

    // The commands, as their controls run them. SwitchPage runs on the
    // user's choice in the page list only.
    void SwitchPage();
    void AddPage();
    void EditPage();
    void DeletePage();
    void MakeDefault();
    void Print();
    // The check over the page, keeping each word's format, then the page
    // stored, then the box saying the check is over.
    void SpellCheck(const SpellChecker& checker);
    void Convert(ScratchPadConversion::Button button);

    // The page's text as stored: Qt rich text; text without markup (of
    // earlier versions and new routines) is read as plain text.
    static void ShowContents(QTextEdit& editor, const QString& contents);

    // A new scratch pad among the main window's children, on the page
    // of the Id when one is given, given the focus.
    static frmScratchPad* Open(std::optional<qint32> pageId);
    // Fills the main window's View menu, toolbar and start-up entry.
    static void InstallOpeners();

    QWidget* picBtnBar = nullptr;
    QLabel* lblScratchPadTopics = nullptr;
    QComboBox* cboScratchPadTopics = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QCheckBox* chkDefault = nullptr;
    QToolButton* btnSpellCheck = nullptr;
    QToolButton* btnPrint = nullptr;
    QLabel* lblScratchPad = nullptr;
    QWidget* picScratchPad = nullptr;
    QToolButton* btnObjective = nullptr;
    QToolButton* btnGoal = nullptr;
    QToolButton* btnTask = nullptr;
    QToolButton* btnAppointment = nullptr;
    QToolButton* btnCreed = nullptr;
    QToolButton* btnQuestion = nullptr;
    QToolButton* btnStimulant = nullptr;
    QTextEdit* rtfScratchPad = nullptr;
    // Shown while the page as typed is not stored.
    StoreNotice* lblNotSaved = nullptr;

private:
    void BuildControls();
    // Runs the steps as one user action on the page's file under `what`;
    // answers whether they answered true and all was stored.
    bool StorePage(const QString& what, const std::function<bool()>& steps);

    // The page stored as the editor holds it, as one user action: not
    // stored and not to be tried again when its row has gone or its title
    // is too long for its column; failed when the file was not written (a
    // full disk, a file another program holds).
    StoreNotice::Outcome StorePageAsTyped();

    WindowRegistration m_registration{*this, *this};
};
