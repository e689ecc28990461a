// The goal and major-goal editors from the keyboard: Alt+O and Alt+C press
// OK and Cancel from the text the user is in, and an Alt+key that no
// control of the editor takes types nothing into the title or the text.

#include "editors/frmGoal.h"

#include "services/AccessKeys.h"

#include "../items/GoalTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>

namespace {

using goaltest::d;

// Every access key of the window, on any of its pages.
QSet<QChar> keysOf(const QWidget& window)
{
    QSet<QChar> keys;
    const auto add = [&keys](const QString& text) {
        if (const QChar key = AccessKeys::KeyOf(text); !key.isNull())
            keys.insert(key);
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
            add(label->text());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
    }
    return keys;
}

class GoalEditorKeys : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        ProgramState::current().TodayDate = d(2008, 1, 31);
        objective = AddWritten(0);
        goal = AddWritten(objective);
    }

    int AddWritten(int parentId)
    {
        const int id = AddGoal(parentId, d(2008, 6, 1));
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET Title = 'Run', Goal = 'Written' WHERE Id = ?"), {id});
        return id;
    }

    // The editor up and active, the user in its title with the title selected.
    static void OpenInTitle(frmGoal& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
        w.txtTitle->setFocus();
        w.txtTitle->selectAll();
    }

    int objective = 0;
    int goal = 0;
};

TEST_F(GoalEditorKeys, AltOAndAltCPressOKAndCancelAndNoAltKeyTypesIntoTheTexts)
{
    const std::pair<const char*, int> editors[] = {{"major goal", objective}, {"goal", goal}};
    for (const auto& [name, id] : editors) {
        SCOPED_TRACE(name);

        cGoal edited = Loaded(id);
        {
            frmGoal w(edited, EditorMode::Edit);
            OpenInTitle(w);
            EXPECT_EQ(AccessKeys::KeyOf(w.btnOK->text()), QChar(u'o')) << w.btnOK->text().toStdString();
            EXPECT_EQ(AccessKeys::KeyOf(w.btnCancel->text()), QChar(u'c')) << w.btnCancel->text().toStdString();

            // A key no control takes is dropped, in the title and in the text.
            const QSet<QChar> taken = keysOf(w);
            QString free;
            for (char c = 'a'; c <= 'z'; ++c)
                if (!taken.contains(QChar(c)))
                    free += QChar(c);
            ASSERT_FALSE(free.isEmpty());
            for (QWidget* field : std::initializer_list<QWidget*>{w.txtTitle, w.txtGoal}) {
                field->setFocus();
                for (const QChar c : free)
                    QTest::keyClick(field, c.toLatin1(), Qt::AltModifier);
            }
            EXPECT_EQ(w.txtTitle->text().toStdString(), "Run") << "free keys: " << free.toStdString();
            EXPECT_EQ(w.txtGoal->toPlainText().toStdString(), "Written") << "free keys: " << free.toStdString();
            EXPECT_TRUE(w.isVisible());

            // Alt+O from the selected title stores the goal as it stands.
            w.txtTitle->setFocus();
            w.txtTitle->selectAll();
            QTest::keyClick(w.txtTitle, Qt::Key_O, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, 2000));
            EXPECT_EQ(w.result(), QDialog::Accepted);
        }
        EXPECT_FALSE(edited.WasCancelled);
        EXPECT_EQ(Loaded(id).Title.toStdString(), "Run");

        // Alt+C from the selected title cancels a change typed before it.
        cGoal cancelled = Loaded(id);
        {
            frmGoal w(cancelled, EditorMode::Edit);
            OpenInTitle(w);
            QTest::keyClicks(w.txtTitle, QStringLiteral("Walk"));
            w.txtTitle->selectAll();
            QTest::keyClick(w.txtTitle, Qt::Key_C, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, 2000));
            EXPECT_EQ(w.result(), QDialog::Rejected);
            EXPECT_EQ(w.txtTitle->text().toStdString(), "Walk");
        }
        EXPECT_TRUE(cancelled.WasCancelled);
        EXPECT_EQ(Loaded(id).Title.toStdString(), "Run");
    }
}

} // namespace
