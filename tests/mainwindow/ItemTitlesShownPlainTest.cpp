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

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Whether a text in this format is read as rich text.
bool readAsRich(const QString& text, Qt::TextFormat format)
{
    return format == Qt::RichText || format == Qt::MarkdownText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

// Paints the widget, which is when a label loads the pictures its rich
// text names.
void Render(QWidget& widget)
{
    (void)widget.grab();
    QApplication::processEvents();
}

// Pops up a widget's tip at a point of it, as the mouse resting there does.
void popUpTip(QWidget& widget, const QPoint& at)
{
    QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &help);
}

// What a window shows of the title: how many labels and items show it, and
// the labels, tips and item tips that would read it as rich text.
struct Shown {
    int places = 0;
    QStringList rich;
};

void visit(const QAbstractItemModel& model, const QModelIndex& parent,
           const std::function<void(const QModelIndex&)>& each)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column)
            each(model.index(row, column, parent));
        visit(model, model.index(row, 0, parent), each);
    }
}

// Walks every widget of the window: its labels, its own tips and the items
// of its views with their tips; pops up every tip of a shown widget.
Shown walk(QWidget& window, const QString& title)
{
    Shown shown;
    Render(window);
    // Popping up a tip runs events, in which a window may let go of its
    // widgets.
    QList<QPointer<QWidget>> widgets{&window};
    for (QWidget* child : window.findChildren<QWidget*>())
        widgets << child;
    for (const QPointer<QWidget>& widget : widgets) {
        if (!widget)
            continue;
        const QString where = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                            widget->objectName());
        if (const auto* label = qobject_cast<QLabel*>(widget); label && label->text().contains(title)) {
            ++shown.places;
            if (readAsRich(label->text(), label->textFormat()))
                shown.rich << where + QStringLiteral(" text");
        }
        for (const QString& tip : {widget->toolTip(), widget->whatsThis()}) {
            if (tip.contains(title) && Qt::mightBeRichText(tip))
                shown.rich << where + QStringLiteral(" tip");
        }
        if (!widget->toolTip().isEmpty() && widget->isVisible())
            popUpTip(*widget, widget->rect().center());

        // A header shows its view's model again.
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        if (!view || !view->model() || qobject_cast<QHeaderView*>(view))
            continue;
        visit(*view->model(), view->rootIndex(), [&](const QModelIndex& index) {
            if (index.data(Qt::DisplayRole).toString().contains(title))
                ++shown.places;
            for (const int role : {int(Qt::ToolTipRole), int(Qt::WhatsThisRole)}) {
                const QString tip = index.data(role).toString();
                if (tip.contains(title) && Qt::mightBeRichText(tip))
                    shown.rich << where + QStringLiteral(" item tip of \"%1\"").arg(index.data().toString());
            }
            const QRect cell = view->visualRect(index);
            if (view->isVisible() && cell.isValid() && view->viewport()->rect().intersects(cell))
                popUpTip(*view->viewport(), cell.center());
        });
    }
    QApplication::processEvents();
    QToolTip::hideText();
    return shown;
}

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
        const Shown shown = walk(opened ? *opened : static_cast<QWidget&>(*window), title);
        if (c.inWidgets)
            EXPECT_GT(shown.places, 0) << "the window shows no item titled with markup";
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
