// The item editors of a routine whose terms are markup, each opened by the
// main window's command as the user opens it, new and for an item that
// exists: every label, tip and caption shows the terms as typed, and no
// picture a term names is read.

#include "mainwindow/RoutineTermsFixture.h"

using termstest::TermsAsMarkup;

TEST_P(TermsAsMarkup, TheEditorsShowTheTermsAsTyped)
{
    struct Case {
        const char* command;
        const char* letter;  // the highlighted node's kind and row
        const char* node;
    };
    const Case cases[] = {
        {"mnuFileAddObjective", "G", "health"},   {"mnuFileAddGoal", "G", "health"},
        {"mnuFileAddTask", "G", "health"},        {"mnuFileAddAppointment", "G", "health"},
        {"mnuFileAddCreed", "G", "health"},       {"mnuFileAddQuestion", "G", "health"},
        {"mnuFileAddStimulant", "G", "health"},   {"mnuEditEdit", "G", "health"},
        {"mnuEditEdit", "G", "marathon"},         {"mnuEditEdit", "T", "pasttask"},
        {"mnuEditEdit", "A", "dentist"},          {"mnuEditEdit", "C", "creed"},
        {"mnuEditEdit", "Q", "goalq"},            {"mnuEditEdit", "S", "stim"},
        {"mnuEnhancementsAnswers", "Q", "topq"},
    };
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 on %2%3").arg(QLatin1String(c.command), QLatin1String(c.letter),
                                                              QLatin1String(c.node));
        Highlight(c.letter, c.node);
        modal.during = [&](QDialog& editor) { Check(editor, what); };
        const int shown = modal.shown;
        window->Shell().Action(QString::fromLatin1(c.command))->trigger();
        EXPECT_EQ(modal.shown, shown + 1) << what.toStdString() << " opened no editor";
    }
    CheckTheWhole({0, 1, 2, 3, 4, 5, 6});
}

INSTANTIATE_TEST_SUITE_P(Terms, TermsAsMarkup,
                         ::testing::Values(termstest::Pictures::Spied, termstest::Pictures::Endless),
                         termstest::PicturesName);
