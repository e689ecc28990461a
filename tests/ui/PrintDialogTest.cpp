// The print dialog: the page-range check of Print, the page boxes'
// colours, what Cancel, the close box and the callers' preparations leave
// for the caller to read, a print on a machine without a printer, and a
// print to a file that is there already.

#include "UiTestSupport.h"

#include "services/AccessKeys.h"
#include "ui/KeptPrinter.h"
#include "ui/PrintJob.h"
#include "ui/QtMessagePort.h"
#include "ui/frmPrint.h"
#include "testsupport/ScriptedPorts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

namespace {

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::useBuiltStrings(tmp);
        // Somewhere to print, so that Print goes no further than the dialog.
        printer().setOutputFileName(tmp.file(QStringLiteral("kept.pdf")));
    }
    void TearDown() override { printer().setOutputFileName(QString()); }

    static QPrinter& printer() { return KeptPrinter::Of(KeptPrinter::Resolution::Screen); }
    QColor pageBoxColor(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

const QString kRangeMessage = QStringLiteral("Please enter a valid page\nrange.");

} // namespace

TEST_F(PrintDialog, PrintChecksTheRangeOnlyWhenARangeIsChosen)
{
    struct Case {
        const char* name;
        bool printAll;
        const char* from;
        const char* to;
        bool accepted;
        bool beep;
        const char* fromAfter;  // the first page box after Print
    };
    const Case cases[] = {
        {"3 to 3", false, "3", "3", true, false, "3"},
        {"5 to 2 beeps and keeps both", false, "5", "2", false, true, "5"},
        {"0 to 0", false, "0", "0", false, false, "0"},
        {"two empty boxes", false, "", "", false, false, ""},
        {"first below 0 becomes 0", false, "-3", "4", true, false, "0"},
        {"first below 0, last 0", false, "-3", "0", false, false, "0"},
        {"blanks around the numbers", false, " 2 ", " 10", true, false, " 2 "},
        {"the preset 001 to 999", false, "001", "999", true, false, "001"},
        {"9 to 1 with Print All", true, "9", "1", true, false, "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        feedback.beeps = 0;
        frmPrint dialog;
        dialog.show();
        (c.printAll ? dialog.rdoAll : dialog.rdoPages)->setChecked(true);
        dialog.txtFrom->setText(QString::fromLatin1(c.from));
        dialog.txtTo->setText(QString::fromLatin1(c.to));
        dialog.btnPrint->click();

        EXPECT_EQ(dialog.pubWasCancelled, !c.accepted);
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(feedback.beeps, c.beep ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(messages.count(), 0);
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().prompt, kRangeMessage);
            EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Page Range"));
            EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        }
        EXPECT_EQ(dialog.txtFrom->text(), QString::fromLatin1(c.fromAfter));
        EXPECT_EQ(dialog.txtTo->text(), QString::fromLatin1(c.to));
    }
}

TEST_F(PrintDialog, PageValueIsTheNumberTheTextBeginsWith)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {{"12", 12}, {"007", 7}, {" 4 ", 4}, {"12abc", 12}, {"-3", -3}, {"x", 0}, {"", 0}, {"-", 0}, {"2.5", 2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(frmPrint::PageValue(QString::fromLatin1(c.text)), c.value);
    }
}

TEST_F(PrintDialog, PageBoxesAreGreyForAllPagesAndWhiteForARange)
{
    frmPrint dialog;
    const QColor grey(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(pageBoxColor(dialog.txtFrom), grey);
    EXPECT_EQ(pageBoxColor(dialog.txtTo), grey);
    dialog.rdoPages->click();
    EXPECT_EQ(pageBoxColor(dialog.txtFrom), QColor(Qt::white));
    EXPECT_EQ(pageBoxColor(dialog.txtTo), QColor(Qt::white));
    dialog.rdoAll->click();
    EXPECT_EQ(pageBoxColor(dialog.txtTo), grey);
    // Never disabled by the dialog itself.
    EXPECT_TRUE(dialog.txtFrom->isEnabled());
}

TEST_F(PrintDialog, LoadingTranslatesAndCancelLeavesTheChoiceCancelled)
{
    frmPrint dialog;
    EXPECT_EQ(dialog.windowTitle(), uitest::text("frmPrint.Caption"));
    EXPECT_EQ(uitest::shown(dialog.rdoAll->text()), uitest::text("frmPrint.rdoAll"));
    EXPECT_EQ(uitest::shown(dialog.rdoPages->text()), uitest::text("frmPrint.rdoPages"));
    EXPECT_EQ(dialog.lblPageRange->text(), uitest::text("frmPrint.lblPageRange"));
    EXPECT_EQ(dialog.lblTo->text(), uitest::text("frmPrint.lblTo"));
    EXPECT_EQ(uitest::shown(dialog.chkColor->text()), uitest::text("frmPrint.chkColor"));
    EXPECT_TRUE(dialog.rdoAll->isChecked());
    EXPECT_TRUE(dialog.pubWasCancelled);

    dialog.show();
    dialog.btnCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.pubWasCancelled);

    frmPrint closed;
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.isVisible());
    EXPECT_TRUE(closed.pubWasCancelled);
}

