// Every dialog with buttons and boxes gives each of them an access key of
// its own: the priority dialog, the search properties, the print dialog and
// the global settings, with their captions from the strings database and the
// routine's terms; a tab's key counts as taken, and a key written twice is
// held once.

#include "UiTestSupport.h"

#include "items/frmPriority.h"
#include "mainwindow/frmSearchProps.h"
#include "routine/cGlobalSettings.h"
#include "routine/frmGlobalSettings.h"
#include "ui/Mnemonics.h"
#include "ui/frmPrint.h"
#include "testsupport/ScriptedPorts.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The access key of a caption, or a null character.
QChar accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&' && text[i + 1] != u'&')
            return text[i + 1].toLower();
        if (text[i] == u'&')
            ++i;
    }
    return QChar();
}

} // namespace

TEST(AccessKeys, EachButtonAndBoxOfADialogHasAKeyOfItsOwn)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    ScriptedMessagePort messages;
    std::array<short, 8> flags{1, 1, 1, 1, 1, 1, 1, 1};
    std::array<short*, 8> flagPointers{};
    for (size_t i = 0; i < flags.size(); ++i)
        flagPointers[i] = &flags[i];
    const struct {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    } cases[] = {
        {"priority", [&] { return std::make_unique<frmPriority>(tmp.file(QStringLiteral("none.vtr")), 1); }},
        {"search properties", [&] { return std::make_unique<frmSearchProps>(flagPointers); }},
        {"print", [] { return std::make_unique<frmPrint>(); }},
        {"global settings", [] { return std::make_unique<frmGlobalSettings>(cGlobalSettings::instance()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog = c.make();
        QSet<QChar> keys;
        int controls = 0;
        QStringList texts;
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i)
                    texts << tabs->tabText(i);
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                texts << button->text();
            } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
                texts << label->text();
            }
        }
        for (const QString& text : texts) {
            // A caption without a letter or a digit ("...") cannot carry a key.
            if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                continue;
            ++controls;
            const QChar key = accessKey(text);
            EXPECT_FALSE(key.isNull()) << text.toStdString();
            EXPECT_FALSE(keys.contains(key)) << text.toStdString();
            keys.insert(key);
        }
        EXPECT_GE(controls, 3);
    }
}

// Two controls written with one key press neither (Qt only moves the focus
// between them): the push button keeps the key, whatever comes first in the
// window, and the other control gets a free one; so does a label's. A
// written "&&" stays a written ampersand.
TEST(AccessKeys, AKeyWrittenTwiceStaysWithTheButtonAndTheOtherControlGetsAFreeOne)
{
    QDialog dialog;
    auto* range = new QRadioButton(QStringLiteral("Print the &previous days"), &dialog);
    auto* label = new QLabel(QStringLiteral("&Pages && copies:"), &dialog);
    label->setBuddy(new QLineEdit(&dialog));
    auto* print = new QPushButton(QStringLiteral("&Print"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    Mnemonics::Give(dialog);

    EXPECT_EQ(print->text(), QStringLiteral("&Print"));
    EXPECT_EQ(accessKey(cancel->text()), u'c');
    EXPECT_EQ(range->text(), QStringLiteral("Print &the previous days"));
    EXPECT_EQ(label->text(), QStringLiteral("P&ages && copies:"));
}
