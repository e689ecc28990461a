// The program's judge of rich text: lays out the text on its standard
// input as the program would show and print it, for RichTextJudge in the
// program, which runs it in a process of its own under limits of processor
// time and memory.
//   VantrelRichTextJudge html|markdown <font> < text
// Exits 0 after writing its answer, 3 when its memory ran out, 2 on wrong
// use.

#include "ui/RichTextJudge.h"

int main(int argc, char** argv)
{
    return RichTextJudge::JudgeMain(argc, argv);
}
