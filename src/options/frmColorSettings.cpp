/*
 * Lets the user choose how items are coloured and stores the choice in the open routine. The
 * constructor builds the controls, connects them and calls Load, which fills them from the
 * routine's preferences; from then on the controls themselves hold the choice. OK runs Confirm,
 * which puts it into memory as one ColorSettings value, writes it and puts the old value back if
 * the write fails. Run wraps one showing of the dialog and reads pubWasCancelled, which only a
 * successful Confirm sets to false.
 */
#include "options/frmColorSettings.h"

#include "ui/ColorButton.h"
#include "routine/cRoutine.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/OpenRoutinePort.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/HelpKey.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const char* const frmColorSettings::HelpTopic = "Vantrel6/Vantrel_6_0_Color_Options.htm";

namespace {

// The ten preferences the dialog edits, as one value.
struct ColorSettings {
    // Of and the list in Confirm fill these fields by position, so their order must match this
    // one. Two neighbours of one type changed round, such as Reports and Calendar, would still
    // compile and store each switch under the other's name.
    qint16 Style;
    qint32 Current, Completed, NotCompleted, PastDue, Archived;
    bool Tree, Reports, Calendar, ListView;

    static ColorSettings Of(const RoutinePreferences& p)
    {
        return {p.ColorStyle, p.ColorCurrent, p.ColorCompleted, p.ColorNotCompleted, p.ColorPastDue, p.ColorArchived,
                p.ColorSuccessTree, p.ColorReports, p.ColorCalendar, p.ColorListView};
    }
    // Writes just these ten fields and leaves the other preferences in p alone. Confirm uses it
    // both to set the choice and to take it back.
    void Into(RoutinePreferences& p) const
    {
        p.ColorStyle = Style;
        p.ColorCurrent = Current;
        p.ColorCompleted = Completed;
        p.ColorNotCompleted = NotCompleted;
        p.ColorPastDue = PastDue;
        p.ColorArchived = Archived;
        p.ColorSuccessTree = Tree;
        p.ColorReports = Reports;
        p.ColorCalendar = Calendar;
        p.ColorListView = ListView;
    }
};

// Creates a child owned by its Qt parent, so nobody deletes it by hand. The object name is more
// than a label: the style sheet of fraColor selects by it.
template <typename Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

frmColorSettings::frmColorSettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmColorSettings"));
    setMinimumSize(DialogSupport::TwipsToPixels(6705, 4590));

    auto* bar = Named<QFrame>(this, "picBtnBar");
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FillBackground(*bar, Qt::white);
    btnOK = Named<QPushButton>(bar, "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named<QPushButton>(bar, "btnCancel");
    btnHelp = Named<QPushButton>(bar, "btnHelp");
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(DialogSupport::TwipsToPixels(1020), 6, 12, 6);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnHelp);

