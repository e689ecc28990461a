// Cost of one settings write (a value changed through the registry's own
// write, which replaces the whole settings file and waits for the disk) on a
// file holding the program's dozen settings once, four and ten times over:
// on the disk of the temporary folder, and in memory (/dev/shm), where the
// waits for the disk fall away and the work of the write itself shows.
#include "platform/SettingsStore.h"
#include "services/basRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void writeSettings(benchmark::State& state, const QString& parent)
{
    QTemporaryDir dir(parent + QStringLiteral("/settings-bench-XXXXXX"));
    if (!dir.isValid()) {
        state.SkipWithError("no folder for the settings");
        return;
    }
    SettingsStore::setFolder(dir.path());
    const QString section = QString::fromLatin1(basRegistry::ProgramKeyPath) + QStringLiteral("Bench");
    const int count = int(state.range(0)) * 12;
    for (int i = 1; i < count; ++i)
        basRegistry::SetRegistryString(section, QStringLiteral("Value %1").arg(i),
                                       QStringLiteral("/home/user/Documents/Kestova/Vantrel/%1/").arg(i));
    int n = 0;
    for (auto _ : state)
        basRegistry::SetRegistryString(section, QStringLiteral("Changing"),
                                       ++n % 2 != 0 ? QStringLiteral("one") : QStringLiteral("two"));
}

void BM_SettingsWriteOnDisk(benchmark::State& state)
{
    writeSettings(state, QDir::tempPath());
}
BENCHMARK(BM_SettingsWriteOnDisk)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_SettingsWriteInMemory(benchmark::State& state)
{
    writeSettings(state, QStringLiteral("/dev/shm"));
}
BENCHMARK(BM_SettingsWriteInMemory)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
