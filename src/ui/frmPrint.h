#pragma once
// The print dialog that the print job (PrintJob) shows before every print:
// all pages or a page range, printing in colour, and the printer set-up. It
// prints nothing itself; the job reads the choices after it closes, and
// prints only when pubWasCancelled is false.

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);
    ~frmPrint() override;

    // True from loading until Print accepts the choice.
    bool pubWasCancelled = true;

    // The two ways callers prepare the dialog. Whole: only the three buttons
    // stay in use. Range: all pages, the range 001 to 999, in colour.
    void PrepareWholePrint();
    void PrepareRangePrint();

    // The choices, read after the dialog has closed.
    bool PrintInColor() const;
    bool PrintAll() const;
    double FromPage() const;
    double ToPage() const;
    // The printer the set-up chose, kept from the last print.
    QPrinter& Printer();

    // The number a page box's text begins with (after blanks), 0 when it
    // begins with none: "12abc" is 12, "-3" is -3, "x" is 0.
    static double PageValue(const QString& text);

    // What Print does with the choice as it stands.
    struct RangeOutcome {
        bool accepted = false;
        bool firstPageSetToZero = false;  // the first page was below 0
        bool beep = false;
        bool message = false;             // "Please enter a valid page range."
    };
    static RangeOutcome CheckRange(bool printAll, const QString& fromText, const QString& toText);

    // The button handlers.
    void Print();
    void Cancel();
    // Answers whether the user confirmed the set-up.
    bool Setup();

    QWidget* picBtnBar;
    // Print is the default button, which Enter presses; Escape and the
    // close box cancel as Cancel does.
    QPushButton* btnPrint;
    QPushButton* btnCancel;
    QPushButton* btnSetup;
    QWidget* picPanel;
    QRadioButton* rdoAll;
    QRadioButton* rdoPages;
    QLabel* lblPageRange;
    QLineEdit* txtFrom;
    QLabel* lblTo;
    QLineEdit* txtTo;
    QCheckBox* chkColor;

private:
    void ColorPageBoxes();
};
