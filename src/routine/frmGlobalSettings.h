#pragma once
// The global settings editor: the folder of routine files, the external
// video player switch and the seven default terms of new routines, with the
// three derived folders shown read-only. OK checks the entries in a fixed
// order, stores them in cGlobalSettings and writes them; Cancel, or closing
// the window, stores nothing.

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class cGlobalSettings;

class frmGlobalSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmGlobalSettings(cGlobalSettings& settings, QWidget* parent = nullptr);

    // What the dialog's boxes hold.
    struct Entries {
        bool useExternalVideoPlayer = false;
        // Objective, goal, task, appointment, creed, question, stimulant.
        std::array<QString, 7> terms;
        QString filesFolder;
    };
    static constexpr int FilesFolderEntry = 7;

    // The first entry that OK refuses: a term blank after trimming or not
    // plain words (RoutineTerms::IsPlain) (0..6 in the order above), then a
    // blank files folder (FilesFolderEntry); -1 when all pass.
    static int FirstRefusedEntry(const Entries& entries);
    // Puts the entries into the settings, terms as typed, and writes them;
    // answers whether all were stored (if not, the settings hold what the
    // store holds, and the failure has been told with which values went in:
    // see cGlobalSettings::UpdateData).
    static bool StoreEntries(const Entries& entries, cGlobalSettings& settings);

    Entries entries() const;

    // The handlers of the buttons.
    void OnOK();
    void OnFilesFolder();
    void OnTermDefault();
    void OnHelp();

    // Makes SettingsEditorPort show this dialog modally.
    static void InstallAsEditor();

    QTabWidget* tabMain = nullptr;
    QLineEdit* txtFilesFolder = nullptr;
    QLineEdit* txtAttachmentsFolder = nullptr;
    QLineEdit* txtImagesFolder = nullptr;
    QLineEdit* txtImportFilesFolder = nullptr;
    QPushButton* btnFilesFolder = nullptr;
    QCheckBox* chkVideo = nullptr;
    std::array<QLineEdit*, 7> txtTerms{};
    QPushButton* btnTermDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    void translate();
    void fill();

    cGlobalSettings& m_settings;
    std::array<QLabel*, 7> m_termLabels{};
    std::array<QLabel*, 4> m_folderLabels{};
    class QGroupBox* m_fraFolders = nullptr;
    class QGroupBox* m_fraTerminology = nullptr;
};
