#pragma once
// The interfaces between the handheld add-in and the desktop sync host that
// loads it: what the add-in implements (the add-in object and its commands)
// and what the host implements (its application, command registry, user,
// Date Book, To Do list, settings store, message box and file dialog). The
// host and the add-in share nothing else; shared ownership stands for the
// host's reference counting.

#include <QString>

#include <memory>
#include <stdexcept>

namespace desktop {

// A failing host call, and any failure the add-in reports in the host's
// terms: a 32-bit result code and a description.
class DesktopError : public std::runtime_error {
public:
    DesktopError(quint32 code, const QString& description)
        : std::runtime_error(description.toStdString())
        , m_code(code)
        , m_description(description)
    {
    }
    quint32 code() const { return m_code; }
    QString description() const { return m_description; }

private:
    quint32 m_code;
    QString m_description;
};

// The host's answers that the add-in tells apart.
inline constexpr quint32 kItemSkipped = 0x80006010u;
inline constexpr quint32 kCategoriesFull = 0x8000600Fu;

// Implemented by the add-in: one command the host runs from its menu or
// toolbar.
class IDesktopCommand {
public:
    virtual ~IDesktopCommand() = default;
    virtual void OnCommand() = 0;
};

class ICommandRegistry {
public:
    virtual ~ICommandRegistry() = default;
    // Answers the new command's id.
    virtual qint32 RegisterCommand(qint32 cookie, const QString& name, std::shared_ptr<IDesktopCommand> command) = 0;
    // texts: menu caption, description and short caption joined by tabs.
    virtual void SetupCommand(qint32 commandId, const QString& imagePath, const QString& texts, qint32 number) = 0;
};

class IDesktopUser {
public:
    virtual ~IDesktopUser() = default;
    virtual QString Name() = 0;
};

// Date-times are days from 30 December 1899 with the time of day as the
// fraction; 0.0 is the zero date.
class IDateBookRecord {
public:
    virtual ~IDateBookRecord() = default;
    virtual void SetRepeat(qint32 type, qint32 interval, double endDate, qint32 extraInfo) = 0;
    virtual void SetNote(const QString& note) = 0;
    virtual void AddExceptionDate(double date) = 0;
    virtual void SetAlarm(qint32 on) = 0;
    virtual void SetAlarmAdvance(qint32 unit, qint32 amount) = 0;
};

class IDateBook {
public:
    virtual ~IDateBook() = default;
    virtual std::shared_ptr<IDateBookRecord> AddRecord(double start, double end, const QString& description) = 0;
};

class ICategoryList {
public:
    virtual ~ICategoryList() = default;
    virtual qint32 Count() = 0;
    virtual QString Name(qint32 index) = 0;
};

class IToDoItem {
public:
    virtual ~IToDoItem() = default;
    virtual void SetCompleted(qint32 completed) = 0;
    virtual void SetDueDate(double date) = 0;
    virtual void SetNote(const QString& note) = 0;
    virtual void SetPriority(qint32 priority) = 0;
};

class IToDoList {
public:
    virtual ~IToDoList() = default;
    virtual std::shared_ptr<ICategoryList> Categories() = 0;
    // Fails with kCategoriesFull when the list holds its 15 categories.
    virtual void AddCategory(const QString& name) = 0;
    virtual std::shared_ptr<IToDoItem> AddItem(const QString& category, const QString& description) = 0;
};

// Offered by a host that keeps a key with each record and item it holds:
// its Date Book and To Do list objects implement these too. The add-in
// then adds each exchange row under the row's key, and a later run finds
// what a run that did not finish had already handed over (the host keeps
// a record from its add on), so no row reaches the host twice. A host
// without them gets plain adds.
class IKeyedDateBook {
public:
    virtual ~IKeyedDateBook() = default;
    // The record added under the key, or nullptr when there is none.
    virtual std::shared_ptr<IDateBookRecord> RecordWithKey(const QString& key) = 0;
    // As IDateBook::AddRecord; the record holds the key from this call on.
    virtual std::shared_ptr<IDateBookRecord> AddKeyedRecord(double start, double end, const QString& description,
                                                            const QString& key) = 0;
};

class IKeyedToDoList {
public:
    virtual ~IKeyedToDoList() = default;
    // The item added under the key, or nullptr when there is none.
    virtual std::shared_ptr<IToDoItem> ItemWithKey(const QString& key) = 0;
    // As IToDoList::AddItem; the item holds the key from this call on.
    virtual std::shared_ptr<IToDoItem> AddKeyedItem(const QString& category, const QString& description,
                                                    const QString& key) = 0;
};

// The host's per-user store of text values by application, section and key.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual QString Read(const QString& application, const QString& section, const QString& key,
                         const QString& defaultValue) = 0;
    virtual void Write(const QString& application, const QString& section, const QString& key,
                       const QString& value) = 0;
};

enum class MessageIcon { None, Critical };

// The open-file dialog's request: one filter, a starting folder ("" for
// none) and a title.
struct OpenFileRequest {
    QString Title;
    QString FilterName;
    QString FilterPattern;
    QString InitialFolder;
};

class IDesktopApplication {
public:
    virtual ~IDesktopApplication() = default;
    virtual std::shared_ptr<ICommandRegistry> CommandRegistry() = 0;
    virtual std::shared_ptr<IDesktopUser> CurrentUser() = 0;
    virtual std::shared_ptr<IDateBook> DateBook() = 0;
    virtual std::shared_ptr<IToDoList> ToDoList() = 0;
    virtual std::shared_ptr<ISettingsStore> Settings() = 0;
    // A modal box with an OK button.
    virtual void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) = 0;
    // The chosen file's full path, or "" when the user cancelled.
    virtual QString OpenFileDialog(const OpenFileRequest& request) = 0;
};

// Implemented by the add-in: the object the host creates, initialises and
// destroys.
class IDesktopAddin {
public:
    virtual ~IDesktopAddin() = default;
    virtual void OnInitialize(std::shared_ptr<IDesktopApplication> host, qint32 cookie, qint32 desktopVersion,
                              qint32 lParam, qint32& pbSuccess) = 0;
    virtual void OnUninitialize() = 0;
    virtual void GetFrameworkVersion(qint32& version) = 0;
    virtual void ShowAboutBox() = 0;
    virtual void ShowProperties() = 0;
};

// The version of these interfaces; the host passes it when it creates the
// add-in object, and an add-in built for another refuses.
inline constexpr int kInterfaceVersion = 1;

} // namespace desktop

// The add-in library's entry points, looked up by name.
extern "C" {
// The interface version the library was built for.
int VantrelAddinInterfaceVersion();
// A new add-in object, or nullptr when the host's interface version is not
// the library's. The host owns it until it hands it to the destroyer.
desktop::IDesktopAddin* VantrelAddinCreate(int interfaceVersion);
void VantrelAddinDestroy(desktop::IDesktopAddin* addin);
}
