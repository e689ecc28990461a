// The page boxes of the preferences dialog and their captions.

#include "options/frmOptions.h"

#include "ui/ColorButton.h"
#include "options/OptionsPages.h"
#include "options/ui/ReportStyleGrid.h"
#include "schema/PreferenceFields.h"
#include "services/cTranslator.h"
#include "services/HelpTopics.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "services/TrappedSlot.h"
#include "ui/DayDateEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Creates a control under its parent, which owns and deletes it, and gives it the object name by
// which LoadCaptions, Control and other callers of findChild look it up. A changed name still
// compiles but is no longer found, so the name here and the one in kCaptions or in a Control call
// have to change together.
template <typename Widget>
Widget* Named(QWidget* parent, const char* name)
{
    // Qt's default tab order follows the order in which controls are created, so moving a Named
    // call also moves the control in the keyboard order of its page.
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    // The test has to be made at compile time, since setTextFormat exists on labels but not on
    // check boxes or line edits. Plain text keeps a caption with angle brackets or ampersand codes
    // from being read as rich text.
    if constexpr (std::is_base_of_v<QLabel, Widget>)
        widget->setTextFormat(Qt::PlainText);
    return widget;
}

// A page's controls from the top down, with room around them.
QVBoxLayout* PageLayout(QWidget* box)
{
    // Passing the box to the constructor installs the layout on it. A widget takes one layout, so
    // this is called once for a box, and BuildNamePages can get the same object back through
    // box->layout().
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    return layout;
}

// Nests a two-column form in the page's layout, which takes ownership of it. Fields stay at their
// size hint instead of filling the row, so the minimum widths and contents lengths set by the page
// builders decide how wide they are.
QFormLayout* FormOn(QVBoxLayout* page)
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    page->addLayout(form);
    return form;
}

// The text a new routine gets for a preference.
QString NewRoutineText(const char* field)
{
    // The name must be that of a known preference whose value for a new routine is a literal. A
    // preference whose new value is of another kind has no text to give here, which the assertion
    // checks in debug builds.
    const Prefs::Field* f = Prefs::FindField(QString::fromLatin1(field));
    Q_ASSERT(f && f->newValue.kind == Prefs::FieldValue::Kind::Literal);
    return f->newValue.literal.toString();
}

// The length limit applies to text set by code as well as to typing: QLineEdit cuts a longer text
// at maxLength, so a stored value beyond the limit would be shown shortened.
QLineEdit* TextBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = Named<QLineEdit>(parent, name);
    box->setMaxLength(maxLength);
    return box;
}

// A colour button carries this text on its palette button until the load
// gives it the interface's own.
ColorButton* NewColorButton(QWidget* parent, const char* name)
{
    auto* button = Named<ColorButton>(parent, name);
    button->setPalButtonText(QStringLiteral("Other..."));
    button->setMinimumSize(44, 24);
    return button;
}

// A colour that belongs to the box above it: its label and button on a row
// of their own, set in under the box.
void AddIndentedColorRow(QVBoxLayout* page, QLabel* label, ColorButton* button)
{
    // A label cannot take focus itself, so its shortcut key goes to its buddy, here the colour
    // button.
    label->setBuddy(button);
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(label);
    row->addWidget(button);
    // The stretch takes the spare width, so the label and button stay together at the left instead
    // of being spread over the row.
    row->addStretch(1);
    page->addLayout(row);
}

// The sample of the motivating image page: a landscape made for the
// program, which the background colour frames.
QPixmap GlimmoraSample(int side)
{
    // A new pixmap holds undefined pixels. The sky is therefore painted over the whole rectangle
    // first, and the later shapes are laid on top from back to front: sun, far hills, near hills.
    QPixmap picture(side, side);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs straight down the picture. Its last stop is at 0.6, and Qt carries the
    // last colour on from there, so the lowest 40 per cent is one even tone, largely hidden by the
    // hills.
    QLinearGradient sky(0, 0, 0, side);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.6, QColor(250, 190, 120));
    p.fillRect(picture.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 140));
    // Positions are fractions of the side, so the picture keeps its shape at another size. With a
    // side of 200 the centre falls at (136, 84) and both radii are 18.
    p.drawEllipse(QPointF(side * 0.68, side * 0.42), side * 0.09, side * 0.09);
    p.setBrush(QColor(60, 70, 110));
    // The outline runs along the ridge from left to right, then down to the two bottom corners and
    // back, so the shape is filled to the lower edge and leaves no gap under the near hills.
    QPolygonF far;
    far << QPointF(0, side * 0.7) << QPointF(side * 0.3, side * 0.45) << QPointF(side * 0.55, side * 0.68)
        << QPointF(side * 0.8, side * 0.5) << QPointF(side, side * 0.66) << QPointF(side, side) << QPointF(0, side);
    p.drawPolygon(far);
    // Drawn last, because these hills have to cover the foot of the far ones.
    p.setBrush(QColor(35, 80, 60));
    QPolygonF near;
    near << QPointF(0, side * 0.85) << QPointF(side * 0.4, side * 0.72) << QPointF(side, side * 0.88)
         << QPointF(side, side) << QPointF(0, side);
    p.drawPolygon(near);
    return picture;
}

// A caption looked up at load: the control's name, its key, and whether
// the routine's terms are put into the text.
struct Caption {
    // Must match the object name given when the control is built, letter for letter. LoadCaptions
    // passes over a name it cannot find, so a misspelt one shows up as a control without its
    // caption.
    const char* Control;
    // The key does not always follow the control's name: lblObjectives reads
    // frmReportOptions.ctObjectives, and the seven term labels use bare keys such as Goal.
    const char* Key;
    bool Translated;
};

// The labels of the seven term boxes, in the boxes' order.
constexpr std::array<const char*, 7> kTermLabels{"lblObjective", "lblGoal", "lblTask", "lblAppointment",
                                                 "lblCreed", "lblQuestion", "lblStimulant"};

