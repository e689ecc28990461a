#pragma once
// The main window started, large and shown, on the test's routine with the
// calendar as its start-up window, as the calendar's child-process tests
// run it. The test pins today itself, before the start.

#include "calendar/frmCalendar.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Database.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/cWindow.h"
#include "testsupport/MainWindowFixture.h"

#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

namespace calendartest {

class CalendarStartUp : public MainWindowFixture {
protected:
    void TearDown() override
    {
        window.reset();
        MainWindowFixture::TearDown();
    }

    // The routine set to open the calendar on `view` at start-up, and the
    // main window started on it; `calendar` is the calendar it opened.
    void startOnCalendar(int view)
    {
        {
            db::Database d = db::Database::open(plan);
            d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindow = 1, StartUpWindowContents = %1").arg(view));
        }
        window = std::make_unique<mdiMain>();
        ASSERT_EQ(window->Load(plan), mdiMain::StartOutcome::Started);
        window->resize(1600, 1000);
        window->show();
        SettleStartUp();
        calendar = frmCalendar::Current();
        ASSERT_NE(calendar, nullptr);
    }

    // Every window closed, the main window gone and the selection it left
    // forgotten, so that the routine reads as the user left it.
    void closeEverything()
    {
        EXPECT_TRUE(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
        QApplication::processEvents();
        window.reset();
        calendar = nullptr;
        cCurItem::instance().Clear();
        cCurOcc::instance().Clear();
    }

    // How many of the routine's items are stored with the text `text`.
    int storedWithText(const QString& text) const
    {
        db::Database d = db::Database::open(plan);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE Event = ?"), {text}).toInt();
    }

    std::unique_ptr<mdiMain> window;
    frmCalendar* calendar = nullptr;
};

} // namespace calendartest
