#pragma once
// What the report tests over a routine share: one template routine, made
// once a suite with the built strings, that each test copies to its own
// file; and the built strings in use, without a user copy, while a test runs.

#include "services/ProgramState.h"
#include "services/RoutineTerms.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <gtest/gtest.h>

class ReportRoutineFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_tmp = new TempFolder;
        s_template = s_tmp->file(QStringLiteral("Template.vtr"));
        const QString strings = ProgramState::current().StringsDBPath;
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        CreateTemplateRoutine(s_template);
        ProgramState::current().StringsDBPath = strings;
    }
    static void TearDownTestSuite()
    {
        delete s_tmp;
        s_tmp = nullptr;
    }
    void SetUp() override
    {
        m_strings = ProgramState::current().StringsDBPath;
        m_userCopy = cTranslator::UserCopyPath();
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
    }
    void TearDown() override
    {
        ProgramState::current().StringsDBPath = m_strings;
        cTranslator::SetUserCopyPath(m_userCopy);
    }

    // Copies the suite's template routine to the file.
    static bool CopyTemplate(const QString& file) { return QFile::copy(s_template, file); }

    TempFolder tmp;

private:
    inline static TempFolder* s_tmp = nullptr;
    inline static QString s_template;
    QString m_strings;
    QString m_userCopy;
};

// The terms the report tests' routines use, so that a report's text shows
// each term was put in.
inline RoutineTerms ReportTestTerms()
{
    RoutineTerms t;
    t.Objective = QStringLiteral("Dream");
    t.Goal = QStringLiteral("Step");
    t.Task = QStringLiteral("Chore");
    t.Appointment = QStringLiteral("Meeting");
    t.Creed = QStringLiteral("Creed");
    t.Question = QStringLiteral("Question");
    t.Stimulant = QStringLiteral("Spark");
    return t;
}
