// Every print box of the program answers the keys a dialog answers: the
// one the reports, the calendar, the trees and the pad print through, in its
// range and its whole-print form, and the journal's. Enter prints from
// whichever control has the focus, Escape cancels from any, and each button,
// option, box and labelled field carries an access key no other control of
// the box holds, so Alt+P is Print itself.

#include "JournalFixture.h"

#include "journal/frmJournalPrint.h"
#include "routine/cRoutine.h"
#include "services/AccessKeys.h"
#include "ui/KeptPrinter.h"
#include "ui/frmPrint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace journaltest;

namespace {

// The day of the entry SetUp stores and of the text given to the journal's print box, so both stay
// on one date.
const DayNumber D = Days::Make(2025, 3, 10);

// One print box described by callbacks, so the same test body runs on dialogs of different
// classes. Both print and cancel downcast without a check, so they may be given only a dialog that
// came from the same Box's make. Each call of make builds a new dialog, not yet shown.
struct Box {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<QPushButton*(QDialog&)> print;
    std::function<QPushButton*(QDialog&)> cancel;
    std::function<bool(QDialog&)> printed;  // after the dialog closed
};

class PrintBoxKeys : public JournalRoutine {
protected:
    void SetUp() override
    {
        JournalRoutine::SetUp();
        // cRoutine is a singleton that outlives the test, so the exchange keeps the old name for
        // TearDown to put back.
        m_savedFile = std::exchange(cRoutine::instance().FileName, file);
        db::Database d = db::Database::open(file);
        d.append(QStringLiteral("Journal"),
                 {QStringLiteral("EntryDate"), QStringLiteral("JournalTopicId"), QStringLiteral("FContents"),
                  QStringLiteral("Contents")},
                 {D, 0, QStringLiteral("<p>words</p>"), QStringLiteral("words")});
        // Somewhere to print, so that Print goes on without a printer.
        shared().setOutputFileName(tmp.file(QStringLiteral("kept.pdf")));
    }
    void TearDown() override
    {
        // The printer lives outside the fixture and is reached by reference. Without this reset a
        // later user of it would still hold this test's PDF path.
        shared().setOutputFileName(QString());
        cRoutine::instance().FileName = m_savedFile;
    }

    // The printer SetUp points at kept.pdf for the two frmPrint boxes. The journal's box is given
    // its own file through Printer() instead.
    static QPrinter& shared() { return KeptPrinter::Of(KeptPrinter::Resolution::Screen); }

    // The journal's entry captures this to find its PDF, so the boxes returned must not outlive
    // the fixture.
    std::vector<Box> Boxes()
    {
        const auto printOf = [](QDialog& d) { return static_cast<frmPrint&>(d).btnPrint; };
        const auto cancelOf = [](QDialog& d) { return static_cast<frmPrint&>(d).btnCancel; };
        // frmPrint tells its outcome by pubWasCancelled, so for it "printed" means not cancelled,
        // and no output file is looked for.
        const auto accepted = [](QDialog& d) { return !static_cast<frmPrint&>(d).pubWasCancelled; };
        return {
            {"the print box of a report (a range of pages)",
             [] {
                 auto box = std::make_unique<frmPrint>();
                 box->PrepareRangePrint();
                 return std::unique_ptr<QDialog>(std::move(box));
             },
             printOf, cancelOf, accepted},
            {"the print box of the calendar (whole)",
             [] {
                 auto box = std::make_unique<frmPrint>();
                 box->PrepareWholePrint();
                 return std::unique_ptr<QDialog>(std::move(box));
             },
             printOf, cancelOf, accepted},
            {"the journal's print box",
             [this] {
                 auto box = std::make_unique<frmJournalPrint>(QStringLiteral("words"), D);
                 // Clears the PDF of an earlier round. Otherwise the check that the file exists
                 // could pass on a print made by a previous dialog.
                 QFile::remove(journalPdf());
                 box->Printer().setOutputFormat(QPrinter::PdfFormat);
                 box->Printer().setOutputFileName(journalPdf());
                 return std::unique_ptr<QDialog>(std::move(box));
             },
             [](QDialog& d) { return static_cast<frmJournalPrint&>(d).btnPrint; },
             [](QDialog& d) { return static_cast<frmJournalPrint&>(d).btnCancel; },
             [this](QDialog& d) { return d.result() == QDialog::Accepted && QFile::exists(journalPdf()); }},
        };
    }

    QString journalPdf() { return tmp.file(QStringLiteral("journal.pdf")); }

