// User text on screen is text: a user name, a question, a daily-review
// session title, an item's title in a message box and a routine's path in a
// label and a tooltip, each holding markup, are shown as typed, and the
// picture their markup names is never read. A spy on the picture's opens
// proves the last: a rich-text label of the same markup, shown at the end,
// does open it.

#include "mainwindow/RoutineWindowFixture.h"

#include "calendar/frmCalendar.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "platform/db/Database.h"
#include "reports/frmReport.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmPassword.h"
#include "routine/frmRtnManager.h"
#include "services/PasswordHash.h"
#include "testsupport/OpenSpy.h"
#include "testsupport/ScriptedDRManager.h"
#include "ui/QtMessagePort.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The text a tooltip shows: Qt takes a tip that looks like markup as rich
// text.
QString ShownTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// Lays the widget out and paints it, which is when a label loads the
// pictures its rich text names.
void Render(QWidget& widget)
{
    widget.adjustSize();
    (void)widget.grab();
    QApplication::processEvents();
}

struct ShownBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Runs a call that shows a modal box, and reads and closes the box.
ShownBox ReadBox(const std::function<void()>& showBox)
{
    ShownBox shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            Render(*box);
            shown = {box->windowTitle(), box->text(), box->textFormat()};
            box->reject();
        }
    });
    poll.start();
    showBox();
    return shown;
}

class UserTextShownPlain : public RoutineWindow {
protected:
    void SetUp() override
    {
        RoutineWindow::SetUp();
        // A short path, so that the markup fits a session title's field.
        picture.setFileTemplate(QDir::tempPath() + QStringLiteral("/vXXXXXX"));
        ASSERT_TRUE(picture.open());
        picture.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                                          "0000000b49444154789c6360000200000500017a5eab3f0000000049454e44ae426082"));
        picture.close();
        secret = picture.fileName();
        markup = QStringLiteral("<b>x</b><a href=\"#\">y</a><img src=\"file://%1\">").arg(secret);
        spy = std::make_unique<OpenSpy>(secret);
        ASSERT_TRUE(spy->watching());
    }
    void TearDown() override
    {
        spy.reset();
        RoutineWindow::TearDown();
    }

    QTemporaryFile picture;
    QString secret;
    QString markup;
    std::unique_ptr<OpenSpy> spy;
};

} // namespace

TEST_F(UserTextShownPlain, MarkupInNamesQuestionsTitlesAndPathsIsShownAsTypedAndNothingItNamesIsRead)
{
    {
        SCOPED_TRACE("the user's name in the status bar");
        cRoutine::instance().First = markup;
        cRoutine::instance().Last = QStringLiteral("<i>Lee</i>");
        cRoutine::instance().UpdateStatusBar();
        QLabel& name = *window->Shell().sbrNameValue;
        Render(*window);
        EXPECT_EQ(name.text(), markup + QStringLiteral(" <i>Lee</i>"));
        EXPECT_EQ(name.textFormat(), Qt::PlainText);
        EXPECT_FALSE(spy->opened());
    }
    {
        SCOPED_TRACE("the performance question of a recurring appointment");
        const qint32 gym = ids.value(QStringLiteral("recurapp"));
        treetest::Row(file, QStringLiteral("Recurrences"),
                      {{"EventId", gym}, {"RecStyle", 1}, {"Every", 1}, {"PerformanceTrack", -1},
                       {"ContributionQuestion", markup}, {"ContributionGoal", 5}});
        frmCalendar calendar;
        calendar.resize(1000, 700);
        calendar.show();
        calendar.SelectCalendarItem(QStringLiteral("R%1").arg(gym));
        Render(calendar);
        EXPECT_EQ(calendar.lblPerformanceQuestion->text(), markup);
        EXPECT_EQ(calendar.lblPerformanceQuestion->textFormat(), Qt::PlainText);
        EXPECT_FALSE(spy->opened());
    }
    {
        SCOPED_TRACE("the title of a daily-review session");
        ASSERT_LE(markup.size(), 60) << "the title's field holds 60 characters";
        {
            db::Database routine = db::Database::open(file);
            routine.execute(QStringLiteral("UPDATE DRSessions SET Title = ? WHERE Id = 1"), {markup});
        }
        cDRManager steps;
        steps.Id = 1;
        ASSERT_TRUE(steps.ReplaceSteps({4, 8}));
        ScriptedDRManager manager;
        const QPointer<frmReport> report = frmReport::StartSession(1);
        ASSERT_TRUE(report);
        Render(*report);
        EXPECT_EQ(report->lblSessionName->text(), markup);
        EXPECT_EQ(report->lblSessionName->textFormat(), Qt::PlainText);
        EXPECT_FALSE(spy->opened());
        delete report.data();
    }
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "a question naming an item" : "a message naming an item");
        const QString prompt = QStringLiteral("Remove '%1'?").arg(markup);
        QtMessagePort port;
        const ShownBox box = ReadBox([&] {
            if (question)
                port.ask(MsgIcon::Question, prompt, markup, MsgButtons::YesNo, MsgAnswer::No);
            else
                port.show(MsgIcon::Information, prompt, markup);
        });
        EXPECT_EQ(box.title, markup);
        EXPECT_EQ(box.text, prompt);
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_FALSE(spy->opened());
    }

    // A routine whose folders and name hold markup.
    const QString folder = tmp.file(markup);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString routine = folder + QStringLiteral("/<u>Plan<b>.vtr");
    {
        QFile f(routine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        SCOPED_TRACE("the password prompt's file name and its path on hover");
        frmPassword prompt(PasswordHash::Store(QStringLiteral("Moon")), routine);
        Render(prompt);
        EXPECT_EQ(prompt.lblFileName->text(), QStringLiteral("<u>Plan<b>.vtr"));
        EXPECT_EQ(prompt.lblFileName->textFormat(), Qt::PlainText);
        EXPECT_EQ(ShownTip(prompt.lblFileName->toolTip()), routine);
        QLabel tip(prompt.lblFileName->toolTip());
        Render(tip);
        EXPECT_FALSE(spy->opened());
    }
    {
        SCOPED_TRACE("the routine manager's path on hover");
        const QString before = cGlobalSettings::instance().FilesFolder;
        cGlobalSettings::instance().FilesFolder = folder + QLatin1Char('/');
        frmRtnManager manager;
        cGlobalSettings::instance().FilesFolder = before;
        Render(manager);
        QStringList tips;
        for (int i = 0; i < manager.lvwRoutine->count(); ++i) {
            const QString tip = manager.lvwRoutine->item(i)->toolTip();
            tips << ShownTip(tip);
            QLabel shown(tip);
            Render(shown);
        }
        EXPECT_TRUE(tips.contains(routine)) << tips.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(spy->opened());
    }

    // Last, so that no cache of the picture can hide a read above.
    {
        SCOPED_TRACE("the spy sees a rich-text label read the picture");
        QLabel rich(markup);
        rich.setTextFormat(Qt::RichText);
        Render(rich);
        EXPECT_TRUE(spy->opened());
    }
}
