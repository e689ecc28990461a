#pragma once
// A stand-in for the desktop sync host: it loads the built add-in library
// through its entry points and hands it fakes of every host interface. The
// fakes record each call in order, fail the n-th call of any operation with
// a given code, answer the file dialog from a script, record the boxes and
// keep the settings in memory.

#include "addin/DesktopAddinInterfaces.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace addintest {

// The calls of every fake, in order, and the failures to raise.
class HostLog {
public:
    // Records the call ("AddItem Vantrel/Call Bob") and raises the failure
    // scheduled for this operation's count.
    void enter(const QString& operation, const QString& arguments = QString());
    // The n-th call (from 1) of operation fails with code.
    void failNth(const QString& operation, int n, quint32 code,
                 const QString& description = QStringLiteral("The host refused the call."));
    // The calls whose operation is one of these, in order.
    QStringList callsOf(const QStringList& operations) const;

    QStringList calls;

private:
    std::map<QString, int> m_counts;
    std::map<QString, std::map<int, std::pair<quint32, QString>>> m_failures;
};

struct ToDoItem {
    QString Key;  // empty for an item added without a key
    QString Category;
    QString Description;
    std::optional<qint32> Completed;
    std::optional<double> DueDate;
    std::optional<QString> Note;
    std::optional<qint32> Priority;
};

struct DateBookRecord {
    QString Key;  // empty for a record added without a key
    double Start = 0;
    double End = 0;
    QString Description;
    std::optional<QString> Repeat;  // "type/interval/end/extra"
    std::optional<QString> Note;
    std::vector<double> Exceptions;
    std::optional<qint32> Alarm;
    std::optional<QString> Advance;  // "unit/amount"
};

struct Message {
    QString Text;
    QString Caption;
    desktop::MessageIcon Icon;
};

struct RegisteredCommand {
    qint32 Cookie;
    QString Name;
    std::shared_ptr<desktop::IDesktopCommand> Command;
};

// The host's state and its fakes. Application() is what the add-in gets.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();

    std::shared_ptr<desktop::IDesktopApplication> Application();

    HostLog log;
    QString userName = QStringLiteral("Ann");
    std::vector<RegisteredCommand> commands;
    QStringList setups;  // "id|image|texts|number"
    QStringList categories{QStringLiteral("Business"), QStringLiteral("Personal")};
    std::vector<ToDoItem> toDo;
    std::vector<DateBookRecord> dateBook;
    std::map<QString, QString> settings;  // "application/section/key" -> value
    std::vector<Message> messages;
    std::deque<QString> dialogAnswers;    // "" cancels; none left cancels
    std::vector<desktop::OpenFileRequest> dialogRequests;
    // Told of each To Do item ("ToDo") and Date Book record ("DateBook")
    // added: its list, description and key. The host's lists keep keys
    // (both keyed interfaces) unless keyless is set.
    std::function<void(const QString& list, const QString& description, const QString& key)> onAdded;
    bool keyless = false;
    // Where each key's item or record stands in toDo and dateBook.
    std::map<QString, size_t> toDoKeys;
    std::map<QString, size_t> dateBookKeys;
    // Gives the host an item ("ToDo") or record ("DateBook") it already
    // holds, under its key.
    void Hold(const QString& list, const QString& key, const QString& description);

    // The command registered under name; fails the test when there is none.
    desktop::IDesktopCommand& Command(const QString& name);
    QString Setting(const QString& section, const QString& key) const;
    QStringList MessageTexts() const;

private:
    struct Fakes;
    std::shared_ptr<Fakes> m_fakes;
};

// The built library, loaded once, and an add-in object made by it.
struct AddinLibrary {
    int (*InterfaceVersion)() = nullptr;
    desktop::IDesktopAddin* (*Create)(int) = nullptr;
    void (*Destroy)(desktop::IDesktopAddin*) = nullptr;

    static AddinLibrary& Loaded();
};

struct AddinDestroyer {
    void operator()(desktop::IDesktopAddin* addin) const { AddinLibrary::Loaded().Destroy(addin); }
};
using AddinObject = std::unique_ptr<desktop::IDesktopAddin, AddinDestroyer>;

// A new add-in object of the current interface version.
AddinObject CreateAddin();

// A new add-in object initialised on host; answers pbSuccess through success.
AddinObject InitialisedAddin(FakeHost& host, qint32* success = nullptr);

} // namespace addintest