// Controls are looked up by name, so the order of the rows does not matter. The btnHowToPalm row
// has a second use: LoadCaptions copies its text to the Outlook and Act buttons, which have no
// rows of their own.
const Caption kCaptions[] = {
    {"lblFirst", "frmReportOptions.lblFirst", false},
    {"lblLast", "frmReportOptions.lblLast", true},
    {"lblPassword", "frmReportOptions.lblPassword", false},
    {"lblVerify", "frmReportOptions.lblVerify", false},
    {"chkRemovePassword", "frmReportOptions.chkRemovePassword", false},
    {"lblStartUpWindow", "frmReportOptions.lblStartUpWindow", false},
    {"lblStartUpWindowContents", "frmReportOptions.lblStartUpWindowContents", false},
    {"lblDateFormat", "frmReportOptions.lblDateFormat", true},
    {"lblCurChar", "frmReportOptions.lblCurChar", false},
    {"lblDecChar", "frmReportOptions.lblDecChar", false},
    {"lblSepChar", "frmReportOptions.lblSepChar", false},
    {"lblObjective", "Objective", false},
    {"lblGoal", "Goal", true},
    {"lblTask", "Task", false},
    {"lblAppointment", "Appointment", false},
    {"lblCreed", "Creed", true},
    {"lblQuestion", "Question", false},
    {"lblStimulant", "Stimulant", false},
    {"btnResetTerminology", "frmReportOptions.btnResetTerminology", false},
    {"chkShowCompletedInTree", "frmReportOptions.chkShowCompletedInTree", false},
    {"chkShowNotCompletedInTree", "frmReportOptions.chkShowNotCompletedInTree", true},
    {"chkShowArchivedInTree", "frmReportOptions.chkShowArchivedInTree", false},
    {"chkShowAppTasksInTree", "frmReportOptions.chkShowAppTasksInTree", true},
    {"chkUseLargeIconsInTree", "frmReportOptions.chkUseLargeIconsInTree", false},
    {"chkShowBusyDays", "frmReportOptions.chkShowBusyDays", false},
    {"lblCalStartTime", "frmReportOptions.lblCalStartTime", false},
    {"lblCalEndTime", "frmReportOptions.lblCalEndTime", false},
    {"lblStartTime", "frmReportOptions.lblStartTime", false},
    {"lblEndTime", "frmReportOptions.lblEndTime", false},
    {"lblCalendarTimeUnits", "frmReportOptions.lblCalendarTimeUnits", false},
    {"chkShowBusyBar", "frmReportOptions.chkShowBusyBar", false},
    {"chkShow24Hour", "frmReportOptions.chkShow24Hour", false},
    {"lblNewTaskEndDate", "frmReportOptions.lblNewTaskEndDateStyle", true},
    {"rdoTaskNoEndDate", "frmReportOptions.rdoTaskNoEndDate", false},
    {"rdoTaskCurrentViewDate", "frmReportOptions.rdoTaskCurrentViewDate", false},
    {"lblTaskNotesColor", "frmReportOptions.lblTaskNotesColor", true},
    {"chkShowTaskNotes", "frmReportOptions.chkShowTaskNotes", true},
    {"chkShowTaskParent", "frmReportOptions.chkShowTaskParent", true},
    {"rdoNoExport", "frmReportOptions.rdoNoExport", false},
    {"rdoExportToPalm", "frmReportOptions.rdoExportToPalm", false},
    {"rdoExportToOutlook", "frmReportOptions.rdoExportToOutlook", false},
    {"rdoExportToAct", "frmReportOptions.rdoExportToAct", false},
    {"btnHowToPalm", "frmReportOptions.btnHowTo", false},
    {"lblExportLinuxNote", "frmOptions.lblExportLinuxNote", false},
    {"chkShowImages", "frmReportOptions.chkShowImages", false},
    {"chkShowNotes", "frmReportOptions.chkShowNotes", false},
    {"chkShowBenefits", "frmReportOptions.chkShowBenefits", false},
    {"chkShowReasons", "frmReportOptions.chkShowReasons", false},
    {"chkShowItemSettings", "frmReportOptions.chkShowItemSettings", false},
    {"chkShowRORs", "frmReportOptions.chkShowRORs", false},
    {"chkShowArchived", "frmReportOptions.chkShowArchived", false},
    {"chkShowCompleted", "frmReportOptions.chkShowCompleted", false},
    {"chkShowNotCompleted", "frmReportOptions.chkShowNotCompleted", false},
    {"chkShowAppTasks", "frmReportOptions.chkShowAppTasks", true},
    {"lblObjectives", "frmReportOptions.ctObjectives", false},
    {"lblTimeFrame", "frmReportOptions.lblTimeFrame", false},
    {"lblStartDate", "frmReportOptions.lblStartDate", false},
    {"lblEndDate", "frmReportOptions.lblEndDate", false},
    {"lblReportArea", "frmReportOptions.lblReportArea", false},
    {"lblBorderStyle", "frmReportOptions.lblBorderStyle", false},
    {"lblBackColor", "frmReportOptions.lblBackColor", false},
    {"btnFont", "frmReportOptions.btnFont", false},
    {"chkUseExternalVideoPlayer", "frmReportOptions.chkUseExternalVideoPlayer", false},
    {"chkSoundFilesAutoPlay", "frmReportOptions.chkSoundFilesAutoPlay", false},
    {"chkVideoFilesAutoPlay", "frmReportOptions.chkVideoFilesAutoPlay", false},
    {"fraFileFilters", "frmReportOptions.fraFileFilters", false},
    {"lblSoundFilter", "frmReportOptions.lblSoundFilter", false},
    {"lblVideoFilter", "frmReportOptions.lblVideoFilter", false},
    {"btnDefaultSoundFilter", "frmReportOptions.btnDefaultSoundFilter", false},
    {"btnDefaultVideoFilter", "frmReportOptions.btnDefaultVideoFilter", false},
    {"chkShow3DGraphs", "frmReportOptions.chkShow3DGraphs", false},
    {"chkListViewShowParent", "frmReportOptions.chkListViewShowParent", false},
    {"lblListViewParentColor", "frmReportOptions.lblListViewParentColor", false},
    {"lblGlimmoraHeader", "frmReportOptions.lblGlimmoraHeader", false},
    {"rdoGLM250", "frmReportOptions.rdoGLM250", false},
    {"rdoGLM450", "frmReportOptions.rdoGLM450", false},
    {"rdoGLM650", "frmReportOptions.rdoGLM650", false},
    {"lblGlimmoraBGColor", "frmReportOptions.lblGlimmoraBGColor", false},
    {"lblGlimmoraMessage", "frmReportOptions.lblGlimmoraMessage", false},
};

