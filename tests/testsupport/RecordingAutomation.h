#pragma once
// An automation server for tests: logs each creation, property read and
// write and method call with its arguments, in order, answers scripted
// values (a new object where nothing is scripted) and fails at a chosen
// entry of its log.
//
//   create "Outlook.Application" #1
//   call #1.GetNamespace("MAPI") #2
//   get #3.Items #4
//   set #5.Subject = "Call Ann"

#include "platform/AutomationPort.h"

#include <QStringList>

#include <functional>
#include <map>

class RecordingAutomation : public AutomationPort {
public:
    // One line a step; an object's number follows the step that made it.
    QStringList Log;
    // The 1-based entry of the log that fails after it is logged; 0 for none.
    int FailAt = 0;
    // The answer of a property or method by its name, given its arguments.
    std::map<QString, std::function<AutomationValue(const AutomationArgs&)>> Answers;

    std::shared_ptr<AutomationObject> create(const QString& programId) override;

    // Logs a step and fails when it is the chosen one.
    void Step(const QString& line);
    // The answer for a member: the scripted one, else a new object.
    AutomationValue Answer(const QString& member, const AutomationArgs& args, QString& shown);

private:
    int m_objects = 0;
};
