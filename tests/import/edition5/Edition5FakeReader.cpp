// A Jet reader gone astray, for the tests of how the import waits for its
// reader and what it takes from it: run in the reader's place, it does what
// EDITION5_FAKE_READER asks.
//   dump     writes EDITION5_FAKE_DUMP as its output and ends
//   sleep    waits without end, silent
//   stderr   writes libmdb's warning to its error stream without end
//   stdout   writes rows to its output without end
//   crash    aborts at once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main()
{
    const char* mode = std::getenv("EDITION5_FAKE_READER");
    if (!mode)
        return 2;
    if (std::strcmp(mode, "crash") == 0)
        std::abort();
    if (std::strcmp(mode, "dump") == 0) {
        const char* dump = std::getenv("EDITION5_FAKE_DUMP");
        std::fputs(dump ? dump : "", stdout);
        return 0;
    }
    for (;;) {
        if (std::strcmp(mode, "stderr") == 0)
            std::fputs("Warning: mdb_col_to_string called on unsupported data type 0.\n", stderr);
        else if (std::strcmp(mode, "stdout") == 0)
            std::fputs("[1,2,\"a row that never ends its table\"]\n", stdout);
        else
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}
