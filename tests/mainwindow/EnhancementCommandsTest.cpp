// The commands of the running program that open the enhancement editors:
// the Add New menu, Create Supporting, Edit in the Edit menu and the
// enhancements' pop-up, Answers and the toolbar's add buttons are on and
// open the program's own dialogs, on the item and tab they are meant for.

#include "RoutineWindowFixture.h"

#include "editors/frmEnhancement.h"
#include "editors/frmQuestion.h"
#include "items/cEnhancement.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "selection/cCurItem.h"
#include "tree/ui/TreePane.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"
#include "ui/ModalDialogPort.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Records each enhancement editor shown and cancels it.
class RecordingEditors : public ModalDialogPort {
public:
    // Stands in for running the dialog: no event loop is started and no keys are needed. The
    // dialog is rejected directly and the result that leaves is returned, so the command that
    // opened it carries on as after a cancel. A dialog of another kind is rejected too, but leaves
    // no record.
    int Run(QDialog& dialog) override
    {
        if (auto* editor = dynamic_cast<EnhancementDialog*>(&dialog)) {
            // Read before the rejection and kept as plain values, so the test can check them after
            // the command has finished with the dialog. The class name comes from the meta-object,
            // which tells frmQuestion from frmEnhancement although both arrive here as an
            // EnhancementDialog.
            shown.push_back({QString::fromLatin1(dialog.metaObject()->className()), editor->tabs->currentIndex(),
                             editor->pubMode, editor->pubEnhancement->Id, editor->pubEnhancement->ParentId});
        }
        dialog.reject();
        return dialog.result();
    }
    struct Shown {
        QString dialog;
        int tab;
        EditorMode mode;
        qint32 id;
        qint32 parentId;
    };
    // Grows over the whole test and is not emptied between cases, so a case compares the size
    // before and after its command.
    std::vector<Shown> shown;
};

class EnhancementCommands : public RoutineWindow {
protected:
    // The base class's SetUp comes first, since the window used here is its work; the window is
    // then activated because Qt gives a widget the keyboard focus only in an active window.
    void SetUp() override
    {
        RoutineWindow::SetUp();
        window->activateWindow();
        QApplication::processEvents();
    }
    // Puts the user on a tree node as a click would: the pane is chosen and its tree focused
    // before the click, so the command run next finds that node as the current one.
    void highlight(const char* letter, const char* name)
    {
        window->Panel().ChoosePane(1);
        window->Panel().Tree().tvwMain->setFocus();
        window->Panel().Tree().NodeClick(window->Panel().Tree().Sink().ItemByKey(ids.key(letter, name)));
    }

    RecordingEditors editors;
    // Declared after editors, which it refers to, and so destroyed before it.
    ModalDialogPort::Override modal{editors};
};

TEST_F(EnhancementCommands, EveryCommandIsOnAndOpensItsEditor)
{
    struct Case {
        const char* name;
        const char* command;  // nullptr: the toolbar button
        int button;
        const char* letter;   // the node highlighted first
        const char* node;
        const char* dialog;
        int tab;
        EditorMode mode;
        const char* item;    // the edited item, or the new item's parent; nullptr: none
    };
    // Two rows show the pattern: "Add New question under a goal" expects frmQuestion on tab 1 with
    // marathon as the new question's parent, while the toolbar's question, given from a creed,
    // expects the same dialog and tab with no parent, an id of 0.
    const Case cases[] = {
        {"Add New creed", "mnuFileAddCreed", 0, "G", "marathon", "frmEnhancement", 0, EditorMode::Add, nullptr},
        {"Add New question under a goal", "mnuFileAddQuestion", 0, "G", "marathon", "frmQuestion", 1,
         EditorMode::Add, "marathon"},
        {"Add New stimulant", "mnuFileAddStimulant", 0, "C", "creed", "frmEnhancement", 0, EditorMode::Add, nullptr},
        {"Create Supporting question", "mnuGoalsCreateQuestion", 0, "T", "pasttask", "frmQuestion", 1,
         EditorMode::Add, "pasttask"},
        {"the toolbar's creed", nullptr, 13, "C", "creed", "frmEnhancement", 0, EditorMode::Add, nullptr},
        {"the toolbar's question", nullptr, 14, "C", "creed", "frmQuestion", 1, EditorMode::Add, nullptr},
        {"the toolbar's stimulant", nullptr, 15, "C", "creed", "frmEnhancement", 0, EditorMode::Add, nullptr},
        {"Edit of a creed", "mnuEditEdit", 0, "C", "creed", "frmEnhancement", 0, EditorMode::Edit, "creed"},
        {"the pop-up's Edit of a stimulant", "mnuEnhancementsEdit", 0, "S", "stim", "frmEnhancement", 0,
         EditorMode::Edit, "stim"},
        {"the pop-up's Edit of a question", "mnuEnhancementsEdit", 0, "Q", "goalq", "frmQuestion", 1,
         EditorMode::Edit, "goalq"},
        {"Answers of a question", "mnuEnhancementsAnswers", 0, "Q", "topq", "frmQuestion", 4, EditorMode::Edit,
         "topq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        highlight(c.letter, c.node);
        QAction* action = c.command ? window->Shell().Action(QString::fromLatin1(c.command)) : window->Shell().ToolbarButton(c.button);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        const size_t before = editors.shown.size();
        action->trigger();
        // Exactly one editor per command. A disabled action ignores the trigger, so the size stays
        // at before and the test stops here, ahead of back(), which would otherwise give the
        // previous case's record or fail on an empty list.
        ASSERT_EQ(editors.shown.size(), before + 1);
        const RecordingEditors::Shown& shown = editors.shown.back();
        EXPECT_EQ(shown.dialog, QString::fromLatin1(c.dialog));
        EXPECT_EQ(shown.tab, c.tab);
        EXPECT_EQ(shown.mode, c.mode);
        // In Edit mode the editor's own item is compared, in Add mode the parent of the new one:
        // "Edit of a creed" checks id against creed, "Create Supporting question" checks parentId
        // against pasttask.
        const qint32 item = c.item ? ids[c.item] : 0;
        EXPECT_EQ(c.mode == EditorMode::Edit ? shown.id : shown.parentId, item);
    }
}

} // namespace
