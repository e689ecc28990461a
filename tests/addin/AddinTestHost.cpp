/*
 * Stands in for the desktop application while tests drive the real add-in, which is loaded from
 * its shared library. CreateAddin gets an add-in object from the library, and InitialisedAddin
 * hands it the fake application, through which it reaches the fake lists, settings and dialogs.
 * Those fakes keep no data of their own: they read and change the one FakeHost they refer to,
 * where tests set up state and inspect results. Their interface methods pass through
 * HostLog::enter before touching that state, so a test can check the order of calls or make a
 * chosen one fail with no effect.
 */
#include "AddinTestHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace addintest {

using namespace desktop;

// Records the call, then throws if a failure is scheduled for this occurrence. The count goes up
// even when the call fails, so a retry of the same operation is the next occurrence and succeeds
// unless that one is scheduled too.
void HostLog::enter(const QString& operation, const QString& arguments)
{
    // Logged before the throw below, so a failed call still shows up in the log. The operation
    // name comes first, followed by a space, and callsOf relies on that layout.
    calls << (arguments.isEmpty() ? operation : operation + QLatin1Char(' ') + arguments);
    const int n = ++m_counts[operation];
    const auto scheduled = m_failures.find(operation);
    if (scheduled == m_failures.end())
        return;
    const auto failure = scheduled->second.find(n);
    if (failure != scheduled->second.end())
        throw DesktopError(failure->second.first, failure->second.second);
}

// Occurrences count from 1 over the life of the log, not from this call: with two AddItem calls
// already made, n = 3 hits the next one and n = 2 never fires. Scheduling the same operation and n
// again replaces the earlier failure.
void HostLog::failNth(const QString& operation, int n, quint32 code, const QString& description)
{
    m_failures[operation][n] = {code, description};
}

// Compares only the text before the first space, so "AddItem Work/Buy milk" matches the operation
// "AddItem". Matches keep the order in which the calls were made.
QStringList HostLog::callsOf(const QStringList& operations) const
{
    QStringList out;
    for (const QString& call : calls)
        if (operations.contains(call.section(QLatin1Char(' '), 0, 0)))
            out << call;
    return out;
}