// Chooses the setter by the control's type. QAbstractButton covers push buttons, check boxes and
// radio buttons alike, while a group box carries its text as a title. A control of another type is
// left unchanged, so such a type needs a branch here before it gets a row in kCaptions.
void SetCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
}

} // namespace

// Runs after the pages and the dialog's own buttons have been built, since it uses them without
// checking. Texts are set first and shortcut keys given last, because a key is part of the caption
// and a later setText would wipe it out.
void frmOptions::LoadCaptions(cTranslator& t)
{
    for (const Caption& caption : kCaptions) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(caption.Control));
        // A missing control is skipped here. The controls fetched by name after the loop are not
        // tested, so those have to exist even when they are hidden.
        if (!control)
            continue;
        const QString key = QString::fromLatin1(caption.Key);
        // The flag picks the lookup: lblLast goes through GetTranslatedContents, which puts the
        // routine's terms into the text, while lblFirst goes through GetContents and is shown as
        // it stands.
        SetCaption(control, caption.Translated ? t.GetTranslatedContents(key) : t.GetContents(key));
    }
    // The three how-to buttons read alike.
    const QString howTo = Control<QPushButton>("btnHowToPalm")->text();
    // This has to follow the loop, which is where btnHowToPalm gets its text; done earlier, it
    // would copy an empty caption. btnHowToAct is filled too although it is hidden, so it must
    // still be created.
    Control<QPushButton>("btnHowToOutlook")->setText(howTo);
    Control<QPushButton>("btnHowToAct")->setText(howTo);
    for (const char* name : {"btnTaskNotesColor", "btnListViewParentColor", "ctBorderColor", "ctBackColor"})
        t.TranslateDropDownColor(*Control<ColorButton>(name));
    // These three buttons are reached through their members and are not in kCaptions; their keys
    // have no form prefix.
    btnOK->setText(t.GetContents(QStringLiteral("btnOK")));
    btnCancel->setText(t.GetContents(QStringLiteral("btnCancel")));
    btnHelp->setText(t.GetContents(QStringLiteral("btnHelp")));
    // The dialog's own buttons take keys that no page uses; then the term
    // boxes' labels, whose captions carry none, keys of their page.
    Mnemonics::Give(*this, {btnOK, btnCancel, btnHelp});
    // Collected in the order of kTermLabels, which is the order of the boxes on the page. Control
    // returns null for a label that was not built, so BuildNamePages must have run.
    QList<QWidget*> labels;
    for (const char* label : kTermLabels)
        labels << Control<QLabel>(label);
    Mnemonics::Give(*this, labels, *PageBox(OptionsPage::Terminology));
    // Then every other control without a key of its own among those it
    // shows with: the pages show one at a time, so they may share keys.
    for (short page = OptionsPage::First; page <= OptionsPage::Last; ++page) {
        // The box goes in twice below: its descendants are the controls to be given keys, and the
        // box itself names the page they are shown with.
        QWidget& box = *PageBox(page);
        // findChildren goes down through nested containers, so the controls inside picSettings on
        // page 15 and inside fraFileFilters on page 16 are reached as well as the direct children
        // of the box.
        Mnemonics::Give(*this, box.findChildren<QWidget*>(), box);
    }
}

// Makes the empty boxes first, then fills them, then connects the signals. The builders fetch
// their boxes through PageBox, and the connections need the combo boxes the builders create, so
// the three stages cannot change places.
void frmOptions::BuildPages()
{
    // Both ends are included. Pages are counted from 1 while m_pageBoxes has 19 slots counted from
    // 0, so a further page needs a larger array as well as a new OptionsPage value.
    for (short page = OptionsPage::First; page <= OptionsPage::Last; ++page)
        NewPageBox(page);
    // The builders create controls without captions or values; those come later from LoadCaptions
    // and the load routines. A control is kept in a member when the dialog's own code works with
    // it, and is otherwise found by its object name.
    BuildNamePages();
    BuildTreeAndCalendarPages();
    BuildReportPages();
    BuildStylePage();
    BuildOtherPages();

    // The start-up window's list refills its contents also when the
    // program selects the window; the time frame follows the user's picks.
    connect(cboStartUpWindow, &QComboBox::currentIndexChanged, this,
            TrappedSlot("frmOptions - cboStartUpWindow_Click", [this] { LoadStartUpWindowContentsCombo(); }));
    // The activated signal stays silent when code selects an entry, so filling the list or
    // selecting the stored time frame does not run TimeFrameChanged over the dates already loaded.
    // With currentIndexChanged it would.
    connect(cboTimeFrame, &QComboBox::activated, this,
            TrappedSlot("frmOptions - cboTimeFrame_Click", [this] { TimeFrameChanged(); }));
    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmOptions - btnOK_Click", [this] { Confirm(); }));
}

