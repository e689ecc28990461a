#pragma once
// The routine manager "File Options": the routine files and import files of
// the two files folders, with create, open, copy, restore and delete, and
// the choice of the routine opened at start-up. A child window of the main
// window, registered as "RtnManager" with window type 1. The logic lives in
// RtnManagerLists; this window wires its controls to it.

#include "routine/RtnManagerLists.h"
#include "services/cWindow.h"
#include "ui/ListRefill.h"
#include "ui/WindowRegistration.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

class frmRtnManager : public QWidget, public cWindowClient {
    Q_OBJECT
public:
    explicit frmRtnManager(QWidget* parent = nullptr);
    ~frmRtnManager() override;

    // Key of the highlighted item of each list; empty while none is.
    QString pubRoutineItemKey;
    QString pubImportItemKey;
    // False while the window itself sets the load-on-start-up box.
    bool pubUserClickedChkLoadOnStartUp = true;

    // Empties and refills both lists from their folders; a folder that is
    // missing or cannot be read leaves its list with Create New alone and
    // is named in a message.
    void LoadListBoxes();
    // A refresh leaves the lists as they are.
    void Redraw() override {}
    // The controls follow the window through their layouts; this keeps
    // the tab control at its least size.
    void ResizeXs();
    // Closes the window and takes it out of the window registry.
    void Unload() override { m_registration.Unload(); }
    bool IsUnloaded() const { return m_registration.IsUnloaded(); }

    // Handlers, callable by tests as the controls call them.
    // The highlighted item of a list changed (click, arrow keys, refill):
    // its key is stored and the buttons follow it.
    void OnRoutineHighlightChanged();
    void OnImportHighlightChanged();
    // Double click or Enter on the highlighted item.
    void OnRoutineDoubleClick();
    void OnImportDoubleClick();
    void OnRtnOpen();
    void OnRtnOpenOther();
    void OnRtnNew();
    void OnRtnBackup();
    void OnRtnRestore();
    void OnRtnDelete();
    void OnImpOpen();
    void OnImpOpenOther();
    void OnImpNew();
    void OnImpDelete();
    void OnLoadOnStartUpClicked();
    // The key-up handler: Ctrl+Alt+O (Shift not held) closes the open
    // routine and asks for a routine file in the user's data folder.
    // Answers whether the key was the shortcut.
    bool HandleKeyUp(int key, Qt::KeyboardModifiers modifiers);

    // The list items' file keys, in list order (the Create New item first).
    static QStringList Keys(const QListWidget& list);

    QWidget* picSplash = nullptr;
    QTabWidget* tabMain = nullptr;
    QListWidget* lvwRoutine = nullptr;
    QListWidget* lvwImport = nullptr;
    QPushButton* btnRtnOpen = nullptr;
    QPushButton* btnRtnOpenOther = nullptr;
    QPushButton* btnRtnNew = nullptr;
    QPushButton* btnRtnBackup = nullptr;
    QPushButton* btnRtnRestore = nullptr;
    QPushButton* btnRtnDelete = nullptr;
    QPushButton* btnRtnHelp = nullptr;
    QPushButton* btnRtnCancel = nullptr;
    QCheckBox* chkLoadOnStartUp = nullptr;
    QPushButton* btnImpOpen = nullptr;
    QPushButton* btnImpOpenOther = nullptr;
    QPushButton* btnImpNew = nullptr;
    QPushButton* btnImpBackup = nullptr;
    QPushButton* btnImpDelete = nullptr;
    QPushButton* btnImpHelp = nullptr;
    QPushButton* btnImpCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fills a list from its folder; answers whether the folder could be
    // listed.
    bool fillList(QListWidget& list, RtnManagerLists::ListKind kind, const QString& folder);
    bool FillListBoxes();
    // Enter, Return and Delete on a list act on its highlighted item.
    bool listKeyPressed(QListWidget& list, const QKeyEvent& key);
    void openChosenRoutine();
    // After an opening from this window: closes it once a routine is open;
    // otherwise makes sure a routine manager is shown.
    static void afterOpening(const QPointer<frmRtnManager>& self);
    void openFromDialog(const QString& folder, const char* traceLabel);
    void showRoutineSetup();

    WindowRegistration m_registration{*this, *this};
    // Both lists, listed again after a folder that could not be.
    ListRefill m_lists{*this, [this] { return FillListBoxes(); }};
};
