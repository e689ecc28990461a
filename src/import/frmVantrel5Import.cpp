/*
 * Runs the modal window that copies chosen kinds of item from an edition 5 file into the open
 * routine. Browse fills the path box, and ImportNow passes that path, the ticks and the open
 * routine's file name to Edition5ImportRules, which does the import. During that call
 * m_cancelReading points at a flag local to ImportNow, and reject sets the flag instead of closing
 * the window. Only a Completed outcome closes it as accepted.
 */
#include "import/frmVantrel5Import.h"

#include "import/edition5/Edition5ImportRules.h"
#include "services/MainWindowParts.h"
#include "platform/FileDialogPort.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/HelpKey.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by SetTopic and keyPressEvent, so both lead to the same help page.
const QString kHelpTopic = QStringLiteral("Vantrel6/Importing_Vantrel_5_Data.htm");

QFrame* line(QFrame::Shape shape, QWidget* parent)
{
    auto* l = new QFrame(parent);
    l->setFrameShape(shape);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

frmVantrel5Import::frmVantrel5Import(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmVantrel5Import"));
    setWindowTitle(QStringLiteral("Vantrel 5.0 Import Utility"));
    // InstallOpener builds the window on the stack, so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    FillBackground(*this, Qt::white);

    fraFile = new QGroupBox(QStringLiteral("Vantrel 5.0 File"), this);
    lblFilesFolder = new QLabel(QStringLiteral("&Select Vantrel 5.0 file to import from:"), fraFile);
    txtVantrel5File = new QLineEdit(fraFile);
    // Only Browse fills the box; a path is shown as it is, never typed.
    txtVantrel5File->setReadOnly(true);
    lblFilesFolder->setBuddy(txtVantrel5File);
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), fraFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtVantrel5File, 1);
    fileRow->addWidget(btnBrowse);
    auto* fileLayout = new QVBoxLayout(fraFile);
    fileLayout->addWidget(lblFilesFolder);
    fileLayout->addLayout(fileRow);

    lblImportOptions = new QLabel(QStringLiteral("Import Options:"), this);
    lblImportOptions->setAlignment(Qt::AlignRight | Qt::AlignTop);
    chkImportObjectiveBranches = new QCheckBox(QStringLiteral("Import &Objective Branches"), this);
    chkImportCreed = new QCheckBox(QStringLiteral("Import &Creed Items"), this);
    chkImportQuestion = new QCheckBox(QStringLiteral("Import &Question Items"), this);
    chkImportStimulant = new QCheckBox(QStringLiteral("Import S&timulant Items"), this);
    chkImportJournal = new QCheckBox(QStringLiteral("Import &Journal Entries"), this);
    chkImportScratchPad = new QCheckBox(QStringLiteral("Import Scratch&Pad Contents"), this);
    auto* boxes = new QVBoxLayout;
    for (QCheckBox* box : {chkImportObjectiveBranches, chkImportCreed, chkImportQuestion, chkImportStimulant,
                           chkImportJournal, chkImportScratchPad}) {
        // All six start ticked, so a window left untouched imports every kind.
        box->setChecked(true);
        boxes->addWidget(box);
    }
    auto* options = new QHBoxLayout;
    options->addWidget(lblImportOptions, 1);
    options->addWidget(line(QFrame::VLine, this));
    options->addLayout(boxes, 1);

    btnExit = new QPushButton(QStringLiteral("E&xit"), this);
    btnImport = new QPushButton(QStringLiteral("&Import Now"), this);
    // Neither is the default: Enter in the window starts nothing that
    // cannot be undone.
    btnExit->setAutoDefault(false);
    btnImport->setAutoDefault(false);
    // Browse needs this too: push buttons in a QDialog are auto-default from the start, and one
    // left so could take Enter.
    btnBrowse->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    buttons->addWidget(btnImport);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFile);
    layout->addLayout(options);
    layout->addWidget(line(QFrame::HLine, this));
    layout->addLayout(buttons);
    setMinimumSize(DialogSupport::TwipsToPixels(7050, 4395));

    connect(btnBrowse, &QPushButton::clicked, this, TrappedSlot("frmVantrel5Import - btnBrowse_Click", [this] { Browse(); }));
    connect(btnImport, &QPushButton::clicked, this, TrappedSlot("frmVantrel5Import - btnImport_Click", [this] { ImportNow(); }));
    // Goes through the virtual reject, which is what lets the same button serve as Cancel during a
    // read.
    connect(btnExit, &QPushButton::clicked, this, TrappedSlot("frmVantrel5Import - btnExit_Click", [this] { reject(); }));
    HelpKey::SetTopic(*this, kHelpTopic);
    // The path box is read-only, so the keyboard starts on the control that fills it.
    btnBrowse->setFocus();
}

