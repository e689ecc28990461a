/*
 * Shows the global settings in a modal dialog of two pages and writes them back when the user
 * accepts. The constructor builds the widgets, then captions them in the current language and
 * fills them from the settings object it was given. OK takes one snapshot of the boxes, looks for
 * the first entry that cannot be accepted, and closes the dialog only when the rest was stored.
 * The seven terms are handled by index throughout, so names, members, boxes and entries must keep
 * one order. Other code opens the dialog through SettingsEditorPort, once the editor is installed.
 */
#include "routine/frmGlobalSettings.h"

#include "ui/HelpKey.h"
#include "routine/basBKRestore.h"
#include "routine/cGlobalSettings.h"
#include "routine/SettingsEditorPort.h"
#include "services/cTranslator.h"
#include "services/HelpTopics.h"
#include "services/RoutineTerms.h"
#include "services/modFuncs.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The term kinds in the order of the boxes; they name the label and reset
// texts ("Default ObjectiveTerm") and the messages
// ("frmSettingsEditor.NoObjectiveTermMsg").
const char* const kTermNames[7] = {"ObjectiveTerm", "GoalTerm",     "TaskTerm",     "AppointmentTerm",
                                   "CreedTerm",     "QuestionTerm", "StimulantTerm"};

QString termKey(const char* name)
{
    return QStringLiteral("Default ") + QString::fromLatin1(name);
}

// Member pointers in the order of kTermNames, so that one index reaches both the box and the
// setting. If the two orders differed, a term would be stored under another kind: index 1 must be
// the goal term in both.
std::array<QString cGlobalSettings::*, 7> termProperties()
{
    return {&cGlobalSettings::ObjectiveTerm, &cGlobalSettings::GoalTerm,     &cGlobalSettings::TaskTerm,
            &cGlobalSettings::AppointmentTerm, &cGlobalSettings::CreedTerm, &cGlobalSettings::QuestionTerm,
            &cGlobalSettings::StimulantTerm};
}

// The page numbers are the positions the tabs get from the order of the addTab calls in the
// constructor; change both together.
constexpr int kInterfacePage = 0;
constexpr int kTerminologyPage = 1;
// The most characters a term box holds. QLineEdit also applies the limit to text set by the
// program, so a stored term of 25 characters shows its first 20, and OK stores those.
constexpr int kTermLength = 20;

const QString kHelpTopic = QStringLiteral("Vantrel6/Global_Settings.htm");

} // namespace

