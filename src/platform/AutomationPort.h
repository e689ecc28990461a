#pragma once
// Automation servers reached by program identifier ("Outlook.Application",
// "ACTOLE.DATABASE"): late-bound objects whose properties are read and
// written and whose methods are called by name with values. Any failure is
// an AppError with a description. Linux has no such servers, so the
// program's port (ProgramAutomation) refuses every identifier; tests install
// a recording fake.

#include "platform/Port.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

class AutomationObject;

// A value passed to or answered by an automation server.
class AutomationValue {
public:
    using Object = std::shared_ptr<AutomationObject>;
    using Holder = std::variant<std::monostate, bool, qint32, double, QDateTime, QString, Object>;

    AutomationValue() = default;
    AutomationValue(bool v) : m_value(v) {}
    AutomationValue(qint32 v) : m_value(v) {}
    AutomationValue(double v) : m_value(v) {}
    AutomationValue(const QDateTime& v) : m_value(v) {}
    AutomationValue(const QString& v) : m_value(v) {}
    AutomationValue(const char* v) : m_value(QString::fromUtf8(v)) {}
    AutomationValue(Object v) : m_value(std::move(v)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    const Holder& value() const { return m_value; }

    // The value as the server's caller reads it; a value of another kind
    // fails with 13 "Type mismatch" (an object that is not one with 424).
    bool toBool() const;
    qint32 toInt() const;
    QString toText() const;
    AutomationObject& toObject() const;
    Object object() const;

    // How a log or a message shows it: Empty, True, 12, 1.5, #2026-01-05 09:15#, "text", an object.
    QString describe() const;

    bool operator==(const AutomationValue&) const = default;

private:
    Holder m_value;
};

using AutomationArgs = std::vector<AutomationValue>;

// One object of a server.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // A property, with its index arguments where it takes any.
    virtual AutomationValue get(const QString& name, const AutomationArgs& args = {}) = 0;
    virtual void set(const QString& name, const AutomationValue& value) = 0;
    virtual AutomationValue call(const QString& name, const AutomationArgs& args = {}) = 0;
};

class AutomationPort : public Port<AutomationPort> {
public:
    virtual ~AutomationPort() = default;
    // The server's application object; fails when the server cannot be
    // started.
    virtual std::shared_ptr<AutomationObject> create(const QString& programId) = 0;
};

// The program's port: no automation server exists on Linux, so every
// identifier fails with 429, as a server that is not installed does.
class ProgramAutomation : public AutomationPort {
public:
    std::shared_ptr<AutomationObject> create(const QString& programId) override;
};
