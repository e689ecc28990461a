/*
 * Lets the user choose between all pages and a page range, colour or not, and sets up the printer.
 * A caller may first call PrepareWholePrint or PrepareRangePrint, then shows the dialog and reads
 * pubWasCancelled and the getters. Print checks the typed range, then the printer, and accepts
 * only when both are settled; Setup serves its own button and also Print when a printer still has
 * to be picked. The printer is reached through Printer(), so set-up and printing work on the same
 * kept one.
 */
#include "ui/frmPrint.h"

#include "platform/FeedbackPort.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "ui/KeptPrinter.h"
#include "ui/OptionKeys.h"
#include "ui/ButtonBarStyle.h"
#include "ui/IconService.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QColor kPageBoxInactive(0xC0, 0xC0, 0xC0);
const QColor kPageBoxActive(0xFF, 0xFF, 0xFF);

QPushButton* barButton(const QString& caption, const QIcon& icon, QWidget* parent)
{
    auto* button = new QPushButton(icon, caption, parent);
    button->setIconSize(QSize(24, 24));
    button->setMinimumWidth(DialogSupport::TwipsToPixels(1545) - 20);
    return button;
}

QIcon themed(const char* name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    return IconService::instance().CommandIcon(QString::fromLatin1(name), *widget->style(), fallback);
}

// A raised panel with a border, as the options panel is drawn.
void drawRaisedBorder(QFrame* frame)
{
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
}

} // namespace

frmPrint::frmPrint(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    auto* bar = new QFrame(this);
    StyleAsButtonBar(*bar);
    picBtnBar = bar;
    btnPrint = barButton(cTranslator().GetContents(QStringLiteral("frmPrint.btnPrint")),
                         themed("document-print", QStyle::SP_DialogOkButton, this), bar);
    btnCancel = barButton(cTranslator().GetContents(QStringLiteral("frmPrint.btnCancel")),
                          themed("process-stop", QStyle::SP_DialogCancelButton, this), bar);
    btnSetup = barButton(cTranslator().GetContents(QStringLiteral("frmPrint.btnSetup")),
                         themed("document-properties", QStyle::SP_FileDialogDetailedView, this), bar);
    LayOutDialogButtons(*bar, *btnPrint, *btnCancel, *btnSetup);

    auto* panel = new QFrame(this);
    drawRaisedBorder(panel);
    picPanel = panel;
    rdoAll = new QRadioButton(panel);
    rdoPages = new QRadioButton(panel);
    lblPageRange = new QLabel(panel);
    txtFrom = new QLineEdit(panel);
    lblTo = new QLabel(panel);
    txtTo = new QLineEdit(panel);
    chkColor = new QCheckBox(panel);
    for (QLineEdit* box : {txtFrom, txtTo}) {
        // Page numbers; the first page may be typed below 0 and is then read as 0.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,4}")), box));
        // Five characters are a minus sign and four digits, the longest text the validator lets
        // through.
        box->setMaxLength(5);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 12);
        box->setAlignment(Qt::AlignRight);
    }
    // Checked before the toggled signal is connected, so the boxes are not coloured yet; the
    // constructor calls ColorPageBoxes itself once loading is done.
    rdoAll->setChecked(true);

    auto* range = new QHBoxLayout;
    range->addSpacing(20);
    range->addWidget(txtFrom);
    range->addWidget(lblTo);
    range->addWidget(txtTo);
    range->addStretch();
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(rdoAll);
    panelLayout->addWidget(rdoPages);
    panelLayout->addWidget(lblPageRange);
    panelLayout->addLayout(range);
    panelLayout->addSpacing(6);
    panelLayout->addWidget(chkColor);

    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(panel);
    middle->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(bar);
    layout->addStretch();
    layout->addLayout(middle);
    layout->addStretch();

    connect(btnPrint, &QPushButton::clicked, this, TrappedSlot("frmPrint - cmdPrint_Click", [this] { Print(); }));
    connect(btnCancel, &QPushButton::clicked, this, &frmPrint::Cancel);
    connect(btnSetup, &QPushButton::clicked, this, TrappedSlot("frmPrint - cmdSetup_Click", [this] { Setup(); }));
    // Whatever selects an option, a click, a key or a caller, recolours the boxes.
    connect(rdoAll, &QRadioButton::toggled, this, &frmPrint::ColorPageBoxes);

    // Loading.
    setWindowTitle(cTranslator().GetContents(QStringLiteral("frmPrint.Caption")));
    rdoAll->setText(cTranslator().GetContents(QStringLiteral("frmPrint.rdoAll")));
    rdoPages->setText(cTranslator().GetContents(QStringLiteral("frmPrint.rdoPages")));
    lblPageRange->setText(cTranslator().GetContents(QStringLiteral("frmPrint.lblPageRange")));
    lblTo->setText(cTranslator().GetContents(QStringLiteral("frmPrint.lblTo")));
    chkColor->setText(cTranslator().GetContents(QStringLiteral("frmPrint.chkColor")));
    ColorPageBoxes();
    // Holds for every way out except a completed Print, which alone clears it.
    pubWasCancelled = true;
    Mnemonics::Give(*this);
    OptionKeys::LeadInto(*rdoPages, *txtFrom);

    // Measured after the captions are set, so that longer translated texts widen the window
    // instead of being cut.
    setFixedSize(DialogSupport::TwipsToPixels(6765, 4215).expandedTo(sizeHint()));
}

frmPrint::~frmPrint() = default;

