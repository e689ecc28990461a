/*
 * Connects the program's ports to their Qt and system implementations for as long as the
 * application object lives, and stops exceptions that escape from event handlers.
 */
#include "platform/ui/VantrelApplication.h"

#include "platform/ClockRandom.h"
#include "platform/DiskSpacePort.h"
#include "platform/ui/IconService.h"
#include "platform/ui/QtColorPickerPort.h"
#include "platform/ui/QtFeedbackPort.h"
#include "platform/ui/QtFolderPickerPort.h"
#include "platform/ui/QtFontPort.h"
#include "platform/ui/QtMessagePort.h"
#include "platform/ui/QtModalDialogPort.h"
#include "platform/ui/QtShellPort.h"
#include "services/cKVError.h"

namespace {
// At namespace scope these outlive an application object made in main(). They are also constructed
// before QApplication, so their constructors must not depend on it.
QtMessagePort g_messages;
QtFeedbackPort g_feedback;
QtShellPort g_shell;
QtFontPort g_fonts;
QtFolderPickerPort g_folders;
SystemDiskSpacePort g_diskSpace;
QtModalDialogPort g_modal;
ClockRandom g_random;
QtColorPickerPort g_colorPicker;
} // namespace

VantrelApplication::VantrelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    MessagePort::install(&g_messages);
    FeedbackPort::install(&g_feedback);
    ShellPort::install(&g_shell);
    FontPort::install(&g_fonts);
    FolderPickerPort::install(&g_folders);
    DiskSpacePort::install(&g_diskSpace);
    ModalDialogPort::install(&g_modal);
    RandomSource::install(&g_random);
    ColorPickerPort::install(&g_colorPicker);
    IconService::Prepare();
}

VantrelApplication::~VantrelApplication()
{
    // Runs before the QApplication base is destroyed, so the ports are already cleared while Qt
    // shuts down.
    MessagePort::install(nullptr);
    FeedbackPort::install(nullptr);
    ShellPort::install(nullptr);
    FontPort::install(nullptr);
    FolderPickerPort::install(nullptr);
    DiskSpacePort::install(nullptr);
    ModalDialogPort::install(nullptr);
    RandomSource::install(nullptr);
    ColorPickerPort::install(nullptr);
}

bool VantrelApplication::notify(QObject* receiver, QEvent* event)
{
    // An exception must not unwind through Qt's event loop. It is reported while still the current
    // one, the event counts as not handled, and the loop goes on; under a modal dialog the
    // innermost notify() catches it.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportTrappedFailure("Vantrel2008");
        return false;
    }
}