// Builds pages 1 to 5, one block to a page. A block fetches its box, installs the layout, creates
// the named controls under the box, and then places them and ties the labels to their fields.
void frmOptions::BuildNamePages()
{
    {   // 1: the user's names.
        QWidget* box = PageBox(OptionsPage::Name);
        QFormLayout* form = FormOn(PageLayout(box));
        auto* lblFirst = Named<QLabel>(box, "lblFirst");
        auto* txtFirst = TextBox(box, "txtFirst", 20);
        auto* lblLast = Named<QLabel>(box, "lblLast");
        auto* txtLast = TextBox(box, "txtLast", 20);
        // The boxes take 20 characters and are given room for 24 of average width, so a name with
        // wide letters still fits. At an average of 7 pixels that makes a minimum of 168.
        for (QLineEdit* name : {txtFirst, txtLast})
            name->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
        form->addRow(lblFirst, txtFirst);
        form->addRow(lblLast, txtLast);
        lblFirst->setBuddy(txtFirst);
        lblLast->setBuddy(txtLast);
        // PageLayout's result was passed straight on to FormOn, so it is fetched back from the
        // box. The cast holds because PageLayout installs a QVBoxLayout. The stretch below the
        // form keeps the rows at the top.
        static_cast<QVBoxLayout*>(box->layout())->addStretch(1);
    }
    {   // 2: the password, typed twice; the stored one is never shown.
        QWidget* box = PageBox(OptionsPage::Password);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        auto* lblPassword = Named<QLabel>(box, "lblPassword");
        // This box and txtVerify need the same limit. With different ones, a long password typed
        // the same way twice could be cut at different places and no longer match.
        txtPassword = TextBox(box, "txtPassword", 14);
        auto* lblVerify = Named<QLabel>(box, "lblVerify");
        txtVerify = TextBox(box, "txtVerify", 14);
        for (QLineEdit* password : {txtPassword, txtVerify}) {
            password->setEchoMode(QLineEdit::Password);
            password->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
        }
        form->addRow(lblPassword, txtPassword);
        form->addRow(lblVerify, txtVerify);
        lblPassword->setBuddy(txtPassword);
        lblVerify->setBuddy(txtVerify);
        chkRemovePassword = Named<QCheckBox>(box, "chkRemovePassword");
        page->addWidget(chkRemovePassword);
        page->addStretch(1);
        // Uses toggled, which also fires when code changes the tick, so the boxes follow in either
        // case. Ticking empties and disables them; unticking enables them again but does not bring
        // back what was typed.
        connect(chkRemovePassword, &QCheckBox::toggled, this, [this, lblPassword, lblVerify](bool remove) {
            if (remove) {
                // Emptied before being disabled, so a half-typed password does not stay behind in
                // boxes the user can no longer edit.
                txtPassword->clear();
                txtVerify->clear();
            }
            // The list's type is written out because labels and line edits are different pointer
            // types, from which the compiler could not deduce a common one.
            for (QWidget* control : std::initializer_list<QWidget*>{lblPassword, txtPassword, lblVerify, txtVerify})
                control->setEnabled(!remove);
        });
    }
    {   // 3: the window the routine opens with, and what it shows.
        QWidget* box = PageBox(OptionsPage::StartUp);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        auto* lblStartUpWindow = Named<QLabel>(box, "lblStartUpWindow");
        cboStartUpWindow = Named<QComboBox>(box, "cboStartUpWindow");
        auto* lblStartUpWindowContents = Named<QLabel>(box, "lblStartUpWindowContents");
        cboStartUpWindowContents = Named<QComboBox>(box, "cboStartUpWindowContents");
        // The lists are still empty at this point, so their width is reserved in characters. That
        // also leaves the contents list a steady minimum width while it is refilled for another
        // start-up window.
        cboStartUpWindow->setMinimumContentsLength(24);
        cboStartUpWindowContents->setMinimumContentsLength(24);
        form->addRow(lblStartUpWindow, cboStartUpWindow);
        form->addRow(lblStartUpWindowContents, cboStartUpWindowContents);
        lblStartUpWindow->setBuddy(cboStartUpWindow);
        lblStartUpWindowContents->setBuddy(cboStartUpWindowContents);
        page->addStretch(1);
    }
    {   // 4: how dates and numbers are written.
        QWidget* box = PageBox(OptionsPage::NumberDate);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        auto* lblDateFormat = Named<QLabel>(box, "lblDateFormat");
        cboDateFormat = Named<QComboBox>(box, "cboDateFormat");
        cboDateFormat->setMinimumContentsLength(14);
        auto* lblCurChar = Named<QLabel>(box, "lblCurChar");
        // One character at most, as for the decimal and separator boxes below: each holds a single
        // sign.
        auto* txtCurChar = TextBox(box, "txtCurChar", 1);
        auto* lblDecChar = Named<QLabel>(box, "lblDecChar");
        auto* txtDecChar = TextBox(box, "txtDecChar", 1);
        auto* lblSepChar = Named<QLabel>(box, "lblSepChar");
        auto* txtSepChar = TextBox(box, "txtSepChar", 1);
        form->addRow(lblDateFormat, cboDateFormat);
        lblDateFormat->setBuddy(cboDateFormat);
        for (auto [label, text] : {std::pair{lblCurChar, txtCurChar}, std::pair{lblDecChar, txtDecChar},
                                   std::pair{lblSepChar, txtSepChar}}) {
            // Wide enough for one character with some space around it. At an average width of 7
            // pixels this gives 4 * 7 + 12 = 40.
            text->setFixedWidth(fontMetrics().averageCharWidth() * 4 + 12);
            form->addRow(label, text);
            label->setBuddy(text);
        }
        page->addStretch(1);
    }
    {   // 5: the routine's words for its seven kinds of items.
        QWidget* box = PageBox(OptionsPage::Terminology);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        // Label and box are paired by index, so kTermLabels has to keep the order of
        // OptionsCommit::TermBoxes and have at least as many entries. Changing the order of one
        // alone would put a caption such as Goal beside the box of another term.
        for (std::size_t i = 0; i < OptionsCommit::TermBoxes.size(); ++i) {
            auto* label = Named<QLabel>(box, kTermLabels[i]);
            // The object name comes from OptionsCommit's own list and is not repeated here, so the
            // boxes are built under exactly the names listed there.
            QLineEdit* term = TextBox(box, OptionsCommit::TermBoxes[i], 20);
            term->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
            form->addRow(label, term);
            label->setBuddy(term);
        }
        auto* btnResetTerminology = Named<QPushButton>(box, "btnResetTerminology");
        auto* reset = new QHBoxLayout;
        // The stretch stands before the button and pushes it to the right edge.
        reset->addStretch(1);
        reset->addWidget(btnResetTerminology);
        page->addLayout(reset);
        page->addStretch(1);
        connect(btnResetTerminology, &QPushButton::clicked, this,
                TrappedSlot("frmOptions - btnResetTerminology_Click", [this] { ResetTerminology(); }));
    }
}

