// The page boxes of the preferences dialog and their captions.

#include "options/frmOptions.h"

#include "options/OptionsPages.h"
#include "services/cTranslator.h"
#include "services/HelpTopics.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

template <typename Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QLabel, Widget>)
        widget->setTextFormat(Qt::PlainText);
    return widget;
}

// A page's controls from the top down, with room around them.
QVBoxLayout* PageLayout(QWidget* box)
{
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    return layout;
}

QFormLayout* FormOn(QVBoxLayout* page)
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    page->addLayout(form);
    return form;
}

// A caption looked up at load: the control's name, its key, and whether
// the routine's terms are put into the text.
struct Caption {
    const char* Control;
    const char* Key;
    bool Translated;
};

const Caption kCaptions[] = {
    {"lblFirst", "frmReportOptions.lblFirst", false},
    {"lblLast", "frmReportOptions.lblLast", true},
    {"lblPassword", "frmReportOptions.lblPassword", false},
    {"lblVerify", "frmReportOptions.lblVerify", false},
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

void frmOptions::LoadCaptions(cTranslator& t)
{
    for (const Caption& caption : kCaptions) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(caption.Control));
        if (!control)
            continue;
        const QString key = QString::fromLatin1(caption.Key);
        SetCaption(control, caption.Translated ? t.GetTranslatedContents(key) : t.GetContents(key));
    }
    // The three how-to buttons read alike.
    btnHowToOutlook->setText(btnHowToPalm->text());
    btnHowToAct->setText(btnHowToPalm->text());
    btnOK->setText(t.GetContents(QStringLiteral("btnOK")));
    btnCancel->setText(t.GetContents(QStringLiteral("btnCancel")));
    btnHelp->setText(t.GetContents(QStringLiteral("btnHelp")));
}