// ImportNow calls this after locking the boxes; a disabled box still reports its tick.
Edition5Options frmVantrel5Import::Options() const
{
    Edition5Options o;
    o.ObjectiveBranches = chkImportObjectiveBranches->isChecked();
    o.Creed = chkImportCreed->isChecked();
    o.Question = chkImportQuestion->isChecked();
    o.Stimulant = chkImportStimulant->isChecked();
    o.Journal = chkImportJournal->isChecked();
    o.ScratchPad = chkImportScratchPad->isChecked();
    return o;
}

void frmVantrel5Import::Browse()
{
    const QString box = txtVantrel5File->text();
    // The present path serves twice: it picks the start folder here, and AfterBrowse works out the
    // new text from it and the chosen folder and name.
    const ChosenFile chosen = FileDialogPort::current().chooseFile(
        Edition5ImportRules::BrowseTitle(), Edition5ImportRules::BrowseFilter(),
        Edition5ImportRules::BrowseStartFolder(box));
    txtVantrel5File->setText(Edition5ImportRules::AfterBrowse(box, chosen.folder, chosen.name));
}

void frmVantrel5Import::ImportNow()
{
    using Edition5ImportRules::Outcome;
    // Events run during the read, so a second call could arrive inside the first; it would point
    // m_cancelReading at its own flag and clear it on leaving.
    if (m_cancelReading)
        return;
    // While the file is read (in a process of its own, the window's events
    // running) only Exit stays, as Cancel.
    bool cancel = false;
    JetReader::Waiting waiting = Reading;
    // Works on a copy, so the member Reading never keeps a reference to the local flag. The
    // earlier test is captured by value and still counts: either it or Cancel stops the wait.
    waiting.cancelled = [&cancel, asked = Reading.cancelled] { return cancel || (asked && asked()); };
    // Disabling fraFile also disables the path box and Browse inside it. btnExit is left out
    // because it has to stay usable as Cancel.
    const QList<QWidget*> locked{fraFile, chkImportObjectiveBranches, chkImportCreed, chkImportQuestion,
                                 chkImportStimulant, chkImportJournal, chkImportScratchPad, btnImport};
    const QString exitCaption = btnExit->text();
    // Lock, caption and cancel pointer change together, so every reading(true) needs a
    // reading(false) before ImportNow ends.
    const auto reading = [&](bool on) {
        for (QWidget* w : locked)
            w->setEnabled(!on);
        btnExit->setText(on ? QStringLiteral("&Cancel") : exitCaption);
        m_cancelReading = on ? &cancel : nullptr;
    };
    reading(true);
    Outcome outcome = Outcome::Failed;
    try {
        outcome = Edition5ImportRules::ImportNow(txtVantrel5File->text(), Options(),
                                                 OpenRoutinePort::current().FileName(), waiting);
    } catch (...) {
        // Without this, an exception would leave the controls locked and m_cancelReading pointing
        // at a flag that no longer exists, which the next reject would write to.
        reading(false);
        throw;
    }
    reading(false);
    // A run that stored nothing leaves the window as it was, to try again.
    if (outcome != Outcome::Completed)
        return;
    // Set only after a Completed run and before accept, so it is ready when the modal loop ends;
    // any other outcome leaves the earlier value.
    pubVantrel5Filename = txtVantrel5File->text().trimmed();
    accept();
}

void frmVantrel5Import::reject()
{
    // Only raises the flag; the window stays open until ImportNow returns. After a cancelled read
    // that stored nothing, a second Exit is needed to close it.
    if (m_cancelReading) {
        *m_cancelReading = true;
        return;
    }
    QDialog::reject();
}

// The help key is tried first, and a key it takes goes no further.
void frmVantrel5Import::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window like Exit (QDialog's own handling); it never
    // starts an import.
    if (HelpKey::OpenOnKey(*event, "frmVantrel5Import - Form_KeyDown", [] { HelpTopics::Show(kHelpTopic); }))
        return;
    QDialog::keyPressEvent(event);
}

void frmVantrel5Import::InstallOpener()
{
    auto& part = MainWindowParts::current().Vantrel5Import;
    // An opener already in place is kept. Each opening builds a new window, so path and ticks
    // start afresh.
    if (!part)
        part = [] {
            frmVantrel5Import window(DialogSupport::ActiveWindow());
            DialogSupport::RunModal(window);
        };
}