TEST_F(PrintDialog, TheCallersPreparations)
{
    frmPrint whole;
    whole.PrepareWholePrint();
    for (QWidget* w : std::initializer_list<QWidget*>{whole.rdoAll, whole.rdoPages, whole.lblPageRange, whole.txtFrom,
                                                      whole.txtTo, whole.lblTo, whole.chkColor})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(whole.btnPrint->isEnabled());
    EXPECT_TRUE(whole.btnSetup->isEnabled());

    frmPrint range;
    range.rdoPages->setChecked(true);
    range.PrepareRangePrint();
    EXPECT_TRUE(range.PrintAll());
    EXPECT_TRUE(range.PrintInColor());
    range.show();
    range.rdoPages->click();
    range.btnPrint->click();
    EXPECT_FALSE(range.pubWasCancelled);
    EXPECT_FALSE(range.PrintAll());
    EXPECT_DOUBLE_EQ(range.FromPage(), 1);
    EXPECT_DOUBLE_EQ(range.ToPage(), 999);
}

TEST_F(PrintDialog, SetupRunsThePrinterDialogAndKeepsThePrintDialogOpen)
{
    uitest::ScriptedModal modal;
    frmPrint dialog;
    dialog.show();
    dialog.btnSetup->click();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.pubWasCancelled);
}

// With neither a printer nor a file, Print first runs the set-up, where the
// user picks a file, and the first print is written there; the next print
// goes to the same file without asking, and a set-up cancelled leaves the
// dialog open with nothing printed.
TEST_F(PrintDialog, WithoutAPrinterPrintAsksWhereFirstAndKeepsTheChoice)
{
    printer().setPrinterName(QString());
    printer().setOutputFileName(QString());
    ASSERT_FALSE(KeptPrinter::HasSomewhereToPrint(printer()));
    const QString pdf = tmp.file(QStringLiteral("report.pdf"));
    const auto pagePrinted = [](QPrinter& p, const PrintJob::Pages&, const PagePrinter::GoOn&) {
        QPainter painter;
        return painter.begin(&p) && painter.end();
    };
    {
        uitest::ScriptedModal modal;
        modal.then([](QDialog& d) { static_cast<frmPrint&>(d).btnPrint->click(); });
        // The set-up: no choice made, cancelled.
        PrintJob::Run(nullptr, QStringLiteral("Report"), PrintJob::Form::Whole, pagePrinted);
        EXPECT_EQ(modal.shown.size(), 2u) << "the print dialog and its set-up";
        EXPECT_FALSE(QFile::exists(pdf));
    }
    {
        uitest::ScriptedModal modal;
        modal.then([](QDialog& d) { static_cast<frmPrint&>(d).btnPrint->click(); });
        modal.then([&](QDialog& d) {
            auto& setup = dynamic_cast<QPrintDialog&>(d);
            setup.printer()->setOutputFormat(QPrinter::PdfFormat);
            setup.printer()->setOutputFileName(pdf);
            // As the user's choice of a file in the dialog leaves it; the
            // dialog's own accept would read its empty fields back.
            setup.done(QDialog::Accepted);
        });
        PrintJob::Run(nullptr, QStringLiteral("Report"), PrintJob::Form::Whole, pagePrinted);
        EXPECT_EQ(modal.shown.size(), 2u);
        EXPECT_TRUE(QFile::exists(pdf)) << "printed at the first try";
    }
    QFile::remove(pdf);
    {
        uitest::ScriptedModal modal;
        modal.then([](QDialog& d) { static_cast<frmPrint&>(d).btnPrint->click(); });
        PrintJob::Run(nullptr, QStringLiteral("Report"), PrintJob::Form::Whole, pagePrinted);
        EXPECT_EQ(modal.shown.size(), 1u) << "the file chosen is kept for the next print";
        EXPECT_TRUE(QFile::exists(pdf));
    }
    // Nothing was asked or told.
    EXPECT_EQ(messages.count(), 0);
}

