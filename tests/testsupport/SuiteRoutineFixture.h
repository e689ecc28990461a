#pragma once
// A suite's routine: one template made by the program's own creation code
// when the suite starts (with the built strings, which the program reads
// from then on), a copy of it for each test, today pinned, recorded beeps
// and boxes, and reads and writes of the copy's rows.
//
// A fixture derives from it, passes its today to the constructor and, in
// its SetUp, takes a copy (copyFresh) and opens it as the routine where its
// tests need one open. A suite that changes the strings first makes its
// template in a SetUpTestSuite of its own (MakeTemplate).

#include "services/DayNumber.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class SuiteRoutineFixture : public ::testing::Test {
public:
    // Wednesday, 12 March 2025: the today most suites pin.
    static inline const DayNumber kWednesday = Days::Make(2025, 3, 12);

protected:
    explicit SuiteRoutineFixture(DayNumber pinnedDay = kWednesday)
        : today(pinnedDay)
    {
    }

    static void SetUpTestSuite() { MakeTemplate(); }
    static void TearDownTestSuite() { s_template.reset(); }
    // The open routine is closed after each test.
    void TearDown() override;

    // The suite's template, its strings changed first by `adjustStrings`.
    static void MakeTemplate(const QString& name = QStringLiteral("Template.vtr"),
                             const std::function<void(const QString& strings)>& adjustStrings = {});
    static QString templatePath() { return s_template->templatePath(); }

    // `file` becomes a new copy of the template: named `name`, or
    // "Plans<n>.vtr" with n counting the test's copies.
    void copyFresh(const QString& name = {});
    // A new copy of the template named `name`, beside `file`.
    QString copyTemplate(const QString& name);
    // A copy of the template as `copyFresh` makes it, open as the routine.
    void openFresh(const QString& name = {});

    void exec(const QString& sql, const QVariantList& params = {}) const;
    // The rows of a query on `file` as "cell|cell..." lines; Null shows as
    // "<null>".
    QStringList rowsOf(const QString& sql, const QVariantList& params = {}) const;

    PinnedToday today;
    TempFolder tmp;
    QString file;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;

private:
    static inline std::unique_ptr<SuiteTemplate> s_template;
    int m_copies = 0;
};
