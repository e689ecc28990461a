#include "platform/ui/VantrelApplication.h"

#include "platform/ui/QtFeedbackPort.h"
#include "platform/ui/QtMessagePort.h"
#include "services/cKVError.h"

namespace {
QtMessagePort g_messages;
QtFeedbackPort g_feedback;
} // namespace

VantrelApplication::VantrelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    MessagePort::install(&g_messages);
    FeedbackPort::install(&g_feedback);
}

VantrelApplication::~VantrelApplication()
{
    MessagePort::install(nullptr);
    FeedbackPort::install(nullptr);
}

bool VantrelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportTrappedFailure("Vantrel2008");
        return false;
    }
}