// Builds the three pages made up of check boxes alone, then the appointment, task and export
// pages.
void frmOptions::BuildTreeAndCalendarPages()
{
    // Lays out a whole page, including its one layout and the closing stretch, so it is called
    // once for a page and nothing can be added below the boxes afterwards. The boxes appear in the
    // order listed and are reached later by name.
    const auto checks = [this](short pageNumber, std::initializer_list<const char*> names) {
        QWidget* box = PageBox(pageNumber);
        QVBoxLayout* page = PageLayout(box);
        for (const char* name : names)
            page->addWidget(Named<QCheckBox>(box, name));
        page->addStretch(1);
    };
    checks(OptionsPage::IncludeInTree, {"chkShowCompletedInTree", "chkShowNotCompletedInTree",
                                        "chkShowArchivedInTree", "chkShowAppTasksInTree"});
    checks(OptionsPage::TreeIconSize, {"chkUseLargeIconsInTree"});
    checks(OptionsPage::Calendar, {"chkShowBusyDays"});
    {   // 9: the calendar's hours and time units.
        QWidget* box = PageBox(OptionsPage::Appointment);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        // Creates one labelled combo box and adds it to this page's form. It returns nothing, so a
        // caller that needs the combo box afterwards has to look it up by name. The lists are left
        // empty here.
        const auto row = [&](const char* labelName, const char* comboName) {
            auto* label = Named<QLabel>(box, labelName);
            auto* combo = Named<QComboBox>(box, comboName);
            combo->setMinimumContentsLength(10);
            label->setBuddy(combo);
            form->addRow(label, combo);
        };
        row("lblCalStartTime", "cboCalStartTime");
        row("lblCalEndTime", "cboCalEndTime");
        row("lblStartTime", "cboStartTime");
        row("lblEndTime", "cboEndTime");
        row("lblCalendarTimeUnits", "cboTimeUnits");
        // The row above made this combo box without handing it back. The lookup works because the
        // page box already belongs to the dialog, and it must come after the row call or the
        // member would stay null.
        cboTimeUnits = Control<QComboBox>("cboTimeUnits");
        auto* chkShowBusyBar = Named<QCheckBox>(box, "chkShowBusyBar");
        auto* chkShow24Hour = Named<QCheckBox>(box, "chkShow24Hour");
        page->addWidget(chkShowBusyBar);
        page->addWidget(chkShow24Hour);
        page->addStretch(1);
    }
    {   // 10: the task list and a new task's end date.
        QWidget* box = PageBox(OptionsPage::Task);
        QVBoxLayout* page = PageLayout(box);
        auto* chkShowTaskParent = Named<QCheckBox>(box, "chkShowTaskParent");
        auto* chkShowTaskNotes = Named<QCheckBox>(box, "chkShowTaskNotes");
        page->addWidget(chkShowTaskParent);
        page->addWidget(chkShowTaskNotes);
        auto* lblTaskNotesColor = Named<QLabel>(box, "lblTaskNotesColor");
        auto* btnTaskNotesColor = NewColorButton(box, "btnTaskNotesColor");
        // The colour row directly follows chkShowTaskNotes and is set in under it, which shows
        // that the colour belongs to the notes. Another control added between them would break
        // that reading.
        AddIndentedColorRow(page, lblTaskNotesColor, btnTaskNotesColor);
        page->addSpacing(10);
        auto* lblNewTaskEndDate = Named<QLabel>(box, "lblNewTaskEndDate");
        // Radio buttons with the same parent exclude one another in Qt, so these two form a group
        // simply by being children of the box. A second, independent choice on this page would
        // need a container or button group of its own.
        auto* rdoTaskCurrentViewDate = Named<QRadioButton>(box, "rdoTaskCurrentViewDate");
        auto* rdoTaskNoEndDate = Named<QRadioButton>(box, "rdoTaskNoEndDate");
        page->addWidget(lblNewTaskEndDate);
        page->addWidget(rdoTaskCurrentViewDate);
        page->addWidget(rdoTaskNoEndDate);
        page->addStretch(1);
    }
    {   // 11: where the calendar's items are exported.
        QWidget* box = PageBox(OptionsPage::Export);
        QVBoxLayout* page = PageLayout(box);
        // Column 0 holds the choices and column 1 their how-to buttons. Column 2 is empty and
        // takes the spare width, which keeps the buttons next to the choices.
        auto* grid = new QGridLayout;
        auto* rdoNoExport = Named<QRadioButton>(box, "rdoNoExport");
        auto* rdoExportToOutlook = Named<QRadioButton>(box, "rdoExportToOutlook");
        auto* rdoExportToPalm = Named<QRadioButton>(box, "rdoExportToPalm");
        auto* rdoExportToAct = Named<QRadioButton>(box, "rdoExportToAct");
        auto* btnHowToOutlook = Named<QPushButton>(box, "btnHowToOutlook");
        auto* btnHowToPalm = Named<QPushButton>(box, "btnHowToPalm");
        auto* btnHowToAct = Named<QPushButton>(box, "btnHowToAct");
        // No export target of that name is offered; the option and its
        // how-to stay hidden.
        rdoExportToAct->setVisible(false);
        // Hidden but still created, because LoadCaptions sets this button's text without testing
        // for null. Hiding it explicitly also keeps it hidden when its page is shown.
        btnHowToAct->setVisible(false);
        grid->addWidget(rdoNoExport, 0, 0);
        grid->addWidget(rdoExportToOutlook, 1, 0);
        grid->addWidget(btnHowToOutlook, 1, 1);
        grid->addWidget(rdoExportToPalm, 2, 0);
        grid->addWidget(btnHowToPalm, 2, 1);
        // Hidden widgets take no space in a grid, so row 3 leaves no gap above the note.
        grid->addWidget(rdoExportToAct, 3, 0);
        grid->addWidget(btnHowToAct, 3, 1);
        grid->setColumnStretch(2, 1);
        page->addLayout(grid);
        // What the choices need that this system does not have.
        auto* lblExportLinuxNote = Named<QLabel>(box, "lblExportLinuxNote");
        // The note's length depends on the text looked up at load, so it is wrapped to the width
        // of the page and does not force the dialog wider.
        lblExportLinuxNote->setWordWrap(true);
        page->addSpacing(8);
        page->addWidget(lblExportLinuxNote);
        page->addStretch(1);
        // Opens the help topic and changes nothing in the dialog. The Outlook and Palm buttons are
        // connected; the hidden Act button has no handler.
        connect(btnHowToOutlook, &QPushButton::clicked, this,
                TrappedSlot("frmOptions - btnHowToOutlook_Click",
                            [] { HelpTopics::Show(QString::fromLatin1(OptionsPages::HowToOutlookTopic)); }));
        connect(btnHowToPalm, &QPushButton::clicked, this,
                TrappedSlot("frmOptions - btnHowToPalm_Click",
                            [] { HelpTopics::Show(QString::fromLatin1(OptionsPages::HowToPalmTopic)); }));
    }
}

