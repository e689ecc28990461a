#pragma once
// Shared set-up of the import file tests: import files made by the
// program's own creation code, the import window and the main window as
// recorders, the read-only answer of the program, and the file's bytes for
// "nothing was written".

#include "import/ImportReadOnlyFiles.h"
#include "import/ImportWindowPort.h"
#include "import/cImportFile.h"
#include "platform/FileDialogPort.h"
#include "platform/db/Database.h"
#include "platform/db/ReadOnlyMark.h"
#include "routine/LifecycleFixture.h"
#include "routine/LifecycleTestSupport.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInMainWindow.h"
#include "testsupport/TempFolder.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace importtest {

// The import window: shown, focused and closed as the service asks, with
// the loading and unloading the real window does to the service.
class RecordingImportWindow : public ImportWindowPort {
public:
    RecordingImportWindow() : m_installed(*this) {}
    void Show() override
    {
        steps << QStringLiteral("Show");
        cImportFile::instance().ViewerOpen = true;
    }
    void Focus() override { steps << QStringLiteral("Focus"); }
    void Close() override
    {
        steps << QStringLiteral("Close");
        cImportFile::instance().ViewerOpen = false;
        cImportFile::instance().SetFileName(QString());
    }
    QStringList steps;

private:
    ImportWindowPort::Override m_installed;
};

class RecordingMainWindow : public StandInMainWindow {
public:
    RecordingMainWindow() : m_installed(*this) {}
    void UpdateInterface() override { steps << QStringLiteral("UpdateInterface"); }
    bool IsImportViewerOpen() const override { return cImportFile::instance().ViewerOpen; }
    void RedrawImportTree(bool reload) override { steps << QStringLiteral("RedrawImportTree %1").arg(reload); }
    void ShowPopupMenu(const QString& menu, const QPoint&) override { popups << menu; }
    QStringList steps;
    QStringList popups;

private:
    MainWindowPort::Override m_installed;
};

// The open-file dialog: answers the file set here (an empty name cancels).
class ScriptedFileDialog : public FileDialogPort {
public:
    ScriptedFileDialog() : m_installed(*this) {}
    ChosenFile chooseFile(const QString&, const QString& filter, const QString& startFolder) override
    {
        askedFilter = filter;
        askedFolder = startFolder;
        ++asked;
        return chosen;
    }
    ChosenFile chosen;
    QString askedFilter;
    QString askedFolder;
    int asked = 0;

private:
    FileDialogPort::Override m_installed;
};

// The bytes of a file, to show that nothing wrote it.
inline QByteArray checksum(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

inline void exec(const QString& path, const QString& sql, const QVariantList& params = {})
{
    db::Database d = db::Database::open(path);
    d.execute(sql, params);
}

inline QVariant scalar(const QString& path, const QString& sql)
{
    db::Database d = db::Database::open(path, db::Access::ReadOnly);
    return d.scalar(sql);
}

// Another process that holds a file open (the routine tests' helper).
class Holder {
public:
    explicit Holder(const QString& path)
    {
        m_process.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER), {QStringLiteral("hold"), path});
        m_process.waitForReadyRead(10000);
    }
    ~Holder()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    QProcess m_process;
};

// The fixture: strings, a pinned day, scripted boxes, passwords, windows
// and the program's read-only answer; no import file open before or after.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        lifecycle::useStringsCopy(tmp);
        cImportFile::instance().Clear();
        cImportFile::instance().SetFileName(QString());
    }
    void TearDown() override
    {
        cImportFile::instance().Clear();
        cImportFile::instance().SetFileName(QString());
    }

    // Creates an import file through the program and leaves it closed, as
    // closing the import window leaves it.
    QString make(const QString& name, const QString& password = QString())
    {
        const QString path = tmp.file(name);
        cImportFile& file = cImportFile::instance();
        EXPECT_TRUE(file.CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Kestova Works"),
                                   QStringLiteral("(c) 2028 Ann Lee"), password, QStringLiteral("Plans to share")));
        closeWindow();
        return path;
    }
    void closeWindow()
    {
        cImportFile& file = cImportFile::instance();
        if (file.ViewerOpen)
            importWindow.Close();
        file.SetFileName(QString());
        importWindow.steps.clear();
        mainWindow.steps.clear();
    }
    // Sets a file's read-only mark in its row, as the properties dialog stores it.
    static void markInFile(const QString& path, bool readOnly)
    {
        exec(path, QStringLiteral("UPDATE Preferences SET IsReadOnly = ?"), {readOnly ? -1 : 0});
    }

    PinnedToday pinned{Days::Make(2028, 2, 29)};
    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    lifecycle::ScriptedPasswordPrompt passwords;
    RecordingMainWindow mainWindow;
    RecordingImportWindow importWindow;
    ImportReadOnlyFiles readOnlyAnswer;
    ReadOnlyFilePort::Override readOnlyInstalled{readOnlyAnswer};
};

} // namespace importtest