// Prints to the kept file: the first makes it; the next asks before it
// replaces it, naming the file, and No (the default) keeps the first print
// byte for byte. Yes replaces it, and so does a print whose set-up the user
// has just confirmed (the set-up's own dialog asked), once.
TEST_F(PrintDialog, APrintAsksBeforeItReplacesTheKeptFile)
{
    const QString pdf = tmp.file(QStringLiteral("week.pdf"));
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(pdf);
    const auto print = [&](const QString& text, bool setUpFirst) {
        uitest::ScriptedModal modal;
        if (setUpFirst) {
            modal.then([](QDialog& d) {
                auto& dialog = static_cast<frmPrint&>(d);
                dialog.btnSetup->click();
                dialog.btnPrint->click();
            });
            modal.then([](QDialog& d) { d.done(QDialog::Accepted); });
        } else {
            modal.then([](QDialog& d) { static_cast<frmPrint&>(d).btnPrint->click(); });
        }
        PrintJob::Run(nullptr, QStringLiteral("Week"), PrintJob::Form::Whole,
                      [&](QPrinter& p, const PrintJob::Pages&, const PagePrinter::GoOn&) {
                          QPainter painter;
                          if (!painter.begin(&p))
                              return false;
                          painter.drawText(QPointF(100, 100), text);
                          return painter.end();
                      });
    };
    const auto contents = [&pdf] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString shownPath = QDir::toNativeSeparators(QFileInfo(pdf).absoluteFilePath());

    print(QStringLiteral("First week"), false);
    EXPECT_EQ(messages.count(), 0);
    const QByteArray first = contents();
    ASSERT_FALSE(first.isEmpty());

    struct Case {
        const char* name;
        bool setUpFirst;
        std::optional<MsgAnswer> answer;  // nothing: no question is asked
        bool replaced;
    };
    const Case cases[] = {
        {"the default answer keeps the file", false, MsgAnswer::No, false},
        {"Yes replaces it", false, MsgAnswer::Yes, true},
        {"a set-up just confirmed replaces it without a second question", true, std::nullopt, true},
        {"the print after it asks again", false, MsgAnswer::No, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QByteArray before = contents();
        if (c.answer && *c.answer == MsgAnswer::Yes)
            messages.script({MsgAnswer::Yes});
        print(QStringLiteral("Week %1").arg(++n), c.setUpFirst);
        size_t next = 0;
        if (c.answer) {
            ASSERT_GE(messages.count(), 1);
            const RecordedMessage& asked = messages.messages[next++];
            EXPECT_TRUE(asked.question);
            EXPECT_EQ(asked.title, uitest::text("KeptPrinter.ReplaceFileTitle"));
            EXPECT_TRUE(asked.prompt.contains(shownPath)) << asked.prompt.toStdString();
            EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
            EXPECT_EQ(asked.defaultAnswer, MsgAnswer::No);
        }
        if (c.replaced) {
            EXPECT_NE(contents(), before);
            EXPECT_EQ(size_t(messages.count()), next) << "replaced as answered, nothing more told";
        } else {
            EXPECT_EQ(contents(), before) << "the file as it was";
            EXPECT_EQ(size_t(messages.count()), next) << "kept as answered, nothing more told";
        }
    }
    EXPECT_NE(contents(), first);
}

namespace {

// Answers the next message box that comes up with a key typed to the
// control with the focus in it, as the user answers it; keeps what the box
// asked. A box the key left up is closed with its close box.
class KeyAnswersTheBox {
public:
    KeyAnswersTheBox(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, key, modifiers] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_poll.stop();
            title = box->windowTitle();
            asked = box->text();
            // Its buttons' keys reach it once it is the active window; the
            // offscreen platform may hand the activation back to the window
            // that was activated just before, so it is asked for again.
            (void)QTest::qWaitFor([box] {
                if (!box->isActiveWindow())
                    box->activateWindow();
                return box->isActiveWindow();
            }, 2000);
            QPointer<QMessageBox> still(box);
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && box->isAncestorOf(focused) ? focused : box, key, modifiers);
            // A button's key clicks it a moment later, as it shows pressed.
            (void)QTest::qWaitFor([&] { return !still || !still->isVisible(); }, 2000);
            leftUp = still && still->isVisible();
            if (leftUp)
                still->close();
        });
        m_poll.start();
    }

    QString title;
    QString asked;
    bool leftUp = false;