// Builds pages 12 to 14: the check boxes for report contents, the objective list and the time
// frame. The list and the time-frame controls are kept in members because they are filled by the
// dialog's own code.
void frmOptions::BuildReportPages()
{
    {   // 12: what reports include.
        QWidget* box = PageBox(OptionsPage::IncludeInReports);
        QVBoxLayout* page = PageLayout(box);
        // Replaces the spacing of 8 set by PageLayout so that ten check boxes fit. The nine gaps
        // between them shrink from 72 pixels to 36.
        page->setSpacing(4);
        for (const char* name : {"chkShowImages", "chkShowNotes", "chkShowBenefits", "chkShowReasons",
                                 "chkShowItemSettings", "chkShowRORs", "chkShowCompleted", "chkShowNotCompleted",
                                 "chkShowArchived", "chkShowAppTasks"})
            page->addWidget(Named<QCheckBox>(box, name));
        page->addStretch(1);
    }
    {   // 13: the objectives whose branches reports take in.
        QWidget* box = PageBox(OptionsPage::ReportFiltering);
        QVBoxLayout* page = PageLayout(box);
        auto* lblObjectives = Named<QLabel>(box, "lblObjectives");
        ctObjectives = Named<QListWidget>(box, "ctObjectives");
        // The size is given in twips, 1440 to the inch: 4860 by 2535. At 96 dots to the inch, 15
        // twips make a pixel, which gives 324 by 169.
        ctObjectives->setMinimumSize(DialogSupport::TwipsToPixels(2430 * 2, 2535));
        lblObjectives->setBuddy(ctObjectives);
        page->addWidget(lblObjectives);
        // The stretch factor lets the list grow into the spare height, so this page has no closing
        // stretch as the form pages do.
        page->addWidget(ctObjectives, 1);
    }
    {   // 14: the reports' time frame and its dates.
        QWidget* box = PageBox(OptionsPage::ReportTimeFrame);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        auto* lblTimeFrame = Named<QLabel>(box, "lblTimeFrame");
        cboTimeFrame = Named<QComboBox>(box, "cboTimeFrame");
        cboTimeFrame->setMinimumContentsLength(16);
        auto* lblStartDate = Named<QLabel>(box, "lblStartDate");
        // Both date boxes are members because a change of time frame sets them, besides the user's
        // own entry.
        dtpSDate = Named<DayDateEdit>(box, "dtpSDate");
        auto* lblEndDate = Named<QLabel>(box, "lblEndDate");
        dtpEDate = Named<DayDateEdit>(box, "dtpEDate");
        form->addRow(lblTimeFrame, cboTimeFrame);
        form->addRow(lblStartDate, dtpSDate);
        form->addRow(lblEndDate, dtpEDate);
        lblTimeFrame->setBuddy(cboTimeFrame);
        lblStartDate->setBuddy(dtpSDate);
        lblEndDate->setBuddy(dtpEDate);
        page->addStretch(1);
    }
}

