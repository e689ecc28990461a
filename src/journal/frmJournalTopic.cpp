/*
 * Names a journal topic through the shared naming dialog. kSetup supplies the handler labels, text
 * keys, help page and sizes, and the base class receives the topic together with its Topic member
 * and the rule that confirms it.
 */
#include "journal/frmJournalTopic.h"

#include "journal/JournalTopicEditorPort.h"
#include "ui/DialogSupport.h"

namespace {

constexpr NamingDialog::Setup kSetup{"frmJournalTopic - btnOK_Click",
                                     "frmJournalTopic - btnCancel_Click",
                                     "frmJournalTopic - btnHelp_Click",
                                     "frmJournalTopic - Form_KeyDown",
                                     "frmJournalTopic.Caption",
                                     "frmJournalTopic.lblTopic.Caption",
                                     "Vantrel6/Understanding_Journal_Topics.htm",
                                     NamingDialogRules::TopicBoxLength,
                                     6780};

} // namespace

// pubTopic is a reference, so the topic must outlive the dialog.
frmJournalTopic::frmJournalTopic(cJournalTopic& topic, EditorMode mode, QWidget* parent)
    : NamingDialogOver(kSetup, topic, &cJournalTopic::Topic, mode, NamingDialogRules::ConfirmTopic, parent)
    , pubTopic(topic)
    , pubMode(mode)
{
    setObjectName(QStringLiteral("frmJournalTopic"));
    // The base has created both widgets by now; these are second names for them.
    lblTopic = m_label;
    txtTopic = m_box;
}

void InstallJournalTopicDialog()
{
    DialogSupport::InstallModalEditor<JournalTopicEditorPort, frmJournalTopic, cJournalTopic, EditorMode>();
}
