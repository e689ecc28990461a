// The spell check with the system's English dictionary and a scripted
// dialog: a replacement made in place, Cancel, the words left alone, the
// information box after every check, the goal editor's four buttons, and
// the dialog's own answers.

#include "editors/frmGoal.h"
#include "editors/ui/SpellCheckBox.h"
#include "platform/SpellChecker.h"
#include "platform/SpellPort.h"
#include "ui/frmSpellCheck.h"
#include "services/SpellCheck.h"

#include "../items/GoalTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <deque>

namespace {

// Answers each question from a script (Cancel once it runs out) and
// records the word, its suggestions and what the box showed marked.
class ScriptedSpelling : public SpellPort {
public:
    // Plays the dialog's part. The question is logged before the script is looked at, so a word
    // asked about after the script has run out still shows in `asked`.
    SpellAnswer ask(const QString& word, const QStringList& suggestions) override
    {
        asked << word;
        lastSuggestions = suggestions;
        // Read while the question is open, since the selection is what the user would see then;
        // once the answer is carried out the text has changed. A test that sets no `marked`
        // records nothing here.
        if (marked)
            markedTexts << marked();
        // A default answer counts as Cancel: the case "cancel at the first word" has an empty
        // script and expects its text untouched with one word asked.
        if (answers.empty())
            return {};
        SpellAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<SpellAnswer> answers;
    QStringList asked;
    QStringList lastSuggestions;
    std::function<QString()> marked;
    QStringList markedTexts;
};

class SpellChecking : public goaltest::GoalRoutine {
protected:
    ScriptedSpelling spelling;
    // Declared after `spelling` on purpose: members are destroyed in reverse order, so the
    // override goes before the object it was given.
    SpellPort::Override spellingInstalled{spelling};

