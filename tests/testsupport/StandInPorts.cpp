/*
 * Keeps a test process from waiting on a dialog, playing media or reaching the shell, by answering
 * such ports at once with a fixed result. The small classes in the unnamed namespace give those
 * answers; StandInPorts::Ports holds the port objects and, after them, the Override that installs
 * each one. Building a StandInPorts creates this set and then installs the program's routine
 * object; destroying it takes the set down again.
 */
#include "testsupport/StandInPorts.h"

#include "items/cMonthly.h"
#include "items/cWeekly.h"
#include "platform/ColorPickerPort.h"
#include "platform/DiskSpacePort.h"
#include "platform/FeedbackPort.h"
#include "platform/FileDialogPort.h"
#include "platform/FolderPickerPort.h"
#include "platform/FontPort.h"
#include "platform/JetReaderPlacePort.h"
#include "platform/MediaTestPort.h"
#include "platform/MessagePort.h"
#include "platform/PicturePort.h"
#include "platform/RandomSource.h"
#include "platform/RichTextJudgePlacePort.h"
#include "platform/ShellPort.h"
#include "platform/SpellPort.h"
#include "routine/GettingStartedWizardPort.h"
#include "routine/ImageListsPort.h"
#include "routine/OpenRoutine.h"
#include "routine/PasswordPromptPort.h"
#include "routine/RoutineFileChooserPort.h"
#include "routine/SettingsEditorPort.h"
#include "services/cWindow.h"
#include "services/PriorityDialogPort.h"
#include "testsupport/StandInMainWindow.h"

#include <cstdio>

namespace {

// Nothing waits for a click: a box becomes one line on stderr, such as "[Save] Disk full", and the
// call returns.
class StderrMessages : public MessagePort {
public:
    void show(MsgIcon, const QString& prompt, const QString& title) override
    {
        // Title and prompt are passed as arguments, not as the format, so a percent sign in them
        // prints as it is. The temporary bytes behind qPrintable live until the call ends.
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
    }
    MsgAnswer ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons,
                  MsgAnswer defaultAnswer) override
    {
        // Printed through show, so a question looks the same as a plain box; its buttons and the
        // answer taken don't appear in the output.
        show(icon, prompt, title);
        return defaultAnswer;
    }
    MsgAnswer askWithHelp(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                          MsgAnswer defaultAnswer, const std::function<void()>&) override
    {
        // The help handler is dropped unused, so code reached only through it doesn't run under
        // this port.
        return ask(icon, prompt, title, buttons, defaultAnswer);
    }
};

class SilentFeedback : public FeedbackPort {
public:
    void beep() override {}
    void setBusy(bool) override {}
};

class NoFonts : public FontPort {
public:
    QStringList families() override { return {}; }
};

class CancellingFolderPicker : public FolderPickerPort {
public:
    // A null string stands for no folder chosen, which is how a cancelled picker answers.
    QString chooseFolder(const QString&, const QString&) override { return QString(); }
};

class CancellingFileDialog : public FileDialogPort {
public:
    ChosenFile chooseFile(const QString&, const QString&, const QString&) override { return {}; }
};

class SilentMediaTest : public MediaTestPort {
public:
    void close() override {}
    void open(const QString&, MediaKind) override {}
    void play() override {}
};

class NoPictures : public PicturePort {
public:
    // No size at all, which differs from a size of zero. The path isn't looked at, so even a real
    // picture counts as unreadable.
    std::optional<QSize> pictureSize(const QString&) override { return std::nullopt; }
};

class CancellingSpellDialog : public SpellPort {
public:
    SpellAnswer ask(const QString&, const QStringList&) override { return {}; }
};

class NoShell : public ShellPort {
public:
    bool openUrl(const QUrl&) override { return false; }
};

class RefusingPasswordPrompt : public PasswordPromptPort {
public:
    bool Ask(const QString&, const QString&) override { return false; }
};

class CancellingWeekPicker : public WeekPicker {
public:
    // The caller's array is left as it was, so a cancelled pick changes no day.
    bool Pick(std::array<bool, 7>&) override { return false; }
};

class CancellingMonthPicker : public MonthPicker {
public:
    bool Pick(std::array<bool, 32>&) override { return false; }
};

class CancellingPriorityDialog : public PriorityDialogPort {
public:
    PriorityChoice Choose(const QString&, qint32) override { return {}; }
};

class NoSettingsEditor : public SettingsEditorPort {
public:
    void Edit(cGlobalSettings&) override {}
};