// Sets up the controls that edit one report area at a time and the preview below them. pubCurArea
// says which area is meant. The three style controls report through StyleChanged, each with a
// small function that writes one field of a ReportAreaStyle.
void frmOptions::BuildStylePage()
{
    // 15: the report area styles above their preview.
    QWidget* box = PageBox(OptionsPage::ColorsFonts);
    QVBoxLayout* page = PageLayout(box);
    // The settings sit on a panel of their own with its own grid, so they form a single strip
    // above the preview. The controls are children of the panel and not of the page box, but a
    // lookup by name still finds them because findChild searches nested children.
    auto* picSettings = new QWidget(box);
    picSettings->setObjectName(QStringLiteral("picSettings"));
    auto* settings = new QGridLayout(picSettings);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->setHorizontalSpacing(6);
    settings->setVerticalSpacing(2);
    auto* lblReportArea = Named<QLabel>(picSettings, "lblReportArea");
    cboReportArea = Named<QComboBox>(picSettings, "cboReportArea");
    cboReportArea->setMinimumContentsLength(12);
    btnFont = Named<QPushButton>(picSettings, "btnFont");
    auto* lblBorderStyle = Named<QLabel>(picSettings, "lblBorderStyle");
    cboBorderStyle = Named<QComboBox>(picSettings, "cboBorderStyle");
    cboBorderStyle->setMinimumContentsLength(12);
    ctBorderColor = NewColorButton(picSettings, "ctBorderColor");
    auto* lblBackColor = Named<QLabel>(picSettings, "lblBackColor");
    ctBackColor = NewColorButton(picSettings, "ctBackColor");
    lblReportArea->setBuddy(cboReportArea);
    lblBorderStyle->setBuddy(cboBorderStyle);
    lblBackColor->setBuddy(ctBackColor);
    settings->addWidget(lblReportArea, 0, 0);
    settings->addWidget(cboReportArea, 1, 0);
    settings->addWidget(btnFont, 1, 1);
    // Spans columns 2 and 3, since the one label stands above both the border style list and the
    // border colour button.
    settings->addWidget(lblBorderStyle, 0, 2, 1, 2);
    settings->addWidget(cboBorderStyle, 1, 2);
    settings->addWidget(ctBorderColor, 1, 3);
    settings->addWidget(lblBackColor, 0, 4);
    settings->addWidget(ctBackColor, 1, 4);
    // Column 5 is empty and takes the spare width, so the settings keep to the left at their own
    // size.
    settings->setColumnStretch(5, 1);
    page->addWidget(picSettings);
    ssReport = new ReportStyleGrid(box);
    ssReport->setObjectName(QStringLiteral("ssReport"));
    // The stretch factor gives the preview the height that the settings panel does not need.
    page->addWidget(ssReport, 1);

    connect(cboReportArea, &QComboBox::activated, this,
            TrappedSlot("frmOptions - cboReportArea_Click", [this] {
                // The area comes from the entry's data, not from its position, so the list may be
                // sorted or reordered freely. It has to be stored before ShowCurrentFontSettings
                // runs, which shows the settings of the current area.
                pubCurArea = cboReportArea->currentData().toInt();
                ShowCurrentFontSettings();
            }));
    connect(cboBorderStyle, &QComboBox::activated, this,
            TrappedSlot("frmOptions - cboBorderStyle_Click", [this] {
                // StyleChanged takes a plain function pointer, and only a lambda without captures
                // converts to one. That is why the chosen value is passed as a separate argument.
                // BorderStyle is a 16-bit field, so the data of the list's entries has to fit that
                // range.
                StyleChanged([](ReportAreaStyle& s, qint32 v) { s.BorderStyle = qint16(v); },
                             cboBorderStyle->currentData().toInt());
            }));
    connect(ctBorderColor, &ColorButton::colorChanged, this,
            TrappedSlot("frmOptions - ctBorderColor_Change", [this](qint32 bgr) {
                // The button's colour number is written to the field unchanged, with no conversion
                // to QColor on the way.
                StyleChanged([](ReportAreaStyle& s, qint32 v) { s.BorderColor = v; }, bgr);
            }));
    connect(ctBackColor, &ColorButton::colorChanged, this,
            TrappedSlot("frmOptions - ctBackColor_Change", [this](qint32 bgr) {
                // Differs from the border colour handler in the field alone. The two are easily
                // confused, as both colours are plain qint32 values and a mix-up would still
                // compile.
                StyleChanged([](ReportAreaStyle& s, qint32 v) { s.BackColor = v; }, bgr);
            }));
    connect(btnFont, &QPushButton::clicked, this, TrappedSlot("frmOptions - btnFont_Click", [this] { ChooseFont(); }));
    // Column comes before row in the signal and in ReportCellClicked. Both are plain integers, so
    // a swap would go unnoticed by the compiler and select the wrong area.
    connect(ssReport, &ReportStyleGrid::CellClicked, this,
            TrappedSlot("frmOptions - ssReport_Click", [this](int column, int row) { ReportCellClicked(column, row); }));
}