    QString InfoTitle() { return cTranslator().GetContents(QStringLiteral("SpellCheckTitle")); }
};

TEST_F(SpellChecking, AReplacementIsMadeInPlaceCancelLeavesTheTextAndTheBoxFollowsEveryCheck)
{
    QPlainTextEdit box;
    spelling.marked = [&box] { return box.textCursor().selectedText(); };
    box.setPlainText(QStringLiteral("teh goal"));
    spelling.answers = {{SpellAnswer::Replace, QStringLiteral("the")}};
    SpellCheckBox::Check(box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("the goal"));
    EXPECT_EQ(spelling.asked, QStringList{QStringLiteral("teh")});
    // Compared at this point only, because nothing clears the list and the checks further down add
    // to it.
    EXPECT_EQ(spelling.markedTexts, QStringList{QStringLiteral("teh")});
    // The suggestions come from the system's dictionary, so the test asks for one word among them
    // and not for an exact list.
    EXPECT_TRUE(spelling.lastSuggestions.contains(QStringLiteral("the")));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_EQ(messages.last().title, InfoTitle());

    struct Case {
        const char* name;
        QString text;
        std::deque<SpellAnswer> answers;
        QStringList asked;
        QString after;
    };
    // An empty `answers` with an empty `asked` means that no question may come. In the second case
    // "teh" is passed over and "goall" becomes "goal", one letter shorter; "is" and "don't" behind
    // it must still be read as whole words, or a third question would show in `asked`.
    const Case cases[] = {
        {"cancel at the first word", QStringLiteral("teh goall"), {}, {QStringLiteral("teh")},
         QStringLiteral("teh goall")},
        {"ignore, then replace", QStringLiteral("teh goall is don't"),
         {{SpellAnswer::Ignore, {}}, {SpellAnswer::Replace, QStringLiteral("goal")}},
         {QStringLiteral("teh"), QStringLiteral("goall")}, QStringLiteral("teh goal is don't")},
        {"a longer replacement, then the next word", QStringLiteral("recieve adn"),
         {{SpellAnswer::Replace, QStringLiteral("receive")}, {SpellAnswer::Replace, QStringLiteral("and")}},
         {QStringLiteral("recieve"), QStringLiteral("adn")}, QStringLiteral("receive and")},
        {"capitals and digits are left alone", QStringLiteral("NASAX 2ndx fine"), {}, {}, QStringLiteral("NASAX 2ndx fine")},
        {"nothing to correct", QStringLiteral("The goal is near."), {}, {}, QStringLiteral("The goal is near.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are counted per check, so the count of 1 below holds only if the box of the
        // case before is dropped.
        messages.clear();
        spelling.asked.clear();
        // Assigned, not appended: an answer left over from one case would otherwise shift the
        // script of the next.
        spelling.answers = c.answers;
        box.setPlainText(c.text);
        SpellCheckBox::Check(box);
        EXPECT_EQ(spelling.asked, c.asked);
        EXPECT_EQ(box.toPlainText(), c.after);
        ASSERT_EQ(messages.count(), 1) << "the box after every check";
        EXPECT_EQ(messages.last().title, InfoTitle());
    }

    // A one-line box is checked the same way.
    QLineEdit line(QStringLiteral("a teh"));
    spelling.asked.clear();
    spelling.answers = {{SpellAnswer::Replace, QStringLiteral("the")}};
    SpellCheckBox::Check(line);
    EXPECT_EQ(line.text(), QStringLiteral("a the"));
}

TEST_F(SpellChecking, EachOfTheGoalEditorsButtonsChecksItsOwnText)
{
    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    frmGoal w(g, EditorMode::Add);
    struct Case {
        const char* name;
        QPushButton* button;
        QPlainTextEdit* box;
    };
    const Case cases[] = {
        {"goal", w.btnSpellCheckGoal, w.txtGoal},
        {"reasons", w.btnSpellCheckReasons, w.txtReasons},
        {"benefits", w.btnSpellCheckBenefits, w.txtBenefits},
        {"notes", w.btnSpellCheckNotes, w.txtNotes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.button->toolTip().isEmpty());
        // All four boxes get a correct word first, and only the box under test gets the wrong one.
        // A button wired to another box would then ask nothing and leave "wrtie more" standing.
        for (QPlainTextEdit* box : {w.txtGoal, w.txtReasons, w.txtBenefits, w.txtNotes})
            box->setPlainText(QStringLiteral("fine"));
        c.box->setPlainText(QStringLiteral("wrtie more"));
        spelling.asked.clear();
        spelling.answers = {{SpellAnswer::Replace, QStringLiteral("write")}};
        c.button->click();
        EXPECT_EQ(spelling.asked, QStringList{QStringLiteral("wrtie")});
        EXPECT_EQ(c.box->toPlainText(), QStringLiteral("write more"));
    }
    EXPECT_EQ(w.btnSpellCheckGoal->toolTip(), cTranslator().GetContents(QStringLiteral("frmGoal.btnSpellCheckGoal.Tips")));
}

TEST_F(SpellChecking, TheDialogAnswersReplaceWithTheChosenWordIgnoreAndCancel)
{
    {
        // The dialog opens with its first suggestion already in the change field: "teh" with "the"
        // and "tea" shows "the".
        frmSpellCheck dialog(QStringLiteral("teh"), {QStringLiteral("the"), QStringLiteral("tea")});
        EXPECT_EQ(dialog.txtWord->text(), QStringLiteral("teh"));
        EXPECT_EQ(dialog.txtChangeTo->text(), QStringLiteral("the"));
        // Moving to row 1 must carry "tea" into the answer; without that link Replace would still
        // give "the".
        dialog.lstSuggestions->setCurrentRow(1);
        dialog.btnReplace->click();
        EXPECT_EQ(dialog.pubAnswer.kind, SpellAnswer::Replace);
        EXPECT_EQ(dialog.pubAnswer.replacement, QStringLiteral("tea"));
    }
    {
        // With no suggestion to offer, the field falls back to the word itself, so it does not
        // open empty.
        frmSpellCheck dialog(QStringLiteral("qzx"), {});
        EXPECT_EQ(dialog.txtChangeTo->text(), QStringLiteral("qzx"));
        dialog.btnIgnore->click();
        EXPECT_EQ(dialog.pubAnswer.kind, SpellAnswer::Ignore);
    }
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        frmSpellCheck dialog(QStringLiteral("teh"), {QStringLiteral("the")});
        // Shown first, because the last check of the loop, that the dialog is gone, would hold for
        // a dialog that had not been opened.
        dialog.show();
        if (escape) {
            // The key is sent straight to the dialog and handled before `sendEvent` returns, so no
            // event loop or window focus is needed.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &key);
        } else {
            dialog.btnCancel->click();
        }
        EXPECT_EQ(dialog.pubAnswer.kind, SpellAnswer::Cancel);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(SpellDictionary, TheSystemsEnglishDictionaryKnowsAndSuggests)
{
    // These checks depend on an English dictionary being present on the machine that runs them.
    const SpellChecker& english = SpellChecker::english();
    EXPECT_TRUE(english.isCorrect(QStringLiteral("goal")));
    EXPECT_TRUE(english.isCorrect(QStringLiteral("don't")));
    EXPECT_FALSE(english.isCorrect(QStringLiteral("teh")));
    EXPECT_TRUE(english.suggestions(QStringLiteral("teh")).contains(QStringLiteral("the")));
    // Words all in capitals and words with a digit are passed over without a look in the
    // dictionary. One leading capital is not enough: "Teh" is still checked.
    EXPECT_TRUE(SpellCheck::Skipped(QStringLiteral("NASA")));
    EXPECT_TRUE(SpellCheck::Skipped(QStringLiteral("2nd")));
    EXPECT_FALSE(SpellCheck::Skipped(QStringLiteral("Teh")));
}

} // namespace
