#pragma once
// The "Print Journal" dialog: which journal entries to print (the journal
// window's date, a date range, the entries ticked in a list of all of them,
// or the previous days, weeks, months, quarters or years), restricted to a
// topic on request, each entry on its own pages on request. Print hands the
// choice to the journal print composer and closes the dialog.

#include "journal/JournalPrintPlan.h"

#include <QDialog>
#include <memory>

class DayDateEdit;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frmJournalPrint : public QDialog {
    Q_OBJECT
public:
    // journalText is the plain text of the entry the journal window shows
    // on journalDate; a blank one leaves nothing to print on that date.
    frmJournalPrint(const QString& journalText, DayNumber journalDate, QWidget* parent = nullptr);
    ~frmJournalPrint() override;

    // The chosen range (JournalPrintRules::JournalPrintRange) and the
    // separate-page box's state.
    int SelectedRange = 0;
    bool SeparatePages = false;

    // The unit of the interval chosen: "d", "m", "yyyy", "ww" or "q".
    QString IntervalUnit() const { return m_intervalUnit; }
    // The ids of the ticked entries, in list order.
    std::vector<qint32> TickedEntryIds() const;
    // The choice as the controls hold it; nullopt when the topic box is
    // ticked without a topic.
    std::optional<JournalPrintChoice> Choice() const;

    // The button handlers. Print asks for a topic when the topic box is
    // ticked without one and then stays open; otherwise it prints and
    // closes. With neither a printer nor a file to print to, it runs the
    // set-up first and stays open when that is cancelled.
    void Print();
    // Answers whether the user confirmed the set-up.
    bool Setup();
    void Cancel();
    // The range options' handler.
    void ChooseRange(int range);

    // Shows every non-empty text of the array, one a line, in one box.
    static void DisplayArray(const QStringList& texts);

    // The printer that Setup sets up and Print prints on.
    QPrinter& Printer();

    QWidget* picBtnBar = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSetup = nullptr;
    QWidget* picPanel = nullptr;
    QRadioButton* optRange[4] = {};
    QLabel* lblFromDate = nullptr;
    DayDateEdit* dtpPrintFrom = nullptr;
    QLabel* lblToDate = nullptr;
    DayDateEdit* dtpPrintTo = nullptr;
    QSpinBox* txtLast = nullptr;
    QComboBox* cboInterval = nullptr;
    QListWidget* lstEntries = nullptr;
    QCheckBox* chkTopics = nullptr;
    QComboBox* cboTopics = nullptr;
    QCheckBox* chkSeparate = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void LoadEntriesList();
    void LoadTopics();
    void ApplyTopicBox();

    QString m_intervalUnit;
    DayNumber m_journalDate = 0;
};
