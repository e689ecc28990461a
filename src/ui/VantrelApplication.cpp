/*
 * Connects the program's ports to their implementations for as long as the application object
 * lives. The constructor runs once QApplication is built and installs pointers to the static
 * objects below; the destructor clears the same nine before QApplication itself is torn down. In
 * between, notify passes each event on and turns an escaping exception into a reported failure.
 */
#include "ui/VantrelApplication.h"

#include "platform/ClockRandom.h"
#include "platform/DiskSpacePort.h"
#include "services/cKVError.h"
#include "ui/IconService.h"
#include "ui/QtColorPickerPort.h"
#include "ui/QtFeedbackPort.h"
#include "ui/QtFolderPickerPort.h"
#include "ui/QtFontPort.h"
#include "ui/QtMessagePort.h"
#include "ui/QtModalDialogPort.h"
#include "ui/QtShellPort.h"

namespace {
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
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // An exception must not travel on through Qt's event loop, so it stops here; false tells
        // Qt that the event was not handled.
        ReportTrappedFailure("Vantrel2008");
        return false;
    }
}
