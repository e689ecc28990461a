// A stand-in for the judge of rich text, for the tests of how the program
// takes each way a judge can end. It reads the text on its standard input
// as the judge does and does what the first of these words the text holds
// says:
//   answer   answers as a judge that laid the text out
//   crash    ends by a fault
//   spin     takes processor time without end
//   hog      asks for more memory than a judge may take: answers as a
//            judge whose memory ran out when it is refused, else as one
//            that laid the text out
//   sleep    waits without end, taking no processor time
// and without any of them ends without an answer.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include <unistd.h>

int main()
{
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const auto holds = [&](const char* word) { return text.find(word) != std::string::npos; };
    if (holds("crash"))
        std::raise(SIGSEGV);
    if (holds("spin")) {
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (holds("hog")) {
        // Well past the judge's share, touched so that it is truly taken.
        constexpr size_t kBytes = size_t(1) << 30;
        auto* memory = static_cast<char*>(std::malloc(kBytes));
        if (!memory)
            return 3;
        std::memset(memory, 1, kBytes);
        // Seen by the compiler as used, or it would take nothing at all.
        asm volatile("" : : "r"(memory) : "memory");
        std::puts("formatted 0 0");
        return 0;
    }
    if (holds("sleep")) {
        for (;;)
            ::pause();
    }
    if (holds("answer"))
        std::puts("formatted 0 0");
    return 0;
}
