#pragma once
// Set-up shared by the preferences dialog's tests: a routine made by the
// program's own creation code, copied for each test, loaded as the open
// routine with today pinned, the help folder of the sources, and the
// routine's preferences put back after each test.

#include "items/EngineFixture.h"

#include "options/frmOptions.h"
#include "routine/cRoutine.h"
#include "testsupport/ScriptedPorts.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace optionstest {

using namespace enginetest;

class OptionsRoutine : public EngineRoutine {
protected:
    void SetUp() override
    {
        EngineRoutine::SetUp();
        m_saved = cRoutine::instance();
        cRoutine::instance().Load();
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
    }
    void TearDown() override
    {
        static_cast<RoutinePreferences&>(cRoutine::instance()) = m_saved;
        EngineRoutine::TearDown();
    }

    QByteArray FileBytes() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A list's entries as the user sees them: text and code.
    struct Entry {
        QString text;
        qint32 code;
        bool operator==(const Entry&) const = default;
        friend void PrintTo(const Entry& e, std::ostream* os) { *os << e.text.toStdString() << "=" << e.code; }
    };
    static std::vector<Entry> Entries(const QComboBox& combo)
    {
        std::vector<Entry> entries;
        for (int i = 0; i < combo.count(); ++i)
            entries.push_back({combo.itemText(i), combo.itemData(i).toInt()});
        return entries;
    }
    static bool Choosable(const QComboBox& combo, int index)
    {
        const auto* model = qobject_cast<const QStandardItemModel*>(combo.model());
        return model && (model->item(index)->flags() & Qt::ItemIsEnabled) && (model->item(index)->flags() & Qt::ItemIsSelectable);
    }
    // The user picks an entry.
    static void Pick(QComboBox& combo, int index)
    {
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    static void Press(QWidget& widget, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }

    RoutinePreferences m_saved;
};

} // namespace optionstest