namespace {

// Twelve significant digits keep fractions of a day in logged dates and drop trailing zeros:
// 45000.5 gives "45000.5" and 45000.123456789 gives "45000.1234568". Expected strings in tests
// must use the same form.
QString number(double value)
{
    return QString::number(value, 'g', 12);
}

class Registry : public ICommandRegistry {
public:
    explicit Registry(FakeHost& host)
        : host(host)
    {
    }
    qint32 RegisterCommand(qint32 cookie, const QString& name, std::shared_ptr<IDesktopCommand> command) override
    {
        host.log.enter(QStringLiteral("RegisterCommand"), QStringLiteral("%1 %2").arg(cookie).arg(name));
        host.commands.push_back({cookie, name, std::move(command)});
        // Ids are positions counted from 1, so the first command registered gets 1. A failure
        // scheduled for this call throws before the push and uses up no id.
        return qint32(host.commands.size());
    }
    // Keeps the setup as one string for easy comparison: id 1, image "a", texts "b" and number 2
    // give "1|a|b|2". The parameter hides the helper function number, so it is printed as a plain
    // integer.
    void SetupCommand(qint32 id, const QString& image, const QString& texts, qint32 number) override
    {
        const QString setup = QStringLiteral("%1|%2|%3|%4").arg(id).arg(image, texts).arg(number);
        host.log.enter(QStringLiteral("SetupCommand"), setup);
        host.setups << setup;
    }
    FakeHost& host;
};

class User : public IDesktopUser {
public:
    explicit User(FakeHost& host)
        : host(host)
    {
    }
    QString Name() override
    {
        host.log.enter(QStringLiteral("UserName"));
        return host.userName;
    }
    FakeHost& host;
};

// Refers to its entry by index because adding records can move the stored entries, which would
// leave a pointer dangling. The index stays right as long as earlier entries are not removed.
class Record : public IDateBookRecord {
public:
    Record(FakeHost& host, size_t index)
        : host(host)
        , index(index)
    {
    }
    // Folds the four values into one string that is both logged and stored: type 1, interval 2,
    // end 45000 and extra 0 become "1/2/45000/0".
    void SetRepeat(qint32 type, qint32 interval, double end, qint32 extra) override
    {
        const QString repeat = QStringLiteral("%1/%2/%3/%4").arg(type).arg(interval).arg(number(end)).arg(extra);
        host.log.enter(QStringLiteral("SetRepeat"), repeat);
        host.dateBook[index].Repeat = repeat;
    }
    void SetNote(const QString& note) override
    {
        // Logged under a different name from the to-do item's note, so a test can count or fail
        // the two separately.
        host.log.enter(QStringLiteral("SetRecordNote"), note);
        host.dateBook[index].Note = note;
    }
    void AddExceptionDate(double date) override
    {
        host.log.enter(QStringLiteral("AddExceptionDate"), number(date));
        host.dateBook[index].Exceptions.push_back(date);
    }
    void SetAlarm(qint32 on) override
    {
        host.log.enter(QStringLiteral("SetAlarm"), QString::number(on));
        host.dateBook[index].Alarm = on;
    }
    void SetAlarmAdvance(qint32 unit, qint32 amount) override
    {
        const QString advance = QStringLiteral("%1/%2").arg(unit).arg(amount);
        host.log.enter(QStringLiteral("SetAlarmAdvance"), advance);
        host.dateBook[index].Advance = advance;
    }
    FakeHost& host;
    size_t index;
};

class DateBook : public IDateBook, public IKeyedDateBook {
public:
    explicit DateBook(FakeHost& host)
        : host(host)
    {
    }
    std::shared_ptr<IDateBookRecord> AddRecord(double start, double end, const QString& description) override
    {
        return add(start, end, description, QString());
    }
    std::shared_ptr<IDateBookRecord> RecordWithKey(const QString& key) override
    {
        host.log.enter(QStringLiteral("RecordWithKey"), key);
        // A record the test took from the host is gone.
        const auto it = host.dateBookKeys.find(key);
        // Tests may remove entries from dateBook directly, which leaves the key map stale. The
        // range check must come before the key comparison, or a stale index would read past the
        // end. If a key maps to index 1 and only one record is left, 1 >= 1 gives null.
        if (it == host.dateBookKeys.end() || it->second >= host.dateBook.size() || host.dateBook[it->second].Key != key)
            return nullptr;
        return std::make_shared<Record>(host, it->second);
    }
    std::shared_ptr<IDateBookRecord> AddKeyedRecord(double start, double end, const QString& description,
                                                    const QString& key) override
    {
        return add(start, end, description, key);
    }
    FakeHost& host;

private:
    // Shared by the keyed and unkeyed calls. Both are logged as "AddRecord" without the key, so a
    // scheduled failure counts them together.
    std::shared_ptr<IDateBookRecord> add(double start, double end, const QString& description, const QString& key)
    {
        host.log.enter(QStringLiteral("AddRecord"), QStringLiteral("%1 %2 %3").arg(number(start), number(end), description));
        host.dateBook.push_back({key, start, end, description, {}, {}, {}, {}, {}});
        // An unkeyed record is stored but cannot be looked up. Adding a key a second time keeps
        // both records and points the key at the newer one.
        if (!key.isEmpty())
            host.dateBookKeys[key] = host.dateBook.size() - 1;
        // Runs once the record is stored but before the caller receives it, so a test can step in
        // at exactly that point. If the callback throws, the record stays in the book while the
        // caller gets nothing.
        if (host.onAdded)
            host.onAdded(QStringLiteral("DateBook"), description, key);
        return std::make_shared<Record>(host, host.dateBook.size() - 1);
    }
};

// The same Date Book without keys, as a host that keeps none offers it.
class KeylessDateBook : public IDateBook {
public:
    explicit KeylessDateBook(FakeHost& host)
        : book(host)
    {
    }
    std::shared_ptr<IDateBookRecord> AddRecord(double start, double end, const QString& description) override
    {
        return book.AddRecord(start, end, description);
    }
    // Held as a member, not inherited, so that a cast from this object to IKeyedDateBook finds
    // nothing, while adding and logging work just as in the keyed book.
    DateBook book;
};

class Categories : public ICategoryList {
public:
    explicit Categories(FakeHost& host)
        : host(host)
    {
    }
    qint32 Count() override
    {
        host.log.enter(QStringLiteral("CategoryCount"));
        return qint32(host.categories.size());
    }
    QString Name(qint32 index) override
    {
        host.log.enter(QStringLiteral("CategoryName"), QString::number(index));
        // Indexes start at 0, and one outside the list gives an empty string instead of failing.
        return host.categories.value(index);
    }
    FakeHost& host;
};

class Item : public IToDoItem {
public:
    Item(FakeHost& host, size_t index)
        : host(host)
        , index(index)
    {
    }
    void SetCompleted(qint32 completed) override
    {
        host.log.enter(QStringLiteral("SetCompleted"), QString::number(completed));
        host.toDo[index].Completed = completed;
    }
    void SetDueDate(double date) override
    {
        host.log.enter(QStringLiteral("SetDueDate"), number(date));
        host.toDo[index].DueDate = date;
    }
    void SetNote(const QString& note) override
    {
        host.log.enter(QStringLiteral("SetItemNote"), note);
        host.toDo[index].Note = note;
    }
    void SetPriority(qint32 priority) override
    {
        host.log.enter(QStringLiteral("SetPriority"), QString::number(priority));
        host.toDo[index].Priority = priority;
    }
    FakeHost& host;
    size_t index;
};

// Works like DateBook: items are appended to the host, found again through a key map and handed
// out as index-based Item objects.
class ToDoList : public IToDoList, public IKeyedToDoList {
public:
    explicit ToDoList(FakeHost& host)
        : host(host)
    {
    }
    std::shared_ptr<ICategoryList> Categories() override
    {
        host.log.enter(QStringLiteral("Categories"));
        // The qualified name is needed because inside this class plain Categories means the
        // method, not the type.
        return std::make_shared<addintest::Categories>(host);
    }
    void AddCategory(const QString& name) override
    {
        host.log.enter(QStringLiteral("AddCategory"), name);
        // Fifteen categories fit and the sixteenth is refused with kCategoriesFull. The attempt
        // has been logged by then, and the list is left unchanged. Names already present are not
        // filtered out.
        if (host.categories.size() >= 15)
            throw DesktopError(kCategoriesFull, QStringLiteral("Too many categories."));
        host.categories << name;
    }
    std::shared_ptr<IToDoItem> AddItem(const QString& category, const QString& description) override
    {
        return add(category, description, QString());
    }
    std::shared_ptr<IToDoItem> ItemWithKey(const QString& key) override
    {
        host.log.enter(QStringLiteral("ItemWithKey"), key);
        // An item the test took from the host is gone.
        const auto it = host.toDoKeys.find(key);
        // Same stale-key check as in the date book, again with the range test ahead of the element
        // access.
        if (it == host.toDoKeys.end() || it->second >= host.toDo.size() || host.toDo[it->second].Key != key)
            return nullptr;
        return std::make_shared<Item>(host, it->second);
    }
    std::shared_ptr<IToDoItem> AddKeyedItem(const QString& category, const QString& description,
                                            const QString& key) override
    {
        return add(category, description, key);
    }
    FakeHost& host;

private:
    // The category is stored as given and is not checked against the host's list, so an item may
    // name one that was never added.
    std::shared_ptr<IToDoItem> add(const QString& category, const QString& description, const QString& key)
    {
        host.log.enter(QStringLiteral("AddItem"), category + QLatin1Char('/') + description);
        host.toDo.push_back({key, category, description, {}, {}, {}, {}});
        if (!key.isEmpty())
            host.toDoKeys[key] = host.toDo.size() - 1;
        if (host.onAdded)
            host.onAdded(QStringLiteral("ToDo"), description, key);
        return std::make_shared<Item>(host, host.toDo.size() - 1);
    }
};

class KeylessToDoList : public IToDoList {
public:
    explicit KeylessToDoList(FakeHost& host)
        : list(host)
    {
    }
    std::shared_ptr<ICategoryList> Categories() override { return list.Categories(); }
    void AddCategory(const QString& name) override { list.AddCategory(name); }
    std::shared_ptr<IToDoItem> AddItem(const QString& category, const QString& description) override
    {
        return list.AddItem(category, description);
    }
    // Wrapped for the same reason as in KeylessDateBook: the keyed interface must not be reachable
    // from this type.
    ToDoList list;
};

class Settings : public ISettingsStore {
public:
    explicit Settings(FakeHost& host)
        : host(host)
    {
    }
    // The default is returned only when the setting is absent; a stored empty value comes back as
    // it is. The three parts are joined with slashes, and Write has to build the name the same way
    // for a later read to find it.
    QString Read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue) override
    {
        const QString name = application + QLatin1Char('/') + section + QLatin1Char('/') + key;
        host.log.enter(QStringLiteral("ReadSetting"), name);
        const auto it = host.settings.find(name);
        return it == host.settings.end() ? defaultValue : it->second;
    }
    void Write(const QString& application, const QString& section, const QString& key, const QString& value) override
    {
        const QString name = application + QLatin1Char('/') + section + QLatin1Char('/') + key;
        host.log.enter(QStringLiteral("WriteSetting"), name + QLatin1Char('=') + value);
        host.settings[name] = value;
    }
    FakeHost& host;
};

