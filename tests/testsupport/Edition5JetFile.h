#pragma once
// An edition-5 routine file as a Jet database, built by a test: the nine
// tables of the edition-5 declaration (import/edition5/Edition5Tables.h),
// filled row by row with named columns, written in Jet 3 or Jet 4 by the
// tests' Jet writer. Values come in the mirror's form (Yes/No as -1 and 0, dates as
// day numbers), so a test can fill a mirror and a Jet file alike.

#include "testsupport/JetWriter.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class Edition5JetFile {
public:
    using Values = std::vector<std::pair<const char*, QVariant>>;

    explicit Edition5JetFile(JetWriter::Version version);

    // Adds a row of the named columns; the others are Null.
    void add(const char* table, const Values& values);
    bool write(const QString& path) const { return m_writer.write(path); }

private:
    JetWriter m_writer;
};