    fraColor = Named<QGroupBox>(this, "fraColor");
    // Only the frame's title is dark blue; a palette would pass the colour
    // on to every caption inside it.
    fraColor->setStyleSheet(QStringLiteral("QGroupBox#fraColor { color: rgb(0, 0, 128); }"
                                           "QGroupBox#fraColor > * { color: palette(window-text); }"));
    // Both radio buttons have the parent fraColor, which makes them exclude each other: checking
    // one unchecks the other.
    rdoUserDefine = Named<QRadioButton>(fraColor, "rdoUserDefine");
    rdoDateSensitive = Named<QRadioButton>(fraColor, "rdoDateSensitive");
    auto* states = new QGridLayout;
    // Takes the member pointers by reference, so each call fills in the label and button the rest
    // of the class uses. The buddy link lets a shortcut letter in the label's caption move the
    // focus to its button. Row 3, for example, puts lblPastDue in column 0 and btnPastDueColor in
    // column 1.
    const auto state = [&](QLabel*& label, const char* labelName, ColorButton*& button, const char* buttonName, int row) {
        label = Named<QLabel>(fraColor, labelName);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        button = Named<ColorButton>(fraColor, buttonName);
        button->setMinimumWidth(DialogSupport::TwipsToPixels(855));
        label->setBuddy(button);
        states->addWidget(label, row, 0);
        states->addWidget(button, row, 1);
    };
    state(lblCurrent, "lblCurrent", btnCurrentColor, "btnCurrentColor", 0);
    state(lblCompleted, "lblCompleted", btnCompletedColor, "btnCompletedColor", 1);
    state(lblNotCompleted, "lblNotCompleted", btnNotCompletedColor, "btnNotCompletedColor", 2);
    state(lblPastDue, "lblPastDue", btnPastDueColor, "btnPastDueColor", 3);
    state(lblArchived, "lblArchived", btnArchivedColor, "btnArchivedColor", 4);
    auto* divider = Named<QFrame>(fraColor, "Line1");
    divider->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    lblUseIn = Named<QLabel>(fraColor, "lblUseIn");
    chkTree = Named<QCheckBox>(fraColor, "chkTree");
    chkReports = Named<QCheckBox>(fraColor, "chkReports");
    chkCalendar = Named<QCheckBox>(fraColor, "chkCalendar");
    chkListView = Named<QCheckBox>(fraColor, "chkListView");
    auto* useIn = new QVBoxLayout;
    useIn->addWidget(lblUseIn);
    for (QCheckBox* box : {chkTree, chkReports, chkCalendar, chkListView})
        useIn->addWidget(box);
    useIn->addStretch(1);
    auto* split = new QHBoxLayout;
    split->addLayout(states);
    split->addWidget(divider);
    split->addLayout(useIn, 1);
    auto* frame = new QVBoxLayout(fraColor);
    frame->addWidget(rdoUserDefine);
    frame->addWidget(rdoDateSensitive);
    frame->addLayout(split, 1);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 8);
    whole->addWidget(bar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->addWidget(fraColor, 1);
    whole->addLayout(body, 1);

    HelpKey::SetTopic(*this, QString::fromLatin1(HelpTopic));
    // A change of style toggles both buttons and so calls UpdateControls twice. That does no harm,
    // as it works from the buttons' present state and the later call sees the settled one.
    connect(rdoUserDefine, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(rdoDateSensitive, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmColorSettings - btnOK_Click", [this] { Confirm(); }));
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnHelp, &QPushButton::clicked, this,
            TrappedSlot("frmColorSettings - btnHelp_Click", [] { HelpTopics::Show(QString::fromLatin1(HelpTopic)); }));
    // Load needs the finished controls and connections. The focus is set after it because it goes
    // to the style that Load has checked.
    Load();
    (rdoDateSensitive->isChecked() ? rdoDateSensitive : rdoUserDefine)->setFocus();
}

void frmColorSettings::Load()
{
    // Any ending other than a stored OK must read as a cancel, so the flag starts true and Confirm
    // alone clears it.
    pubWasCancelled = true;
    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmColorSettings.Caption")));
    fraColor->setTitle(t.GetContents(QStringLiteral("frmColorSettings.fraColor")));
    const std::pair<QWidget*, QString> captions[] = {
        {rdoUserDefine, TranslationKey("frmColorSettings.rdoUserDefine")},
        {rdoDateSensitive, TranslationKey("frmColorSettings.rdoDateSensitive")},
        {lblCurrent, TranslationKey("frmColorSettings.lblCurrent")},
        {lblCompleted, TranslationKey("frmColorSettings.lblCompleted")},
        {lblNotCompleted, TranslationKey("frmColorSettings.lblNotCompleted")},
        {lblPastDue, TranslationKey("frmColorSettings.lblPastDue")},
        {lblArchived, TranslationKey("frmColorSettings.lblArchived")},
        {lblUseIn, TranslationKey("frmColorSettings.lblUseIn")},
        {chkTree, TranslationKey("frmColorSettings.chkTree")},
        {chkReports, TranslationKey("frmColorSettings.chkReports")},
        {chkCalendar, TranslationKey("frmColorSettings.chkCalendar")},
        {chkListView, TranslationKey("frmColorSettings.chkListView")},
    };
    // Labels and buttons have no common setText, so the type is tested here. Whatever is not a
    // QLabel is cast without a check, so a new entry in captions must be a QLabel or a
    // QAbstractButton.
    for (const auto& [control, key] : captions) {
        const QString text = t.GetContents(key);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else
            static_cast<QAbstractButton*>(control)->setText(text);
    }
    btnOK->setText(t.GetContents(QStringLiteral("btnOK")));
    btnCancel->setText(t.GetContents(QStringLiteral("btnCancel")));
    btnHelp->setText(t.GetContents(QStringLiteral("btnHelp")));
    for (ColorButton* button : {btnCurrentColor, btnCompletedColor, btnNotCompletedColor, btnPastDueColor, btnArchivedColor})
        t.TranslateDropDownColor(*button);

    // Style 2 is date-sensitive and every other stored number shows as user-defined. A stored 0
    // therefore checks rdoUserDefine, and an OK then writes it as 1.
    const RoutinePreferences& p = OpenRoutinePreferences();
    (p.ColorStyle == 2 ? rdoDateSensitive : rdoUserDefine)->setChecked(true);
    btnCurrentColor->setColor(p.ColorCurrent);
    btnCompletedColor->setColor(p.ColorCompleted);
    btnNotCompletedColor->setColor(p.ColorNotCompleted);
    btnPastDueColor->setColor(p.ColorPastDue);
    btnArchivedColor->setColor(p.ColorArchived);
    chkTree->setChecked(p.ColorSuccessTree);
    chkReports->setChecked(p.ColorReports);
    chkCalendar->setChecked(p.ColorCalendar);
    chkListView->setChecked(p.ColorListView);
    UpdateControls();
}

void frmColorSettings::UpdateControls()
{
    // Only the enabled state changes. The colours and ticks stay as they are under the
    // user-defined style, and Confirm reads and stores them from disabled controls too.
    const bool dated = rdoDateSensitive->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{lblCurrent, lblCompleted, lblNotCompleted, lblPastDue,
                                                           btnCurrentColor, btnCompletedColor, btnNotCompletedColor,
                                                           btnPastDueColor, lblUseIn, chkTree, chkReports, chkCalendar,
                                                           chkListView})
        control->setEnabled(dated);
}

