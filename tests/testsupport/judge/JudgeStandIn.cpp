// A stand-in for the judge of rich text, for the tests of how the program
// takes each way a judge can end. It says it is ready, then reads text
// after text as the judge does (a line of what it is, ending in its length
// in bytes, a line naming the font, the text), says of a text coming in
// that it has the form to be stored, and does what the first of
// these words the text holds says:
//   answer   answers as a judge that laid the text out
//   past     answers as a judge whose text is past the count's bounds
//   crash    ends by a fault
//   killed   is ended by a kill from outside
//   busyN    takes N ms of processor time, then answers as a judge that
//            laid the text out
//   spin     takes processor time without end
//   hog      asks for more memory than a judge may take, at once and with
//            little processor time: ends as a judge
//            whose memory ran out when it is refused, else answers as one
//            that laid the text out
//   worn     as hog, but for the first text a stand-in reads, which it
//            answers as a judge that laid the text out
//   sleep    waits without end, taking no processor time
// and without any of them ends without an answer.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <unistd.h>

namespace {

bool ReadLine(std::string& line)
{
    line.clear();
    for (int c = std::getc(stdin); c != EOF; c = std::getc(stdin)) {
        if (c == '\n')
            return true;
        line += char(c);
    }
    return false;
}

} // namespace

int main()
{
    std::puts("ready");
    std::fflush(stdout);
    std::string what;
    std::string font;
    int texts = 0;
    while (ReadLine(what) && ReadLine(font)) {
        ++texts;
        const size_t bytes = std::strtoul(what.substr(what.rfind(' ') + 1).c_str(), nullptr, 10);
        std::string text(bytes, '\0');
        if (std::fread(text.data(), 1, bytes, stdin) != bytes)
            return 2;
        const auto holds = [&](const char* word) { return text.find(word) != std::string::npos; };
        if (what.find(" coming ") != std::string::npos) {
            std::puts("stored");
            std::fflush(stdout);
        }
        if (holds("crash"))
            std::raise(SIGSEGV);
        if (holds("killed"))
            std::raise(SIGKILL);
        if (const size_t busy = text.find("busy"); busy != std::string::npos) {
            const long ms = std::strtol(text.c_str() + busy + 4, nullptr, 10);
            const auto processorMs = [] {
                timespec time{};
                ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
                return long(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
            };
            const long until = processorMs() + ms;
            volatile unsigned long turns = 0;
            while (processorMs() < until)
                turns = turns + 1;
        }
        if (holds("spin")) {
            volatile unsigned long turns = 0;
            for (;;)
                turns = turns + 1;
        }
        if (holds("hog") || (holds("worn") && texts > 1)) {
            // Well past the judge's share, at once: a part of it touched,
            // so that it takes little processor time.
            constexpr size_t kBytes = size_t(1) << 30;
            auto* memory = static_cast<char*>(std::malloc(kBytes));
            if (!memory)
                return 3;
            std::memset(memory, 1, kBytes / 64);
            // Seen by the compiler as used, or it would take nothing at all.
            asm volatile("" : : "r"(memory) : "memory");
            std::free(memory);
        }
        if (holds("sleep")) {
            for (;;)
                ::pause();
        }
        if (holds("past"))
            std::puts("past 0 0");
        else if (holds("answer") || holds("hog") || holds("worn") || holds("busy"))
            std::puts("formatted 0 0");
        else
            return 0;
        std::fflush(stdout);
    }
    return 0;
}