private:
    QTimer m_poll;
};

} // namespace

// A print to a file that is there already, from the keyboard with the
// program's own boxes: Enter in the Print box asks before it replaces the
// file. No, Escape and Enter (the default) keep the file and go back to the
// Print box as the user left it, to pick another file or cancel (Escape
// then prints nothing); Yes replaces the file with the pages chosen.
TEST_F(PrintDialog, NoToReplacingTheFileGoesBackToThePrintBox)
{
    QtMessagePort boxes;
    MessagePort::Override shownAsBoxes(boxes);
    const QString pdf = tmp.file(QStringLiteral("month.pdf"));
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(pdf);
    const QString shownPath = QDir::toNativeSeparators(QFileInfo(pdf).absoluteFilePath());
    const auto contents = [&pdf] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool replaced;
    };
    const Case cases[] = {
        {"Alt+N", Qt::Key_N, Qt::AltModifier, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"Enter, the default", Qt::Key_Return, Qt::NoModifier, false},
        {"Alt+Y", Qt::Key_Y, Qt::AltModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("the user's file");
        }
        std::optional<PrintJob::Pages> printed;
        bool backInTheBox = false;
        KeyAnswersTheBox answer(c.key, c.modifiers);
        uitest::ScriptedModal modal;
        modal.then([&](QDialog& d) {
            auto& dialog = static_cast<frmPrint&>(d);
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.rdoPages->click();
            dialog.txtFrom->setText(QStringLiteral("2"));
            dialog.txtTo->setText(QStringLiteral("3"));
            dialog.chkColor->setChecked(false);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(answer.title.isEmpty()) << "asked while the Print box is up";
            backInTheBox = dialog.isVisible();
            if (!backInTheBox)
                return;
            // As the user left it, with the keys at work in it again.
            EXPECT_TRUE(dialog.pubWasCancelled);
            EXPECT_TRUE(dialog.rdoPages->isChecked());
            EXPECT_EQ(dialog.txtFrom->text(), QStringLiteral("2"));
            EXPECT_EQ(dialog.txtTo->text(), QStringLiteral("3"));
            EXPECT_FALSE(dialog.chkColor->isChecked());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible()) << "Escape cancels the Print box";
        });
        PrintJob::Run(nullptr, QStringLiteral("Month"), PrintJob::Form::Range,
                      [&](QPrinter& p, const PrintJob::Pages& pages, const PagePrinter::GoOn&) {
                          printed = pages;
                          QPainter painter;
                          if (!painter.begin(&p))
                              return false;
                          painter.drawText(QPointF(100, 100), QStringLiteral("Month"));
                          return painter.end();
                      });
        EXPECT_EQ(answer.title, uitest::text("KeptPrinter.ReplaceFileTitle"));
        EXPECT_TRUE(answer.asked.contains(shownPath)) << answer.asked.toStdString();
        EXPECT_FALSE(answer.leftUp) << "the key answered nothing";
        EXPECT_EQ(backInTheBox, !c.replaced);
        EXPECT_EQ(printed.has_value(), c.replaced);
        if (c.replaced) {
            EXPECT_TRUE(contents().startsWith("%PDF")) << "replaced";
            EXPECT_FALSE(printed->All);
            EXPECT_EQ(printed->From, 2);
            EXPECT_EQ(printed->To, 3);
            EXPECT_FALSE(printed->InColour);
        } else {
            EXPECT_EQ(contents(), QByteArray("the user's file"));
        }
    }
}

// The range's access key chooses the range and goes on into its first
// page, its text selected, so the page typed next replaces it.
TEST_F(PrintDialog, TheRangesKeyTakesTheFocusIntoItsFirstPage)
{
    frmPrint dialog;
    dialog.PrepareRangePrint();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const QChar key = AccessKeys::KeyOf(dialog.rdoPages->text());
    ASSERT_FALSE(key.isNull());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key.toUpper().unicode()), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.rdoPages->isDown(); }, 2000));
    EXPECT_TRUE(dialog.rdoPages->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), dialog.txtFrom);
    QTest::keyClicks(dialog.txtFrom, QStringLiteral("4"));
    EXPECT_EQ(dialog.txtFrom->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog.txtTo->text(), QStringLiteral("999"));
}
