/*
 * Stands in for an automation server and writes each use of it to a log as one line of text.
 * Objects are named by a running number, and their gets, sets and calls all end in Step, which
 * logs the line and can throw at a chosen one. Gets and calls first take their result from Answer,
 * either scripted or a new recorded object. The objects hold the server by reference, so it must
 * outlive them.
 */
#include "testsupport/RecordingAutomation.h"

#include "platform/AppError.h"

namespace {

QString ArgsText(const AutomationArgs& args)
{
    if (args.empty())
        return QString();
    QStringList shown;
    for (const AutomationValue& a : args)
        shown << a.describe();
    return QLatin1Char('(') + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
}

class RecordedObject : public AutomationObject {
public:
    RecordedObject(RecordingAutomation& server, int number)
        : m_server(server), m_name(QStringLiteral("#%1").arg(number))
    {
    }
    AutomationValue get(const QString& name, const AutomationArgs& args) override
    {
        return Answer(QStringLiteral("get "), name, args);
    }
    void set(const QString& name, const AutomationValue& value) override
    {
        m_server.Step(QStringLiteral("set %1.%2 = %3").arg(m_name, name, value.describe()));
    }
    AutomationValue call(const QString& name, const AutomationArgs& args) override
    {
        return Answer(QStringLiteral("call "), name, args);
    }

private:
    AutomationValue Answer(const QString& kind, const QString& name, const AutomationArgs& args)
    {
        QString shown;
        // Answered before the step is logged, because `shown` carries the number of a newly made
        // object to the end of the line, as in "get #1.Name #2".
        AutomationValue answer = m_server.Answer(name, args, shown);
        m_server.Step(kind + m_name + QLatin1Char('.') + name + ArgsText(args) + shown);
        return answer;
    }

    RecordingAutomation& m_server;
    QString m_name;
};

} // namespace

std::shared_ptr<AutomationObject> RecordingAutomation::create(const QString& programId)
{
    auto object = std::make_shared<RecordedObject>(*this, ++m_objects);
    Step(QStringLiteral("create \"%1\" #%2").arg(programId).arg(m_objects));
    return object;
}

void RecordingAutomation::Step(const QString& line)
{
    Log << line;
    // The line is already in the log when this compares, so FailAt = 3 throws on the third step
    // and leaves that step as the last line.
    if (FailAt == Log.size())
        throw AppError(462, QStringLiteral("The remote server machine does not exist or is unavailable"));
}

AutomationValue RecordingAutomation::Answer(const QString& member, const AutomationArgs& args, QString& shown)
{
    const auto scripted = Answers.find(member);
    if (scripted != Answers.end()) {
        // A scripted answer uses up no object number, so scripting a member shifts the numbers of
        // objects made later.
        shown.clear();
        return scripted->second(args);
    }
    ++m_objects;
    shown = QStringLiteral(" #%1").arg(m_objects);
    return AutomationValue(AutomationValue::Object(std::make_shared<RecordedObject>(*this, m_objects)));
}
