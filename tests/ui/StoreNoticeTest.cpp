// The line over a text that could not be stored reads as sentences
// whatever words the failure came with: the program's own, whole sentences
// (a read-only file), and the engine's bare ones ("disk I/O error").

#include "UiTestSupport.h"

#include "services/cKVError.h"
#include "services/cWindow.h"
#include "ui/StoreNotice.h"
#include "ui/WindowRegistration.h"

#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

struct Window : QWidget, cWindowClient {
    void Unload() override {}
};

TEST(StoreNotice, AFailedStoreIsToldInWholeSentences)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    const QString readOnly = QStringLiteral("The file '/home/ann/Plan.vtr' is read-only: nothing can be changed in it. "
                                            "Allow writing to the file, or copy it to a folder of your own.");
    const struct {
        const char* name;
        QString description;
        QString told;
    } cases[] = {
        {"a read-only file", readOnly, readOnly},
        {"the engine's words", QStringLiteral("disk I/O error "), QStringLiteral("Disk I/O error.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        auto* editor = new QTextEdit(&window);
        WindowRegistration registration(window, window);
        auto* notice = new StoreNotice(&window);
        const QString description = c.description;
        StoreNotice::Typed typed{[] { return QStringLiteral("The journal entry"); },
                                 [] { return QStringLiteral("/home/ann/Plan.vtr"); },
                                 [description] {
                                     cKVError::instance().ErrorFile(QStringLiteral("test"), 3001, description);
                                     return StoreNotice::Outcome::Failed;
                                 }};
        notice->Keep(*editor, registration, typed);
        // A change to store: an unchanged editor has nothing to.
        editor->setPlainText(QStringLiteral("Ran 5 km."));
        EXPECT_FALSE(notice->StoreTyped());
        EXPECT_EQ(notice->text(), QStringLiteral("The journal entry is not saved yet: the routine file \"/home/ann/Plan.vtr\" "
                                                "could not be written. ")
                                     + c.told
                                     + QStringLiteral(" What you type stays here and is saved as soon as the file "
                                                      "can be written again."));
        EXPECT_FALSE(notice->text().contains(QStringLiteral(".).")));
    }
}

} // namespace