// The settings are held by reference, so the object must outlive the dialog.
frmGlobalSettings::frmGlobalSettings(cGlobalSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
{
    HelpKey::SetTopic(*this, kHelpTopic);
    setWindowTitle(QStringLiteral("Global Settings"));
    setModal(true);

    tabMain = new QTabWidget(this);

    // Page 0: the folders and the video switch.
    auto* interfacePage = new QWidget;
    // Widgets made without a parent, here and below, are owned once a layout or the tab widget
    // takes them in.
    m_fraFolders = new QGroupBox(QStringLiteral("Folders"));
    auto* folders = new QFormLayout(m_fraFolders);
    // The folder boxes cannot be typed into, and look it: the window's
    // colour behind the text instead of the colour of a field.
    const auto readOnlyBox = [] {
        auto* box = new QLineEdit;
        box->setReadOnly(true);
        box->setMinimumWidth(320);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        box->setPalette(palette);
        return box;
    };
    txtFilesFolder = readOnlyBox();
    txtAttachmentsFolder = readOnlyBox();
    txtImagesFolder = readOnlyBox();
    txtImportFilesFolder = readOnlyBox();
    btnFilesFolder = new QPushButton(QStringLiteral("..."));
    // A push button in a QDialog is an auto-default button unless told otherwise and would take
    // the Enter key from OK while it has the focus.
    btnFilesFolder->setAutoDefault(false);
    auto* filesRow = new QHBoxLayout;
    filesRow->addWidget(txtFilesFolder);
    filesRow->addWidget(btnFilesFolder);
    const char* folderCaptions[4] = {"Files Folder:", "Attachments Folder:", "Glimmora Images Folder:",
                                     "Import Files Folder:"};
    for (int i = 0; i < 4; ++i)
        m_folderLabels[i] = new QLabel(QString::fromLatin1(folderCaptions[i]));
    // The buddy lets a label's mnemonic move the focus to its box. The label indexes follow
    // folderCaptions: 0 files, 1 attachments, 2 images, 3 import files.
    m_folderLabels[0]->setBuddy(txtFilesFolder);
    m_folderLabels[1]->setBuddy(txtAttachmentsFolder);
    m_folderLabels[2]->setBuddy(txtImagesFolder);
    m_folderLabels[3]->setBuddy(txtImportFilesFolder);
    folders->addRow(m_folderLabels[0], filesRow);
    folders->addRow(m_folderLabels[1], txtAttachmentsFolder);
    folders->addRow(m_folderLabels[2], txtImagesFolder);
    folders->addRow(m_folderLabels[3], txtImportFilesFolder);
    chkVideo = new QCheckBox(QStringLiteral("Use External Video Player"));
    auto* interfaceLayout = new QVBoxLayout(interfacePage);
    interfaceLayout->addWidget(m_fraFolders);
    interfaceLayout->addWidget(chkVideo);
    interfaceLayout->addStretch();

    // Page 1: the seven default terms, objective to appointment, a gap, then
    // the creed, question and stimulant.
    auto* terminologyPage = new QWidget;
    m_fraTerminology = new QGroupBox(QStringLiteral("Terminology"));
    auto* terms = new QFormLayout(m_fraTerminology);
    for (int i = 0; i < 7; ++i) {
        txtTerms[i] = new QLineEdit;
        txtTerms[i]->setMaxLength(kTermLength);
        m_termLabels[i] = new QLabel(termKey(kTermNames[i]));
        // Index 4 is the creed term. The spacer takes a form row of its own, so this box lands in
        // the sixth row, not the fifth.
        if (i == 4)
            terms->addItem(new QSpacerItem(0, 12));
        terms->addRow(m_termLabels[i], txtTerms[i]);
        m_termLabels[i]->setBuddy(txtTerms[i]);
    }
    btnTermDefault = new QPushButton(QStringLiteral("Reset Default Terminology"));
    btnTermDefault->setAutoDefault(false);
    auto* terminologyLayout = new QHBoxLayout(terminologyPage);
    terminologyLayout->addWidget(m_fraTerminology, 1);
    auto* resetColumn = new QVBoxLayout;
    resetColumn->addWidget(btnTermDefault);
    resetColumn->addStretch();
    terminologyLayout->addLayout(resetColumn);

    tabMain->addTab(interfacePage, QStringLiteral("Interface"));
    tabMain->addTab(terminologyPage, QStringLiteral("Terminology"));

    btnHelp = new QPushButton(QStringLiteral("Help"));
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnHelp->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabMain);
    layout->addLayout(buttons);
    // The dialog keeps to its size hint and cannot be resized by the user; it grows by itself when
    // translated captions are longer.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this,
            TrappedSlot("frmSettingsEditor - btnOK_Click", [this] { OnOK(); }));
    // Cancel closes the dialog without going through StoreEntries.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this,
            TrappedSlot("frmSettingsEditor - btnHelp_Click", [this] { OnHelp(); }));
    connect(btnFilesFolder, &QPushButton::clicked, this,
            TrappedSlot("frmSettingsEditor - btnFilesFolder_Click", [this] { OnFilesFolder(); }));
    connect(btnTermDefault, &QPushButton::clicked, this,
            TrappedSlot("frmSettingsEditor - btnTermDefault_Click", [this] { OnTermDefault(); }));

    // Both calls need every widget to exist, so they come last.
    translate();
    fill();
}

void frmGlobalSettings::translate()
{
    cTranslator t;
    const auto text = [&](const char* key) { return t.GetContents(QString::fromLatin1(key)); };
    setWindowTitle(text("frmSettingsEditor.Caption"));
    tabMain->setTabText(kTerminologyPage, text("frmSettingsEditor.tab1"));
    tabMain->setTabText(kInterfacePage, text("frmSettingsEditor.tab0"));
    tabMain->setCurrentIndex(kInterfacePage);
    chkVideo->setText(text("frmSettingsEditor.chkVideo"));
    m_fraTerminology->setTitle(text("frmSettingsEditor.fraTerminology"));
    btnTermDefault->setText(text("frmSettingsEditor.btnTermDefault"));
    for (int i = 0; i < 7; ++i)
        // The label is the language's default term, which the reset button
        // also puts into the box; the colon is the label's alone.
        m_termLabels[i]->setText(t.GetContents(termKey(kTermNames[i])) + QLatin1Char(':'));
    m_fraFolders->setTitle(text("frmSettingsEditor.fraFolders"));
    m_folderLabels[0]->setText(text("frmSettingsEditor.lblFilesFolder"));
    btnFilesFolder->setToolTip(text("frmSettingsEditor.btnFilesFolder.BrowseTitle"));
    // The button shows only three dots, so the browse title also serves as the name a screen
    // reader speaks.
    btnFilesFolder->setAccessibleName(btnFilesFolder->toolTip());
    m_folderLabels[1]->setText(text("frmSettingsEditor.lblAttachmentsFolder"));
    m_folderLabels[2]->setText(text("frmSettingsEditor.lblImagesFolder"));
    m_folderLabels[3]->setText(text("frmSettingsEditor.lblImportFilesFolder"));
    btnOK->setText(text("btnOK"));
    btnCancel->setText(text("btnCancel"));
    btnHelp->setText(text("btnHelp"));
    // The shared OK, Cancel and Help captions and the default terms carry
    // no key of their own.
    Mnemonics::Give(*this);
}

// Copies the settings into the boxes. The last three folders are for display only: entries() does
// not read them back.
void frmGlobalSettings::fill()
{
    chkVideo->setChecked(m_settings.UseExternalVideoPlayer);
    const auto properties = termProperties();
    for (int i = 0; i < 7; ++i)
        txtTerms[i]->setText(m_settings.*properties[i]);
    txtFilesFolder->setText(m_settings.FilesFolder);
    txtAttachmentsFolder->setText(m_settings.AttachmentsFolder);
    txtImagesFolder->setText(m_settings.MotImagesFolder);
    txtImportFilesFolder->setText(m_settings.ImportFilesFolder);
}

