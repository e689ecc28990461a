#pragma once
// The edition-5 import window: the older routine file to read, the six
// kinds to copy, and Import Now, which runs the import into the open
// routine (Edition5ImportRules) and closes the window. Modal, opened from
// File > Import Vantrel 5.0 Data.

#include "platform/JetReader.h"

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
    // How Import Now waits for the file to be read (the reader and its time
    // limit); the window adds its own Cancel.
    JetReader::Waiting Reading;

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

    // Exit, Escape and the close box; while the file is being read they
    // cancel the reading instead.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Set while Import Now waits for the file to be read: what Cancel sets.
    bool* m_cancelReading = nullptr;
};