void frmPrint::PrepareWholePrint()
{
    // Only disables the controls and leaves their values alone: rdoAll is still checked from the
    // constructor, so Print accepts without reading the page boxes.
    for (QWidget* control : std::initializer_list<QWidget*>{rdoAll, rdoPages, lblPageRange, txtFrom, txtTo, lblTo, chkColor})
        control->setEnabled(false);
}

void frmPrint::PrepareRangePrint()
{
    // The range is filled in but not yet in force: while rdoAll is checked, CheckRange ignores
    // both boxes. Once the user picks rdoPages they read as pages 1 to 999.
    rdoAll->setChecked(true);
    txtFrom->setText(QStringLiteral("001"));
    txtTo->setText(QStringLiteral("999"));
    chkColor->setChecked(true);
}

bool frmPrint::PrintInColor() const
{
    return chkColor->isChecked();
}

bool frmPrint::PrintAll() const
{
    return rdoAll->isChecked();
}

double frmPrint::FromPage() const
{
    // Reads the box whichever option is selected, so the value means something only when PrintAll
    // answers false.
    return PageValue(txtFrom->text());
}

double frmPrint::ToPage() const
{
    return PageValue(txtTo->text());
}

QPrinter& frmPrint::Printer()
{
    return KeptPrinter::Of(KeptPrinter::Resolution::Screen);
}

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12, "-3" gives
// -3 and "2.5x" gives 2.5. Empty text, a lone sign or text that starts with a letter gives 0, so a
// caller cannot tell these from a typed 0.
double frmPrint::PageValue(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    const qsizetype digitsFrom = end;
    // isDigit also accepts the digits of other scripts; the bound of 128 keeps the scan to 0 to 9.
    while (end < t.size() && t.at(end).isDigit() && t.at(end).unicode() < 128)
        ++end;
    if (end < t.size() && t.at(end) == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t.at(end).isDigit() && t.at(end).unicode() < 128)
            ++end;
    }
    if (end == digitsFrom)
        return 0;
    bool ok = false;
    // A lone "." gets past the test above but fails to convert, and so ends as 0 too.
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

frmPrint::RangeOutcome frmPrint::CheckRange(bool printAll, const QString& fromText, const QString& toText)
{
    RangeOutcome outcome;
    if (printAll) {
        outcome.accepted = true;
        return outcome;
    }
    // A negative first page is raised to 0 before the comparison, so "-3" to "5" is accepted as 0
    // to 5, with the flag telling Print to correct the box.
    double from = PageValue(fromText);
    if (from < 0) {
        from = 0;
        outcome.firstPageSetToZero = true;
    }
    const double to = PageValue(toText);
    // The order decides the signal. "5" to "3" beeps and shows the message; two empty boxes give 0
    // to 0, which passes this test and gets the message alone from the next one. An empty first
    // box with "4" is accepted as 0 to 4.
    if (to < from) {
        outcome.beep = true;
        outcome.message = true;
    } else if (to < 1) {
        outcome.message = true;
    } else {
        outcome.accepted = true;
    }
    return outcome;
}

void frmPrint::Print()
{
    const RangeOutcome outcome = CheckRange(rdoAll->isChecked(), txtFrom->text(), txtTo->text());
    // Done even when the range is then refused, so the box shows the value that was judged, and
    // FromPage later returns the same 0.
    if (outcome.firstPageSetToZero)
        txtFrom->setText(QStringLiteral("0"));
    if (outcome.beep)
        FeedbackPort::current().beep();
    if (outcome.message)
        modFuncs::ShowErrorMessage(QStringLiteral("Please enter a valid page\nrange."), QStringLiteral("Invalid Page Range"));
    if (!outcome.accepted)
        return;
    // With neither a printer nor a file to print to, the user picks one in
    // the set-up first; a set-up cancelled leaves this dialog open, and so
    // does No to replacing a file there already.
    if (!KeptPrinter::SetUpToPrint(Printer(), [this] { return Setup(); }))
        return;
    // Set before accept ends the dialog, and only after the range and the printer have passed;
    // each earlier return leaves the dialog open and the flag untouched.
    pubWasCancelled = false;
    accept();
}

void frmPrint::Cancel()
{
    // Leaves pubWasCancelled alone, as the constructor has already set it to true.
    reject();
}

bool frmPrint::Setup()
{
    // The printer set-up only: the range and colour are this dialog's own.
    QPrintDialog setup(&Printer(), this);
    // These options are turned off so that the system dialog does not offer a second choice of
    // pages beside the one made here.
    setup.setOption(QAbstractPrintDialog::PrintPageRange, false);
    setup.setOption(QAbstractPrintDialog::PrintSelection, false);
    setup.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    setup.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // Takes the mnemonic mark out of the caption, "Set&up" becoming "Setup"; text() returns a
    // copy, so the button keeps its own.
    setup.setWindowTitle(btnSetup->text().remove(QLatin1Char('&')));
    // The result matters to Print, which goes on only after a confirmed set-up; a cancelled one
    // never reaches SetUpConfirmed.
    if (DialogSupport::RunModal(setup) != QDialog::Accepted)
        return false;
    KeptPrinter::SetUpConfirmed(Printer());
    return true;
}

void frmPrint::ColorPageBoxes()
{
    // Grey marks the boxes as not in use while all pages are selected, white as in use. Only the
    // colour changes: the boxes stay enabled, so a range can be typed in either state.
    const QColor color = rdoAll->isChecked() ? kPageBoxInactive : kPageBoxActive;
    for (QLineEdit* box : {txtFrom, txtTo}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, color);
        box->setPalette(palette);
    }
}
