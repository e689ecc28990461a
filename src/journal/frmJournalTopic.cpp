#include "journal/frmJournalTopic.h"

#include "journal/JournalTopicEditorPort.h"
#include "journal/cJournalTopic.h"
#include "services/cTranslator.h"
#include "services/ui/DialogSupport.h"

#include <QLineEdit>

namespace {

NamingDialog::Setup topicSetup()
{
    cTranslator words;
    NamingDialog::Setup setup{"frmJournalTopic - btnOK_Click", "frmJournalTopic - btnCancel_Click",
                              "frmJournalTopic - btnHelp_Click", "frmJournalTopic - Form_KeyDown",
                              words.GetContents(QStringLiteral("frmJournalTopic.Caption")),
                              words.GetContents(QStringLiteral("frmJournalTopic.lblTopic.Caption")),
                              QStringLiteral("Vantrel6/Understanding_Journal_Topics.htm"),
                              NamingDialogRules::TopicBoxLength, 6780};
    return setup;
}

} // namespace

frmJournalTopic::frmJournalTopic(cJournalTopic& topic, EditorMode mode, QWidget* parent)
    : NamingDialog(topicSetup(), parent)
    , pubTopic(topic)
    , pubMode(mode)
{
    setObjectName(QStringLiteral("frmJournalTopic"));
    lblTopic = m_label;
    txtTopic = m_box;
    // Any way of closing but a confirmed store counts as cancelling.
    pubTopic.WasCancelled = true;
    txtTopic->setText(pubTopic.Topic);
}

NamingDialogRules::Confirmation frmJournalTopic::Confirm(const QString& typed)
{
    return NamingDialogRules::ConfirmTopic(pubTopic, pubMode, typed);
}

void frmJournalTopic::SetCancelled(bool cancelled)
{
    pubTopic.WasCancelled = cancelled;
}

void InstallJournalTopicDialog()
{
    DialogSupport::InstallModalEditor<JournalTopicEditorPort, frmJournalTopic, cJournalTopic, EditorMode>();
}
