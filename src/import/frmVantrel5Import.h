#pragma once
// The edition-5 import window: the older routine file to read, the six
// kinds to copy, and Import Now, which runs the import into the open
// routine (Edition5ImportRules) and closes the window. Modal, opened from
// File > Import Vantrel 5.0 Data.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
struct Edition5Options;

class frmVantrel5Import : public QDialog {
public:
    explicit frmVantrel5Import(QWidget* parent = nullptr);

    // The file of the last Import Now that passed the file test.
    QString pubVantrel5Filename;

    void Browse();
    void ImportNow();
    Edition5Options Options() const;

    // Fills MainWindowParts::Vantrel5Import with this window, shown modally.
    static void InstallOpener();

    QGroupBox* fraFile;
    QLabel* lblFilesFolder;
    QLineEdit* txtVantrel5File;
    QPushButton* btnBrowse;
    QLabel* lblImportOptions;
    QCheckBox* chkImportObjectiveBranches;
    QCheckBox* chkImportCreed;
    QCheckBox* chkImportQuestion;
    QCheckBox* chkImportStimulant;
    QCheckBox* chkImportJournal;
    QCheckBox* chkImportScratchPad;
    QPushButton* btnExit;
    QPushButton* btnImport;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