// Always the first of any range.
class ZeroRandom : public RandomSource {
public:
    void Reseed() override {}
    // Code that scales this to a range, such as int(Next() * 6), gets 0 each time, so its choices
    // repeat from run to run.
    double Next() override { return 0; }
};

class CancellingRoutineFileChooser : public RoutineFileChooserPort {
public:
    QString ChooseRoutineFile(const QString&) override { return QString(); }
};

class CancellingColorPicker : public ColorPickerPort {
public:
    bool Show() override { return false; }
};

using NoMainWindow = StandInMainWindow;

// A test or a benchmark does not stand beside the Jet reader; it runs the
// one the build made.
class BuiltJetReader : public JetReaderPlacePort {
public:
    // The build defines VANTREL_BUILD_DIR as a string literal, which the compiler joins to the one
    // after it: "/tmp/build" would give "/tmp/build/VantrelJetReader". The path is fixed at
    // compile time, wherever the test itself is started.
    QString readerProgram() override { return QStringLiteral(VANTREL_BUILD_DIR "/VantrelJetReader"); }
};

// Nor beside the judge of rich text.
class BuiltRichTextJudge : public RichTextJudgePlacePort {
public:
    QString judgeProgram() override { return QStringLiteral(VANTREL_BUILD_DIR "/VantrelRichTextJudge"); }
};

// A new routine's wizard that is closed at once.
class NoGettingStartedWizard : public GettingStartedWizardPort {
public:
    void ShowGSWizard() override {}
};

} // namespace

// The order of members matters. They are built from top to bottom and destroyed from bottom to
// top, so each port exists before its Override refers to it and outlives that Override. A new port
// goes in the upper block and its Override in the lower one.
struct StandInPorts::Ports {
    StderrMessages messages;
    SilentFeedback feedback;
    NoFonts fonts;
    CancellingFolderPicker folders;
    CancellingFileDialog fileDialog;
    SilentMediaTest mediaTest;
    NoPictures pictures;
    CancellingSpellDialog spellDialog;
    NoShell shell;
    SystemDiskSpacePort diskSpace;
    RefusingPasswordPrompt password;
    CancellingWeekPicker weekPicker;
    CancellingMonthPicker monthPicker;
    CancellingPriorityDialog priorityDialog;
    CancellingColorPicker colorPicker;
    NoSettingsEditor settingsEditor;
    ZeroRandom random;
    NoMainWindow mainWindow;
    CancellingRoutineFileChooser fileChooser;
    NoGettingStartedWizard gettingStarted;
    FixedImageLists imageLists;
    BuiltJetReader jetReader;
    BuiltRichTextJudge richTextJudge;

    MessagePort::Override messagesInstalled{messages};
    FeedbackPort::Override feedbackInstalled{feedback};
    FontPort::Override fontsInstalled{fonts};
    FolderPickerPort::Override foldersInstalled{folders};
    FileDialogPort::Override fileDialogInstalled{fileDialog};
    MediaTestPort::Override mediaTestInstalled{mediaTest};
    PicturePort::Override picturesInstalled{pictures};
    SpellPort::Override spellDialogInstalled{spellDialog};
    ShellPort::Override shellInstalled{shell};
    DiskSpacePort::Override diskSpaceInstalled{diskSpace};
    PasswordPromptPort::Override passwordInstalled{password};
    WeekPicker::Override weekPickerInstalled{weekPicker};
    MonthPicker::Override monthPickerInstalled{monthPicker};
    PriorityDialogPort::Override priorityDialogInstalled{priorityDialog};
    ColorPickerPort::Override colorPickerInstalled{colorPicker};
    SettingsEditorPort::Override settingsEditorInstalled{settingsEditor};
    RandomSource::Override randomInstalled{random};
    MainWindowPort::Override mainWindowInstalled{mainWindow};
    RoutineFileChooserPort::Override fileChooserInstalled{fileChooser};
    GettingStartedWizardPort::Override gettingStartedInstalled{gettingStarted};
    ImageListsPort::Override imageListsInstalled{imageLists};
    JetReaderPlacePort::Override jetReaderInstalled{jetReader};
    RichTextJudgePlacePort::Override richTextJudgeInstalled{richTextJudge};
};

// The ports are in place before InstallOpenRoutine runs, as the member is initialised ahead of the
// body.
StandInPorts::StandInPorts()
    : m_ports(std::make_unique<Ports>())
{
    // Not a stand-in: the program's own routine object answers for the
    // open routine in tests too.
    InstallOpenRoutine();
}

// Defaulted here because unique_ptr needs the complete Ports to delete it, and the header only
// declares that type.
StandInPorts::~StandInPorts() = default;