    // The box shown and active, with the focus where it opens.
    static void Show(QDialog& box)
    {
        box.show();
        box.activateWindow();
        // Alt+letter shortcuts match only in the active window, so no key may be sent before this
        // wait ends.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    }

    // The controls the Tab key reaches, from the one the box opens on.
    static std::vector<QWidget*> TabStops(QDialog& box)
    {
        std::vector<QWidget*> stops;
        QWidget* first = box.focusWidget();
        // Without a focus widget the list is empty, which the caller's check for at least three
        // controls turns into a failure.
        if (!first)
            return stops;
        QWidget* w = first;
        do {
            // Qt's focus chain is a ring through the widgets of the window, including labels and
            // hidden ones. A widget with a focus proxy is left out because the proxy takes the
            // focus in its place.
            if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
                && box.isAncestorOf(w))
                stops.push_back(w);
            w = w->nextInFocusChain();
        } while (w && w != first && stops.size() < 100);
        return stops;
    }

    QString m_savedFile;
};

TEST_F(PrintBoxKeys, EnterPrintsAndEscapeCancelsFromEveryControl)
{
    for (const Box& box : Boxes()) {
        SCOPED_TRACE(box.name);
        // Names and not pointers, since the widgets die with the box at the end of the block
        // below. The loop after it finds each control again by its index, which relies on make
        // giving the same tab order each time.
        std::vector<QString> controls;
        {
            const std::unique_ptr<QDialog> shown = box.make();
            Show(*shown);
            for (QWidget* stop : TabStops(*shown))
                controls.push_back(stop->objectName().isEmpty() ? QString::fromLatin1(stop->metaObject()->className())
                                                                : stop->objectName());
            // Guards against a pass with nothing tested: with no controls the loop below would not
            // run at all.
            ASSERT_GE(controls.size(), 3u);
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                SCOPED_TRACE(controls[i].toStdString() + (key == Qt::Key_Return ? ", Enter" : ", Escape"));
                // A new box for each pair of control and key, since either key closes it. Three
                // controls would mean six boxes.
                const std::unique_ptr<QDialog> dialog = box.make();
                Show(*dialog);
                QWidget* focus = TabStops(*dialog).at(i);
                focus->setFocus(Qt::TabFocusReason);
                // The spy must be in place before the key. Its count tells a print through the
                // button from a dialog that merely closed.
                QSignalSpy printClicked(box.print(*dialog), &QAbstractButton::clicked);
                QTest::keyClick(focus, key);
                EXPECT_FALSE(dialog->isVisible()) << "the box stays open";
                EXPECT_EQ(printClicked.count(), key == Qt::Key_Return ? 1 : 0);
                // Checked both ways: Enter must have printed and Escape must not have. The closed
                // dialog is still owned here, so its result can be read.
                EXPECT_EQ(box.printed(*dialog), key == Qt::Key_Return);
            }
        }
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(PrintBoxKeys, EachControlHasAKeyOfItsOwnAndAltPPrints)
{
    for (const Box& box : Boxes()) {
        SCOPED_TRACE(box.name);
        const std::unique_ptr<QDialog> dialog = box.make();
        std::map<QChar, QString> keys;
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            QString text;
            // Push buttons, options and check boxes are all abstract buttons. A label counts only
            // with a buddy, because its key has nowhere to move the focus without one.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
                text = label->text();
            // True for an empty text as well, so widgets that are neither button nor buddied label
            // are skipped here, as are buttons whose text has no letter or digit.
            if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                continue;
            const QChar key = AccessKeys::KeyOf(text);
            EXPECT_FALSE(key.isNull()) << text.toStdString() << " has no key";
            // Already reported above. Two missing keys must not also be reported as a repeated
            // one.
            if (key.isNull())
                continue;
            // A failed emplace leaves the first holder in the map, so the message can name both
            // controls.
            EXPECT_TRUE(keys.emplace(key, text).second)
                << text.toStdString() << " repeats the key of " << keys[key].toStdString();
        }
        EXPECT_EQ(AccessKeys::KeyOf(box.print(*dialog)->text()), u'p');

        Show(*dialog);
        QSignalSpy printClicked(box.print(*dialog), &QAbstractButton::clicked);
        // Sent to the control that has the focus on opening, not to Print, since the access key
        // must work from there.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_P, Qt::AltModifier);
        // A button's key presses it as a click shown on the screen, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return printClicked.count() > 0; }, 2000));
        EXPECT_EQ(printClicked.count(), 1);
        EXPECT_TRUE(box.printed(*dialog));
    }
}

} // namespace
