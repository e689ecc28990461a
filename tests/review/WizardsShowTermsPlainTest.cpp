// The getting-started wizard, every page of it, and the support wizard's
// two pages, in a routine whose terms are markup: every label, tip and
// caption shows the terms as typed, and no picture a term names is read.

#include "mainwindow/RoutineTermsFixture.h"

#include "review/GettingStartedPages.h"
#include "review/frmGettingStarted.h"
#include "review/frmSupportWizard.h"

using termstest::TermsAsMarkup;

TEST_P(TermsAsMarkup, TheWizardsShowTheTermsAsTyped)
{
    modal.during = [&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmGettingStarted&>(dialog);
        Check(wizard, QStringLiteral("the getting-started menu"));
        for (short page = 1; page <= GettingStarted::kLastPage; ++page) {
            wizard.pubCurStep = page;
            wizard.DrawStep();
            Check(wizard, QStringLiteral("getting-started page %1").arg(page));
        }
    };
    ShowGettingStartedWizard();
    EXPECT_EQ(modal.shown, 1);

    modal.during = [&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmSupportWizard&>(dialog);
        Check(wizard, QStringLiteral("the support wizard's list"));
        wizard.pubId = ids.value(QStringLiteral("health"));
        wizard.Start();
        Check(wizard, QStringLiteral("the support wizard's goal page"));
    };
    ShowSupportWizard();
    EXPECT_EQ(modal.shown, 2);
    CheckTheWhole({0, 1, 2, 3, 4, 5, 6, 7});
}

INSTANTIATE_TEST_SUITE_P(Terms, TermsAsMarkup,
                         ::testing::Values(termstest::Pictures::Spied, termstest::Pictures::Endless),
                         termstest::PicturesName);
