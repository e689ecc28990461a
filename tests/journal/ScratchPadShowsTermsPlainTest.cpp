// The scratch pad of a routine whose terms are markup, opened as the main
// window opens it: its labels and its buttons' tips show the terms as
// typed, and no picture a term names is read.

#include "mainwindow/RoutineTermsFixture.h"

#include "journal/frmScratchPad.h"

using termstest::TermsAsMarkup;

TEST_P(TermsAsMarkup, TheScratchPadShowsTheTermsAsTyped)
{
    window->Shell().Action(QStringLiteral("mnuViewScratchPad"))->trigger();
    auto* pad = window->findChild<frmScratchPad*>();
    ASSERT_TRUE(pad);
    Check(*pad, QStringLiteral("the scratch pad"));
    CheckTheWhole({0, 1, 2, 3, 4, 5, 6});
}

INSTANTIATE_TEST_SUITE_P(Terms, TermsAsMarkup,
                         ::testing::Values(termstest::Pictures::Spied, termstest::Pictures::Endless),
                         termstest::PicturesName);