// Builds pages 16 to 19: attachments, graphs, the list view and the motivating images.
void frmOptions::BuildOtherPages()
{
    {   // 16: attachments and the file kinds their dialogs offer.
        QWidget* box = PageBox(OptionsPage::Attachments);
        QVBoxLayout* page = PageLayout(box);
        auto* chkUseExternalVideoPlayer = Named<QCheckBox>(box, "chkUseExternalVideoPlayer");
        auto* chkSoundFilesAutoPlay = Named<QCheckBox>(box, "chkSoundFilesAutoPlay");
        auto* chkVideoFilesAutoPlay = Named<QCheckBox>(box, "chkVideoFilesAutoPlay");
        page->addWidget(chkUseExternalVideoPlayer);
        page->addWidget(chkSoundFilesAutoPlay);
        page->addWidget(chkVideoFilesAutoPlay);
        // The filter controls are children of the group box and are laid out by its own grid, so
        // they move with the frame and count as part of it.
        auto* fraFileFilters = Named<QGroupBox>(box, "fraFileFilters");
        auto* filters = new QGridLayout(fraFileFilters);
        auto* lblSoundFilter = Named<QLabel>(fraFileFilters, "lblSoundFilter");
        // The limit of 255 also applies to the default text put in by the button beside the box,
        // so a default has to fit within it.
        auto* txtSoundFilter = TextBox(fraFileFilters, "txtSoundFilter", 255);
        auto* btnDefaultSoundFilter = Named<QPushButton>(fraFileFilters, "btnDefaultSoundFilter");
        auto* lblVideoFilter = Named<QLabel>(fraFileFilters, "lblVideoFilter");
        auto* txtVideoFilter = TextBox(fraFileFilters, "txtVideoFilter", 255);
        auto* btnDefaultVideoFilter = Named<QPushButton>(fraFileFilters, "btnDefaultVideoFilter");
        lblSoundFilter->setBuddy(txtSoundFilter);
        lblVideoFilter->setBuddy(txtVideoFilter);
        filters->addWidget(lblSoundFilter, 0, 0);
        filters->addWidget(txtSoundFilter, 0, 1);
        filters->addWidget(btnDefaultSoundFilter, 0, 2);
        filters->addWidget(lblVideoFilter, 1, 0);
        filters->addWidget(txtVideoFilter, 1, 1);
        filters->addWidget(btnDefaultVideoFilter, 1, 2);
        // The middle column takes the spare width, so the filter texts grow with the dialog while
        // labels and buttons keep their size.
        filters->setColumnStretch(1, 1);
        page->addSpacing(8);
        page->addWidget(fraFileFilters);
        page->addStretch(1);
        // The defaults are a new routine's.
        connect(btnDefaultSoundFilter, &QPushButton::clicked, this,
                [txtSoundFilter] { txtSoundFilter->setText(NewRoutineText("SoundFilesToShow")); });
        // The default is looked up at the click and replaces whatever is in the box. Only the box
        // changes, so the user can still edit the text or cancel the dialog.
        connect(btnDefaultVideoFilter, &QPushButton::clicked, this,
                [txtVideoFilter] { txtVideoFilter->setText(NewRoutineText("VideoFilesToShow")); });
    }
    {   // 17 and 18: graphs and the list view.
        QWidget* graphs = PageBox(OptionsPage::Graphs);
        QVBoxLayout* graphsPage = PageLayout(graphs);
        auto* chkShow3DGraphs = Named<QCheckBox>(graphs, "chkShow3DGraphs");
        graphsPage->addWidget(chkShow3DGraphs);
        graphsPage->addStretch(1);

        QWidget* box = PageBox(OptionsPage::ListView);
        QVBoxLayout* page = PageLayout(box);
        auto* chkListViewShowParent = Named<QCheckBox>(box, "chkListViewShowParent");
        page->addWidget(chkListViewShowParent);
        auto* lblListViewParentColor = Named<QLabel>(box, "lblListViewParentColor");
        auto* btnListViewParentColor = NewColorButton(box, "btnListViewParentColor");
        // Set in under chkListViewShowParent, as on the task page, because the colour applies to
        // the parent that the check box turns on.
        AddIndentedColorRow(page, lblListViewParentColor, btnListViewParentColor);
        page->addStretch(1);
    }
    {   // 19: the size of the motivating images and the colour around them.
        QWidget* box = PageBox(OptionsPage::GlimmoraOptions);
        // This page needs two columns, so it installs a grid in place of PageLayout and repeats
        // the same margins of 14. Calling PageLayout as well would give the box a second layout,
        // which Qt refuses.
        auto* page = new QGridLayout(box);
        page->setContentsMargins(14, 14, 14, 14);
        page->setHorizontalSpacing(16);
        picGlimmoraBackground = new QFrame(box);
        picGlimmoraBackground->setObjectName(QStringLiteral("picGlimmoraBackground"));
        // A child widget does not normally paint its palette's background; without this the frame
        // would let the page show through around the sample.
        picGlimmoraBackground->setAutoFillBackground(true);
        // Multiplies before dividing, because 3 / 4 on its own is 0 in whole numbers. At 15 twips
        // to the pixel, 4185 twips are 279 pixels, and 279 * 3 / 4 gives a side of 209.
        const int side = DialogSupport::TwipsToPixels(4185) * 3 / 4;
        picGlimmoraBackground->setFixedSize(side, side);
        auto* sample = new QLabel(picGlimmoraBackground);
        sample->setObjectName(QStringLiteral("Picture1"));
        // The visible rim of background colour is a twentieth of the side. With a side of 209 the
        // margin is 10, so the sample is 189 pixels square and starts at (10, 10).
        const int margin = side / 20;
        sample->setPixmap(GlimmoraSample(side - 2 * margin));
        // The frame has no layout, so the sample is placed by hand. That works because the frame's
        // size is fixed.
        sample->move(margin, margin);
        // Gives the frame a starting colour until a stored or newly picked one replaces it. It has
        // to come after picGlimmoraBackground is assigned.
        ShowGlimmoraBackground(0);
        auto* lblGlimmoraHeader = Named<QLabel>(box, "lblGlimmoraHeader");
        // Works on a copy of the label's font, so the family and size stay as they are and only
        // the weight changes.
        QFont bold = lblGlimmoraHeader->font();
        bold.setBold(true);
        lblGlimmoraHeader->setFont(bold);
        // The three sizes exclude one another because they share the box as parent, although they
        // are placed by the nested choices layout.
        auto* rdoGLM250 = Named<QRadioButton>(box, "rdoGLM250");
        auto* rdoGLM450 = Named<QRadioButton>(box, "rdoGLM450");
        auto* rdoGLM650 = Named<QRadioButton>(box, "rdoGLM650");
        auto* lblGlimmoraBGColor = Named<QLabel>(box, "lblGlimmoraBGColor");
        auto* ctGlimmoraBGColor = NewColorButton(box, "ctGlimmoraBGColor");
        lblGlimmoraBGColor->setBuddy(ctGlimmoraBGColor);
        auto* choices = new QVBoxLayout;
        choices->addWidget(lblGlimmoraHeader);
        choices->addWidget(rdoGLM250);
        choices->addWidget(rdoGLM450);
        choices->addWidget(rdoGLM650);
        choices->addSpacing(12);
        choices->addWidget(lblGlimmoraBGColor);
        // Placed directly in the vertical layout, the button could be stretched to the width of
        // the column. The row's stretch takes that width instead.
        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(ctGlimmoraBGColor);
        colorRow->addStretch(1);
        choices->addLayout(colorRow);
        choices->addStretch(1);
        auto* lblGlimmoraMessage = Named<QLabel>(box, "lblGlimmoraMessage");
        lblGlimmoraMessage->setWordWrap(true);
        // Sets text and background colour together, so the message stays readable when the desktop
        // theme uses light text on dark.
        lblGlimmoraMessage->setStyleSheet(QStringLiteral(
            "QLabel { color: rgb(0, 0, 192); background-color: rgb(255, 251, 168); "
            "border: 1px solid rgb(200, 190, 110); border-radius: 8px; padding: 6px; }"));
        // The images are the program's own; there is no provider's site to
        // open, so the link is never shown.
        auto* lnkGlimmora = Named<QLabel>(box, "lnkGlimmora");
        // The label is in no layout and has no row in kCaptions, so showing it would first need a
        // place and a text.
        lnkGlimmora->setVisible(false);
        page->addWidget(picGlimmoraBackground, 0, 0, Qt::AlignTop);
        page->addLayout(choices, 0, 1);
        // Spans both columns beneath the picture and the choices. The empty row 2 below it takes
        // the spare height and keeps everything at the top.
        page->addWidget(lblGlimmoraMessage, 1, 0, 1, 2);
        page->setRowStretch(2, 1);
        page->setColumnStretch(1, 1);
        // Recolours the sample's frame as soon as a colour is picked, so the effect is seen before
        // OK.
        connect(ctGlimmoraBGColor, &ColorButton::colorChanged, this, [this](qint32 bgr) { ShowGlimmoraBackground(bgr); });
    }
}