void frmColorSettings::Confirm()
{
    cRoutine& routine = cRoutine::instance();
    // Copied before the routine is touched; it is the way back if the write fails.
    const ColorSettings before = ColorSettings::Of(routine);
    const ColorSettings chosen{qint16(rdoDateSensitive->isChecked() ? 2 : 1),
                               btnCurrentColor->color(),
                               btnCompletedColor->color(),
                               btnNotCompletedColor->color(),
                               btnPastDueColor->color(),
                               btnArchivedColor->color(),
                               chkTree->isChecked(),
                               chkReports->isChecked(),
                               chkCalendar->isChecked(),
                               chkListView->isChecked()};
    // SaveColorSettings takes no values, so the choice has to be in the routine before the action
    // runs.
    chosen.Into(routine);
    UserAction action(UserAction::Repeat::WritesTheSame, OpenRoutinePort::current().FileName(),
                      cTranslator().GetContents(QStringLiteral("UserAction.ColorSettings")));
    action.Run([&] {
        if (!routine.SaveColorSettings())
            action.Fail(QStringLiteral("The colour settings were not written."));
    });
    if (!action.Finish()) {
        // Nothing was stored: memory goes back to what the file holds, and
        // the dialog stays open with the user's choice for another try.
        before.Into(routine);
        return;
    }
    pubWasCancelled = false;
    accept();
}

void frmColorSettings::reject()
{
    // Escape and the close box arrive here as well, through QDialog, so the flag is right however
    // the dialog is left.
    pubWasCancelled = true;
    QDialog::reject();
}

void frmColorSettings::keyPressEvent(QKeyEvent* event)
{
    // The help key goes first; QDialog gets whatever it did not take, which keeps Escape and Enter
    // working.
    if (HelpKey::OpenOnKey(*event, "frmColorSettings - Form_KeyDown",
                           [] { HelpTopics::Show(QString::fromLatin1(HelpTopic)); }))
        return;
    QDialog::keyPressEvent(event);
}

bool frmColorSettings::Run()
{
    // Stays false unless the lambda reaches its last line, so a failure while the dialog is built
    // counts as not confirmed. The flag is read inside because dialog ends with the lambda.
    bool confirmed = false;
    Trap("frmColorSettings - Form_Load", [&] {
        frmColorSettings dialog(DialogSupport::ActiveWindow());
        DialogSupport::RunModal(dialog);
        confirmed = !dialog.pubWasCancelled;
    });
    return confirmed;
}
