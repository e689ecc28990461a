#pragma once
// A routine whose terms (its seven words for the kinds of item and the
// user's first and last name) are markup, opened in the main window as a
// routine a user opens: the words are in the file before it opens. Two
// sets of words: each names a picture of its own in a folder a spy
// watches (a relative name, so that every term fits its 20 characters),
// or each names /dev/zero, which a rich-text label reads without end.
// The fixture walks a window for the terms (ShownPlain) and tells what it
// found: no place reads a term as rich text, some place shows a term as
// typed, and no picture is read. Modal dialogs that a command runs are
// walked and cancelled by WalkingModal.

#include "mainwindow/RoutineWindowFixture.h"

#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "platform/db/Database.h"
#include "testsupport/OpenSpy.h"
#include "testsupport/ui/ShownPlain.h"
#include "tree/ui/TreePane.h"
#include "ui/ModalDialogPort.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <map>
#include <memory>

namespace termstest {

enum class Pictures { Spied, Endless };

inline const char* const kTermColumns[9] = {"ObjectiveTerm", "GoalTerm", "TaskTerm", "AppointmentTerm", "CreedTerm",
                                            "QuestionTerm", "StimulantTerm", "First", "Last"};

// Runs each dialog a command shows modally: shows it, hands it to `during`
// (which walks it, and may page through it), then cancels it.
class WalkingModal : public ModalDialogPort {
public:
    int Run(QDialog& dialog) override
    {
        dialog.show();
        ++shown;
        if (during)
            during(dialog);
        dialog.reject();
        return dialog.result();
    }

    std::function<void(QDialog&)> during;
    int shown = 0;
};

class TermsAsMarkup : public RoutineWindow, public ::testing::WithParamInterface<Pictures> {
protected:
    void BeforeOpening() override
    {
        ASSERT_TRUE(folder.isValid());
        if (GetParam() == Pictures::Spied) {
            // A picture for each term, read by its name from the working
            // folder, as a rich-text label reads a relative name.
            const QByteArray png = QByteArray::fromHex(
                "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                "0000000b49444154789c6360000200000500017a5eab3f0000000049454e44ae426082");
            for (const char* name : {"objective", "goal", "task", "appt", "creed", "question", "stimulant", "first",
                                     "last"}) {
                QFile picture(folder.filePath(QString::fromLatin1(name)));
                ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
                picture.write(png);
                terms << QStringLiteral("<img src=%1>").arg(QString::fromLatin1(name));
            }
            before = QDir::currentPath();
            ASSERT_TRUE(QDir::setCurrent(folder.path()));
            spy = std::make_unique<OpenSpy>(folder.path());
            ASSERT_TRUE(spy->watching());
        } else {
            for (int i = 0; i < 9; ++i)
                terms << QStringLiteral("<img src=/dev/zero>");
            terms.removeDuplicates();
            // A read of /dev/zero ends in a failed allocation soon, instead
            // of taking the machine's memory.
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            keptLimit = limit;
            limit.rlim_cur = rlim_t(VirtualSize() + (qint64(3) << 30));
            setrlimit(RLIMIT_AS, &limit);
        }
        db::Database routine = db::Database::open(file);
        for (int i = 0; i < 9; ++i) {
            const QString term = Term(i);
            ASSERT_LE(term.size(), 20) << "a term's field holds 20 characters";
            routine.execute(QStringLiteral("UPDATE Preferences SET %1 = ?").arg(QString::fromLatin1(kTermColumns[i])),
                            {term});
        }
    }
    void TearDown() override
    {
        RoutineWindow::TearDown();
        spy.reset();
        if (!before.isEmpty())
            QDir::setCurrent(before);
        if (GetParam() == Pictures::Endless)
            setrlimit(RLIMIT_AS, &keptLimit);
    }

    // The process's address space now, in bytes.
    static qint64 VirtualSize()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return 0;
    }

    // Highlights the node of the success tree: the letter of its kind and
    // the fixture's name of its row.
    void Highlight(const char* letter, const char* name)
    {
        window->Panel().ChoosePane(1);
        TreePane& tree = window->Panel().Tree();
        QTreeWidgetItem* node = tree.Sink().ItemByKey(ids.key(letter, name));
        ASSERT_TRUE(node) << letter << name;
        tree.NodeClick(node);
    }

    // Walks the window for the terms and checks what it shows; a window
    // that paints what it shows has no widget that shows a term.
    void Check(QWidget& shown, const QString& what, bool inWidgets = true)
    {
        SCOPED_TRACE(what.toStdString());
        const ShownPlain::Shown found = ShownPlain::Walk(shown, terms);
        EXPECT_TRUE(found.rich.isEmpty()) << "read as rich text: "
                                          << found.rich.join(QStringLiteral("; ")).toStdString();
        if (inWidgets)
            EXPECT_GT(found.total(), 0) << "no term is shown as typed";
        for (auto it = found.places.constBegin(); it != found.places.constEnd(); ++it)
            everywhere[it.key()] += it.value();
        if (spy)
            EXPECT_FALSE(spy->opened()) << "a picture a term names was read";
        ++checked;
    }

    // The term of a column of kTermColumns.
    QString Term(int column) const { return terms.value(column, terms.first()); }

    // After the windows: each term of the columns was shown as typed
    // somewhere, and the spy does see a rich-text label read a picture.
    void CheckTheWhole(std::initializer_list<int> columns)
    {
        for (const int column : columns)
            EXPECT_GT(everywhere[Term(column)], 0) << "never shown as typed: " << kTermColumns[column];
        if (!spy)
            return;
        EXPECT_FALSE(spy->opened());
        QLabel rich(terms.first());
        rich.setTextFormat(Qt::RichText);
        rich.adjustSize();
        ShownPlain::Render(rich);
        EXPECT_TRUE(spy->opened()) << "the spy sees a rich-text label read the picture";
    }

    QTemporaryDir folder;
    QStringList terms;
    std::unique_ptr<OpenSpy> spy;
    QString before;
    rlimit keptLimit{};
    std::map<QString, int> everywhere;
    int checked = 0;
    WalkingModal modal;
    ModalDialogPort::Override modalInstalled{modal};
};

inline std::string PicturesName(const ::testing::TestParamInfo<Pictures>& info)
{
    return info.param == Pictures::Spied ? "SpiedPictures" : "EndlessPicture";
}

} // namespace termstest