// Answers the index of the first unacceptable term (0 to 6), FilesFolderEntry when only the folder
// is blank, or -1 when all can be stored. With terms 2 and 5 both blank it answers 2. Text of
// spaces alone counts as blank. OnOK relies on FilesFolderEntry being neither negative nor a
// term's index.
int frmGlobalSettings::FirstRefusedEntry(const Entries& entries)
{
    for (int i = 0; i < 7; ++i)
        if (entries.terms[i].trimmed().isEmpty() || !RoutineTerms::IsPlain(entries.terms[i]))
            return i;
    if (entries.filesFolder.trimmed().isEmpty())
        return FilesFolderEntry;
    return -1;
}

// Checks nothing itself, so the entries should have passed FirstRefusedEntry. Terms are stored as
// typed, since trimming is done for the check alone. The answer is that of UpdateData, which runs
// after the members are set because it is given no values.
bool frmGlobalSettings::StoreEntries(const Entries& entries, cGlobalSettings& settings)
{
    settings.UseExternalVideoPlayer = entries.useExternalVideoPlayer;
    const auto properties = termProperties();
    for (int i = 0; i < 7; ++i)
        settings.*properties[i] = entries.terms[i];
    settings.FilesFolder = entries.filesFolder;
    return settings.UpdateData();
}

// A snapshot of the boxes, so that OnOK checks and stores the same values.
frmGlobalSettings::Entries frmGlobalSettings::entries() const
{
    Entries e;
    e.useExternalVideoPlayer = chkVideo->isChecked();
    for (int i = 0; i < 7; ++i)
        e.terms[i] = txtTerms[i]->text();
    e.filesFolder = txtFilesFolder->text();
    return e;
}

void frmGlobalSettings::OnOK()
{
    const Entries e = entries();
    const int refused = FirstRefusedEntry(e);
    if (refused >= 0) {
        // The kind completes the message keys below: a blank goal term gives
        // "frmSettingsEditor.NoGoalTermMsg", a blank folder "frmSettingsEditor.NoFilesFolderMsg".
        const QString kind = refused == FilesFolderEntry ? QStringLiteral("FilesFolder")
                                                         : QString::fromLatin1(kTermNames[refused]);
        cTranslator t;
        // A term that is there but not plain words has a message of its own.
        if (refused != FilesFolderEntry && !e.terms[refused].trimmed().isEmpty())
            modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("frmSettingsEditor.TermNotPlainMsg")),
                                       t.GetContents(QStringLiteral("frmSettingsEditor.TermNotPlainTitle")));
        else
            modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("frmSettingsEditor.No%1Msg").arg(kind)),
                                       t.GetContents(QStringLiteral("frmSettingsEditor.No%1Title").arg(kind)));
        // The page is brought to the front first, as the refused box may be on the one not
        // showing.
        if (refused == FilesFolderEntry) {
            tabMain->setCurrentIndex(kInterfacePage);
            txtFilesFolder->setFocus();
        } else {
            tabMain->setCurrentIndex(kTerminologyPage);
            txtTerms[refused]->setFocus();
        }
        return;
    }
    // Settings the store refused have been told; the dialog stays with what
    // was typed, for OK once the file can be written.
    if (StoreEntries(e, m_settings))
        accept();
}

void frmGlobalSettings::OnFilesFolder()
{
    const QString folder =
        basBKRestore::BrowseForFolder(cTranslator().GetContents(QStringLiteral("frmSettingsEditor.btnFilesFolder.BrowseTitle")),
                                      txtFilesFolder->text());
    // A blank answer leaves the box as it was. A chosen folder goes into the box only and reaches
    // the settings with OK.
    if (!folder.trimmed().isEmpty())
        txtFilesFolder->setText(folder);
}

// Replaces all seven boxes, edited or not, with the language's default terms. The settings keep
// their terms until OK.
void frmGlobalSettings::OnTermDefault()
{
    cTranslator t;
    for (int i = 0; i < 7; ++i)
        txtTerms[i]->setText(t.GetContents(termKey(kTermNames[i])));
}

void frmGlobalSettings::OnHelp()
{
    HelpTopics::Show(kHelpTopic);
}

// Makes this dialog the one that SettingsEditorPort opens; it has to run before an edit is asked
// for through the port.
void frmGlobalSettings::InstallAsEditor()
{
    class DialogEditor : public SettingsEditorPort {
    public:
        void Edit(cGlobalSettings& settings) override
        {
            // A new dialog for each edit, so it starts from the settings as they are now and on
            // the first page. The outcome needs no look here, because OnOK does the storing.
            frmGlobalSettings dialog(settings);
            DialogSupport::RunModal(dialog);
        }
    };
    // The port is handed a pointer, so the editor is static and outlives this call. Calling again
    // installs the same object.
    static DialogEditor editor;
    SettingsEditorPort::install(&editor);
}
