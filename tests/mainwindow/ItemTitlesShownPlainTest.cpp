// Item titles holding markup, in every window that shows them (the success
// tree, the search results, the list view, the reports window, the journal's
// topics, the getting-started wizard, the import tree and viewer, the
// export grid): no label, tool tip or item tip shows them as rich text, and
// the picture their markup names is never read while each window shows
// and each tip pops up. A spy on the picture's opens proves the last.

#include "mainwindow/RoutineWindowFixture.h"

#include "export/frmExporter.h"
#include "import/cImportFile.h"
#include "import/frmImpViewer.h"
#include "mainwindow/ui/SearchPane.h"
#include "mainwindow/ui/SidePanel.h"
#include "review/frmGettingStarted.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/ProgramState.h"
#include "testsupport/OpenSpy.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ui/ShownPlain.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ShownPlain::Render;

class ItemTitlesShownPlain : public RoutineWindow {
protected:
    void SetUp() override
    {
        RoutineWindow::SetUp();
        // A short path, so that the markup fits every title's field.
        picture.setFileTemplate(QDir::tempPath() + QStringLiteral("/vXXXXXX"));
        ASSERT_TRUE(picture.open());
        picture.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                                          "0000000b49444154789c6360000200000500017a5eab3f0000000049454e44ae426082"));
        picture.close();
        title = QStringLiteral("<img src=\"file://%1\">").arg(picture.fileName());
        spy = std::make_unique<OpenSpy>(picture.fileName());
        ASSERT_TRUE(spy->watching());
    }
    void TearDown() override
    {
        spy.reset();
        RoutineWindow::TearDown();
    }

    QTemporaryFile picture;
    QString title;
    std::unique_ptr<OpenSpy> spy;
};

} // namespace

TEST_F(ItemTitlesShownPlain, NoWindowReadsATitlesMarkupAsRichTextNorLoadsWhatItNames)
{
    using namespace RoutineBuilder;
    const short active = ItemStatus::Active;
    const int objective = AddObjective(file, {.title = title, .status = active, .archived = false, .priority = 1});
    AddTask(file, {.text = title, .parentId = objective, .parentType = ItemTypeCode::Goal, .due = treetest::d(2008, 1, 31),
                   .preset = 17, .status = active, .archived = false, .priority = 1});
    AddAppointment(file, {.text = title, .due = treetest::d(2008, 1, 31), .preset = 17, .status = active,
                          .archived = false, .priority = 1, .through = Through::ItemClass});
    treetest::Row(file, QStringLiteral("JournalTopics"), {{"Topic", title}, {"ParentId", 0}, {"ParentType", 10}});
    const QString importFile = tmp.file(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(cImportFile::instance().CreateNew(importFile, QStringLiteral("Ann"), QStringLiteral("Lee"),
                                                  QStringLiteral("Works"), QStringLiteral("(c) Ann"), QString(),
                                                  QString()));
    const int imported = AddObjective(importFile, {.title = title, .status = active});
    EXPECT_FALSE(spy->opened());

    struct Case {
        const char* name;
        // Opens the window to walk; the main window when it answers none.
        std::function<QWidget*()> open;
        // Whether the window shows the title in a widget (a window that
        // paints its document shows it in no widget).
        bool inWidgets;
    };
    std::unique_ptr<frmGettingStarted> wizard;
    std::unique_ptr<frmImpViewer> viewer;
    std::unique_ptr<frmExporter> exporter;
    const Case cases[] = {
        {"the success tree",
         [&]() -> QWidget* {
             window->Panel().ChoosePane(1);
             window->DrawTrees();
             return nullptr;
         },
         true},
        {"the search results",
         [&]() -> QWidget* {
             cCurItem::instance().SetFileName(file);
             cCurItem::instance().SetFiletype(1);
             SearchPane& search = window->Panel().Search();
             search.txtSearch->setText(QStringLiteral("img"));
             search.Search();
             window->Panel().ChoosePane(3);
             return nullptr;
         },
         true},
        {"the list view", [&]() -> QWidget* { window->ShowListView(); return nullptr; }, true},
        {"the reports window", [&]() -> QWidget* { window->ShowReports(); return nullptr; }, false},
        {"the journal's topics", [&]() -> QWidget* { window->ShowJournal(); return nullptr; }, true},
        {"the getting-started wizard",
         [&]() -> QWidget* {
             wizard = std::make_unique<frmGettingStarted>();
             wizard->pubCurStep = 14;  // the routine's objectives beside the samples
             wizard->Start();
             wizard->show();
             return wizard.get();
         },
         true},
        {"the import tree",
         [&]() -> QWidget* {
             EXPECT_TRUE(cImportFile::instance().OpenThisFile(importFile, false));
             window->RedrawImportTree(true);
             return nullptr;
         },
         true},
        {"the import viewer",
         [&]() -> QWidget* {
             ProgramState::current().SelectedItem = {importFile, 2, imported, ItemTypeCode::Goal};
             cCurItem::instance().Load();
             viewer = std::make_unique<frmImpViewer>();
             viewer->pubItemId = imported;
             viewer->pubItemType = ItemTypeCode::Goal;
             viewer->Load();
             viewer->show();
             return viewer.get();
         },
         false},
        {"the export grid",
         [&]() -> QWidget* {
             cRoutine::instance().ExportOptions = 2;
             exporter = std::make_unique<frmExporter>();
             exporter->pubMode = 3;
             exporter->pubCurDate = treetest::d(2008, 1, 31);
             exporter->LoadWindow();
             exporter->show();
             return exporter.get();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* opened = c.open();
        const ShownPlain::Shown shown = ShownPlain::Walk(opened ? *opened : static_cast<QWidget&>(*window), {title});
        if (c.inWidgets)
            EXPECT_GT(shown.total(), 0) << "the window shows no item titled with markup";
        EXPECT_TRUE(shown.rich.isEmpty()) << "read as rich text: " << shown.rich.join(QStringLiteral("; ")).toStdString();
        EXPECT_FALSE(spy->opened()) << "the picture the title names was read";
    }
    wizard.reset();
    viewer.reset();
    exporter.reset();

    // Last, so that no cache of the picture can hide a read above.
    QLabel rich(title);
    rich.setTextFormat(Qt::RichText);
    rich.adjustSize();
    Render(rich);
    EXPECT_TRUE(spy->opened()) << "the spy sees a rich-text label read the picture";
}
