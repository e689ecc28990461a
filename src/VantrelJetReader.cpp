// The program's Jet reader: dumps the named tables of a Jet database (an
// edition-5 routine file) to its standard output, for JetReader in the
// program, which runs it in a process of its own with a time limit.
//   VantrelJetReader <Jet file> <table>...
// Exits 0 after writing the dump (a refusal included), 2 on wrong use.

#include "platform/JetFileDump.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: VantrelJetReader <Jet file> <table>...\n", stderr);
        return 2;
    }
    QStringList tables;
    for (int i = 2; i < argc; ++i)
        tables << QString::fromUtf8(argv[i]);
    JetFileDump::Dump(QFile::decodeName(argv[1]), tables, stdout);
    return std::ferror(stdout) ? 1 : 0;
}