void frmOptions::BuildPages()
{
    for (short page = OptionsPage::First; page <= OptionsPage::Last; ++page)
        NewPageBox(page);

    {   // 3: the window the routine opens with, and what it shows.
        QVBoxLayout* page = PageLayout(PageBox(OptionsPage::StartUp));
        QFormLayout* form = FormOn(page);
        lblStartUpWindow = Named<QLabel>(PageBox(OptionsPage::StartUp), "lblStartUpWindow");
        cboStartUpWindow = Named<QComboBox>(PageBox(OptionsPage::StartUp), "cboStartUpWindow");
        lblStartUpWindowContents = Named<QLabel>(PageBox(OptionsPage::StartUp), "lblStartUpWindowContents");
        cboStartUpWindowContents = Named<QComboBox>(PageBox(OptionsPage::StartUp), "cboStartUpWindowContents");
        cboStartUpWindow->setMinimumContentsLength(24);
        cboStartUpWindowContents->setMinimumContentsLength(24);
        form->addRow(lblStartUpWindow, cboStartUpWindow);
        form->addRow(lblStartUpWindowContents, cboStartUpWindowContents);
        lblStartUpWindow->setBuddy(cboStartUpWindow);
        lblStartUpWindowContents->setBuddy(cboStartUpWindowContents);
        page->addStretch(1);
    }
    {   // 9: the calendar's hours and time units.
        QWidget* box = PageBox(OptionsPage::Appointment);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        const auto row = [&](QLabel*& label, const char* labelName, QComboBox*& combo, const char* comboName) {
            label = Named<QLabel>(box, labelName);
            combo = Named<QComboBox>(box, comboName);
            combo->setMinimumContentsLength(10);
            label->setBuddy(combo);
            form->addRow(label, combo);
        };
        row(lblCalStartTime, "lblCalStartTime", cboCalStartTime, "cboCalStartTime");
        row(lblCalEndTime, "lblCalEndTime", cboCalEndTime, "cboCalEndTime");
        row(lblStartTime, "lblStartTime", cboStartTime, "cboStartTime");
        row(lblEndTime, "lblEndTime", cboEndTime, "cboEndTime");
        row(lblCalendarTimeUnits, "lblCalendarTimeUnits", cboTimeUnits, "cboTimeUnits");
        chkShowBusyBar = Named<QCheckBox>(box, "chkShowBusyBar");
        chkShow24Hour = Named<QCheckBox>(box, "chkShow24Hour");
        page->addWidget(chkShowBusyBar);
        page->addWidget(chkShow24Hour);
        page->addStretch(1);
    }
    {   // 11: where the calendar's items are exported.
        QWidget* box = PageBox(OptionsPage::Export);
        QVBoxLayout* page = PageLayout(box);
        auto* grid = new QGridLayout;
        rdoNoExport = Named<QRadioButton>(box, "rdoNoExport");
        rdoExportToOutlook = Named<QRadioButton>(box, "rdoExportToOutlook");
        rdoExportToPalm = Named<QRadioButton>(box, "rdoExportToPalm");
        rdoExportToAct = Named<QRadioButton>(box, "rdoExportToAct");
        btnHowToOutlook = Named<QPushButton>(box, "btnHowToOutlook");
        btnHowToPalm = Named<QPushButton>(box, "btnHowToPalm");
        btnHowToAct = Named<QPushButton>(box, "btnHowToAct");
        // No export target of that name is offered; the option and its
        // how-to stay hidden.
        rdoExportToAct->setVisible(false);
        btnHowToAct->setVisible(false);
        grid->addWidget(rdoNoExport, 0, 0);
        grid->addWidget(rdoExportToOutlook, 1, 0);
        grid->addWidget(btnHowToOutlook, 1, 1);
        grid->addWidget(rdoExportToPalm, 2, 0);
        grid->addWidget(btnHowToPalm, 2, 1);
        grid->addWidget(rdoExportToAct, 3, 0);
        grid->addWidget(btnHowToAct, 3, 1);
        grid->setColumnStretch(2, 1);
        page->addLayout(grid);
        page->addStretch(1);
        connect(btnHowToOutlook, &QPushButton::clicked, this,
                TrappedSlot("frmOptions - btnHowToOutlook_Click",
                            [] { HelpTopics::Show(QString::fromLatin1(OptionsPages::HowToOutlookTopic)); }));
        connect(btnHowToPalm, &QPushButton::clicked, this,
                TrappedSlot("frmOptions - btnHowToPalm_Click",
                            [] { HelpTopics::Show(QString::fromLatin1(OptionsPages::HowToPalmTopic)); }));
    }
    {   // 14: the reports' time frame and its dates.
        QWidget* box = PageBox(OptionsPage::ReportTimeFrame);
        QVBoxLayout* page = PageLayout(box);
        QFormLayout* form = FormOn(page);
        lblTimeFrame = Named<QLabel>(box, "lblTimeFrame");
        cboTimeFrame = Named<QComboBox>(box, "cboTimeFrame");
        cboTimeFrame->setMinimumContentsLength(16);
        lblStartDate = Named<QLabel>(box, "lblStartDate");
        dtpSDate = Named<DayDateEdit>(box, "dtpSDate");
        lblEndDate = Named<QLabel>(box, "lblEndDate");
        dtpEDate = Named<DayDateEdit>(box, "dtpEDate");
        form->addRow(lblTimeFrame, cboTimeFrame);
        form->addRow(lblStartDate, dtpSDate);
        form->addRow(lblEndDate, dtpEDate);
        lblTimeFrame->setBuddy(cboTimeFrame);
        lblStartDate->setBuddy(dtpSDate);
        lblEndDate->setBuddy(dtpEDate);
        page->addStretch(1);
    }

    // The start-up window's list refills its contents also when the
    // program selects the window; the time frame follows the user's picks.
    connect(cboStartUpWindow, &QComboBox::currentIndexChanged, this,
            TrappedSlot("frmOptions - cboStartUpWindow_Click", [this] { LoadStartUpWindowContentsCombo(); }));
    connect(cboTimeFrame, &QComboBox::activated, this,
            TrappedSlot("frmOptions - cboTimeFrame_Click", [this] { TimeFrameChanged(); }));
}
