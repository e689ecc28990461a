#pragma once
// A routine made once by the program's own creation code, for suites that
// copy it before each test instead of creating a routine every time.

#include "testsupport/TempFolder.h"

#include <QString>

#include <functional>

// Creates a new routine at `path` with quiet message and feedback ports and
// leaves no routine open. The caller checks that the file is there.
void CreateTemplateRoutine(const QString& path);

// A screenshot's routine as a new user meets it: the built strings with no
// user copy, the user's settings, and "My Plan.vtr" made in `folder` by the
// creation code and loaded as the open routine. Answers its path.
QString OpenNewUsersRoutine(const QString& folder);

// A suite's folder: a copy of the built strings that the program reads
// from then on (with no user copy), and the template routine. A suite
// holds one from SetUpTestSuite to TearDownTestSuite.
class SuiteTemplate {
public:
    // `adjustStrings` changes the strings copy before the program takes it.
    explicit SuiteTemplate(const QString& templateName = QStringLiteral("Template.vtr"),
                           const std::function<void(const QString& strings)>& adjustStrings = {});

    QString templatePath() const { return m_template; }
    QString file(const QString& name) const { return m_folder.file(name); }

private:
    TempFolder m_folder;
    QString m_template;
};
