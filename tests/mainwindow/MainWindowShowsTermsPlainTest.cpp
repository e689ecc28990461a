// The main window of a routine whose terms are markup: its toolbar, menus
// and the success tree's pop-ups, the coach, the calendar, the reports
// window, the list view, every page of the preferences dialog and the item
// viewer show the terms as typed, and no picture a term names is read.

#include "mainwindow/RoutineTermsFixture.h"

#include "calendar/frmCalendar.h"
#include "listview/frmListView.h"
#include "options/OptionsPages.h"
#include "options/frmOptions.h"
#include "reports/frmReport.h"

#include <QPointer>

using termstest::TermsAsMarkup;

TEST_P(TermsAsMarkup, TheMainWindowAndItsWindowsShowTheTermsAsTyped)
{
    window->resize(1280, 800);
    window->show();
    window->Panel().ChoosePane(2);
    Check(*window, QStringLiteral("the main window with its coach, menus and pop-ups"));
    Highlight("G", "health");
    Check(*window, QStringLiteral("the main window with its tree"));

    const std::pair<const char*, std::function<QWidget*()>> children[] = {
        {"mnuViewCalendar", [&] { return window->findChild<frmCalendar*>(); }},
        {"mnuViewReports", [&] { return window->findChild<frmReport*>(); }},
        {"mnuViewListView", [&] { return window->findChild<frmListView*>(); }},
    };
    for (const auto& [command, find] : children) {
        window->Shell().Action(QString::fromLatin1(command))->trigger();
        const QPointer<QWidget> child = find();
        ASSERT_TRUE(child) << command;
        Check(*child, QString::fromLatin1(command));
    }

    modal.during = [&](QDialog& dialog) {
        auto& options = dynamic_cast<frmOptions&>(dialog);
        for (short page = OptionsPage::First; page <= OptionsPage::Last; ++page) {
            options.pubCurTab = page;
            options.DrawTab();
            Check(options, QStringLiteral("preferences page %1").arg(page));
        }
    };
    window->Shell().Action(QStringLiteral("mnuEditPreferences"))->trigger();
    EXPECT_EQ(modal.shown, 1);

    Highlight("G", "health");
    // The viewer paints its report, and shows no term in a widget.
    modal.during = [&](QDialog& viewer) { Check(viewer, QStringLiteral("the item viewer"), false); };
    window->Shell().Action(QStringLiteral("mnuGoalsView"))->trigger();
    EXPECT_EQ(modal.shown, 2);
    CheckTheWhole({0, 1, 2, 3, 4, 5, 6, 7, 8});
}

INSTANTIATE_TEST_SUITE_P(Terms, TermsAsMarkup,
                         ::testing::Values(termstest::Pictures::Spied, termstest::Pictures::Endless),
                         termstest::PicturesName);