class Application : public IDesktopApplication {
public:
    explicit Application(FakeHost& host)
        : host(host)
    {
    }
    std::shared_ptr<ICommandRegistry> CommandRegistry() override
    {
        host.log.enter(QStringLiteral("CommandRegistry"));
        return std::make_shared<Registry>(host);
    }
    std::shared_ptr<IDesktopUser> CurrentUser() override
    {
        host.log.enter(QStringLiteral("CurrentUser"));
        return std::make_shared<User>(host);
    }
    std::shared_ptr<IDateBook> DateBook() override
    {
        host.log.enter(QStringLiteral("DateBook"));
        // Decided anew on every call, so a test can change keyless between calls. The records
        // themselves stay in the host either way.
        if (host.keyless)
            return std::make_shared<KeylessDateBook>(host);
        return std::make_shared<addintest::DateBook>(host);
    }
    std::shared_ptr<IToDoList> ToDoList() override
    {
        host.log.enter(QStringLiteral("ToDoList"));
        if (host.keyless)
            return std::make_shared<KeylessToDoList>(host);
        return std::make_shared<addintest::ToDoList>(host);
    }
    std::shared_ptr<ISettingsStore> Settings() override
    {
        host.log.enter(QStringLiteral("Settings"));
        return std::make_shared<addintest::Settings>(host);
    }
    void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) override
    {
        // Only the text goes into the log; caption and icon are kept in messages.
        host.log.enter(QStringLiteral("ShowMessage"), text);
        host.messages.push_back({text, caption, icon});
    }
    // Answers are used up in the order the test queued them. With none left the result is an empty
    // string. The request is recorded in both cases, so a test can examine it without supplying an
    // answer.
    QString OpenFileDialog(const OpenFileRequest& request) override
    {
        host.log.enter(QStringLiteral("OpenFileDialog"), request.Title);
        host.dialogRequests.push_back(request);
        if (host.dialogAnswers.empty())
            return QString();
        const QString answer = host.dialogAnswers.front();
        host.dialogAnswers.pop_front();
        return answer;
    }
    FakeHost& host;
};

} // namespace

