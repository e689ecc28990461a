// Two copies of the program writing settings at nearly the same moment: each
// write reads the file, changes its value and renames the new file over the
// old one under the lock every writer takes, so neither copy's write drops
// the other's settings.
#include "platform/SettingsStore.h"
#include "testsupport/SettingsAfresh.h"
#include "testsupport/TempFolder.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

TEST(SettingsWriters, TwoProcessesWritingThirtySettingsEachKeepAllSixty)
{
    const struct {
        const char* name;
        int pause;  // between one process's writes, in ms
    } cases[] = {{"50 ms apart", 50}, {"back to back", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder settings;
        TempFolder copies;
        SettingsStore::setFolder(settings.path());
        std::unique_ptr<QProcess> writers[2];
        const QString names[2] = {QStringLiteral("First"), QStringLiteral("Second")};
        for (int w = 0; w < 2; ++w) {
            writers[w] = std::make_unique<QProcess>();
            writers[w]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writers[w]->start(QStringLiteral(VANTREL_SETTINGS_WRITE_CHILD),
                              {settings.path(), names[w], QStringLiteral("/home/u/") + names[w],
                               QStringLiteral("30"), QString::number(c.pause)});
            ASSERT_TRUE(writers[w]->waitForStarted());
            // Interleaved: the second starts halfway between the first's writes.
            if (w == 0)
                QThread::msleep(ulong(c.pause / 2));
        }
        for (auto& writer : writers) {
            ASSERT_TRUE(writer->waitForFinished(60000));
            EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardOutput().toStdString();
        }
        const QVariantMap kept = SettingsReadAfresh(SettingsStore::filePath(), copies.file(QStringLiteral("copy")));
        EXPECT_EQ(kept.size(), 60);
        for (const QString& name : names) {
            for (int i = 1; i <= 30; ++i) {
                const QString key = QStringLiteral("Folders/%1 %2").arg(name).arg(i);
                EXPECT_EQ(kept.value(key).toString(), QStringLiteral("/home/u/%1 %2").arg(name).arg(i)) << key.toStdString();
            }
        }
    }
}