struct FakeHost::Fakes {
    explicit Fakes(FakeHost& host)
        : application(std::make_shared<addintest::Application>(host))
    {
    }
    std::shared_ptr<IDesktopApplication> application;
};

// The fakes store a reference to this host, taken while it is still being built, which works
// because their constructors only keep it. The host must therefore stay in place and outlive any
// use of the application it hands out.
FakeHost::FakeHost()
    : m_fakes(std::make_shared<Fakes>(*this))
{
}

FakeHost::~FakeHost() = default;

std::shared_ptr<IDesktopApplication> FakeHost::Application()
{
    return m_fakes->application;
}

// Returns the first command registered under the name and leaves the log alone. A missing name
// marks the test as failed and then throws, since there is no object to return a reference to.
IDesktopCommand& FakeHost::Command(const QString& name)
{
    for (const RegisteredCommand& c : commands)
        if (c.Name == name)
            return *c.Command;
    ADD_FAILURE() << "no command " << name.toStdString();
    throw std::runtime_error("no such command");
}

void FakeHost::Hold(const QString& list, const QString& key, const QString& description)
{
    if (list == QLatin1String("ToDo")) {
        toDo.push_back({key, QStringLiteral("Vantrel"), description, {}, {}, {}, {}});
        toDoKeys[key] = toDo.size() - 1;
    } else {
        dateBook.push_back({key, 0, 0, description, {}, {}, {}, {}, {}});
        dateBookKeys[key] = dateBook.size() - 1;
    }
}

// Reads the stored value directly, so checking a setting adds no "ReadSetting" entry to the log. A
// missing setting gives a null string.
QString FakeHost::Setting(const QString& section, const QString& key) const
{
    const auto it = settings.find(QStringLiteral("VantrelAddIn/") + section + QLatin1Char('/') + key);
    return it == settings.end() ? QString() : it->second;
}

QStringList FakeHost::MessageTexts() const
{
    QStringList texts;
    for (const Message& m : messages)
        texts << m.Text;
    return texts;
}

// Loads the library once, on first use, and shares it afterwards. If loading throws, the static
// stays uninitialised and the next call tries again.
AddinLibrary& AddinLibrary::Loaded()
{
    static AddinLibrary library = [] {
        AddinLibrary loaded;
        // RTLD_NOW makes unresolved symbols fail here and not in the middle of a test, and
        // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded
        // later. The handle is never closed, so code behind add-in objects and registered commands
        // stays mapped until the process ends.
        void* handle = dlopen(VANTREL_ADDIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        // The compiler cannot check these casts, so the three signatures must be kept in step with
        // the library's exports by hand.
        loaded.InterfaceVersion = reinterpret_cast<int (*)()>(dlsym(handle, "VantrelAddinInterfaceVersion"));
        loaded.Create = reinterpret_cast<IDesktopAddin* (*)(int)>(dlsym(handle, "VantrelAddinCreate"));
        loaded.Destroy = reinterpret_cast<void (*)(IDesktopAddin*)>(dlsym(handle, "VantrelAddinDestroy"));
        if (!loaded.InterfaceVersion || !loaded.Create || !loaded.Destroy)
            throw std::runtime_error("the add-in lacks an entry point");
        return loaded;
    }();
    return library;
}

AddinObject CreateAddin()
{
    return AddinObject(AddinLibrary::Loaded().Create(kInterfaceVersion));
}

AddinObject InitialisedAddin(FakeHost& host, qint32* success)
{
    AddinObject addin = CreateAddin();
    // Starts at -1 so that a test can tell an add-in that never set the result from one that
    // reported 0.
    qint32 pbSuccess = -1;
    addin->OnInitialize(host.Application(), 42, 0x400, 0, pbSuccess);
    // Callers not interested in the result may pass null.
    if (success)
        *success = pbSuccess;
    return addin;
}

} // namespace addintest
