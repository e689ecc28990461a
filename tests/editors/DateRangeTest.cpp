// Every date field with a range, in its real window: a readable date typed
// before the range and one typed after it are refused at OK with one
// message that names the field and its range; the field keeps the text,
// the window stays open, and nothing the window would store has changed.
// Never is the date moved to the range's nearer end.

#include "EventEditorFixture.h"

#include "editors/frmGoal.h"
#include "editors/frmRecurrence.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "items/frmContribution.h"
#include "journal/frmJournalPrint.h"
#include "options/OptionsPages.h"
#include "options/frmOptions.h"
#include "platform/db/Query.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "testsupport/ui/TypedDate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

using editortest::d;

// A window opened over stored or kept data: its OK, the field typed over,
// and what the window would change, read back as text.
struct Opened {
    // Shares ownership of whatever the window works on as well, so dropping an Opened releases
    // window and item together.
    std::shared_ptr<QWidget> window;
    QAbstractButton* ok = nullptr;
    // Points at a child of the window, so it may be used only while window is held.
    DayDateEdit* field = nullptr;
    // Called once after opening and once after OK; the two texts must be equal. It reads the
    // stored or kept data itself, not the fields on screen.
    std::function<QString()> kept;
};

// Puts the preferences back after a case, because cRoutine is one shared instance and the
// preferences cases load into it.
class DateRanges : public editortest::EditorRoutine {
protected:
    void SetUp() override
    {
        EditorRoutine::SetUp();
        m_saved = cRoutine::instance();
    }
    void TearDown() override
    {
        // The cast limits the assignment to the preferences part of the routine; its other members
        // are left as they are for the base teardown.
        static_cast<RoutinePreferences&>(cRoutine::instance()) = m_saved;
        EditorRoutine::TearDown();
    }

    // Every column of the rows of a table.
    QString Table(const char* table) const
    {
        // The rows are read through a connection opened for this call and in Id order, so two
        // calls give the same text unless a row or a value changed.
        QString all;
        db::Database db = db::Database::open(file);
        db::Query q(db, QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(QLatin1String(table)));
        while (q.next()) {
            for (int i = 0; i < q.columnCount(); ++i)
                all += q.value(i).toString() + QLatin1Char('|');
            all += QLatin1Char('\n');
        }
        return all;
    }
    // The whole routine file, or an empty array when it can't be opened.
    QByteArray FileBytes() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens Window on the item and picks the date field by member pointer, so one function serves
    // the event, occurrence and goal editors. The style only chooses the table to watch: Goals for
    // a goal, Events for the rest, with Occurrences added in both cases.
    template <class Window, class Item>
    Opened EventWindow(short style, DayDateEdit* Window::*field, std::shared_ptr<Item> item)
    {
        auto w = std::make_shared<Window>(*item, EditorMode::Edit);
        w->show();
        // The window works on the item: both live as long as the case.
        auto keep = std::make_shared<std::pair<std::shared_ptr<Item>, std::shared_ptr<Window>>>(item, w);
        // The returned pointer shows the window but counts references on the pair. When the last
        // one goes, the pair destroys its second member first, so the window is gone before the
        // item it refers to.
        return {std::shared_ptr<QWidget>(keep, w.get()), w->btnOK, (*w).*field,
                [this, style] { return Table(style == ItemTypeCode::Goal ? "Goals" : "Events") + Table("Occurrences"); }};
    }

    RoutinePreferences m_saved;
};

TEST_F(DateRanges, ADateTypedBeforeOrAfterTheRangeIsRefusedAtOkNamingTheFieldAndItsRange)
{
    ScriptedMessagePort messages;
    const DayNumber today = ProgramState::current().TodayDate;  // 31 January 2008
    const DayNumber firstDay = 1;                               // the earliest day a field holds
    const QString pdf = QDir(QFileInfo(file).absolutePath()).filePath(QStringLiteral("journal.pdf"));

    // One field under test: first and last are the ends the message must name, before and after
    // are dates just or far outside them, and open builds a new window on each call.
    struct Case {
        const char* name;
        const char* caption;
        DayNumber first;
        DayNumber last;
        const char* before;
        const char* after;
        std::function<Opened()> open;
    };
    // Returns a function that does nothing until the loop calls it. Each call writes an event of
    // its own, so the second date is not typed over what the first one left.
    const auto event = [this](short style, DayDateEdit* frmEvent::*field) {
        return [this, style, field] {
            auto e = std::make_shared<cEvent>(LoadedEvent(AddWrittenEvent(style)));
            return EventWindow<frmEvent>(style, field, e);
        };
    };
    // The occurrence hangs on a task written just before it and has both a date, 4 February, and a
    // start date, 1 February, so either field can be the one typed over.
    const auto occurrence = [this](DayDateEdit* frmOccurrence::*field) {
        return [this, field] {
            const int task = AddWrittenEvent(ItemTypeCode::Task);
            const int id = InsertOccurrence(task, d(2008, 2, 4), d(2008, 2, 4),
                                            {{QStringLiteral("OccStyle"), ItemTypeCode::Task},
                                             {QStringLiteral("Event"), QStringLiteral("Swim")},
                                             {QStringLiteral("SDate"), d(2008, 2, 1)},
                                             {QStringLiteral("IsSDate"), -1}});
            auto o = std::make_shared<cOccurrence>(LoadedOccurrence(id));
            return EventWindow<frmOccurrence>(ItemTypeCode::Task, field, o);
        };
    };
    // This dialog is given a recurrence in memory and no routine file, so what it would change is
    // read from the object: both dates, the cancelled flag and the start preset.
    const auto recurrence = [](DayDateEdit* frmRecurrence::*field) {
        return [field] {
            auto r = std::make_shared<cRecurrence>();
            r->SetDefaults();
            r->EventStyle = ItemTypeCode::Task;
            r->SDatePreset = DatePreset::Custom;
            r->Pattern.SDate = d(2008, 2, 4);
            r->Pattern.ADate = d(2008, 3, 4);
            auto w = std::make_shared<frmRecurrence>(*r, EditorMode::Edit);
            w->show();
            auto keep = std::make_shared<std::pair<std::shared_ptr<cRecurrence>, std::shared_ptr<frmRecurrence>>>(r, w);
            return Opened{std::shared_ptr<QWidget>(keep, w.get()), w->btnOK, (*w).*field, [r] {
                              return QStringLiteral("%1 %2 %3 %4")
                                  .arg(r->Pattern.SDate)
                                  .arg(r->Pattern.ADate)
                                  .arg(r->WasCancelled)
                                  .arg(r->SDatePreset);
                          }};
        };
    };
    // Here the button pressed is Print, and the output goes to a PDF file, so a file at that path
    // is the sign that a refused date was printed all the same.
    const auto journalPrint = [pdf](bool from) {
        return [pdf, from] {
            auto w = std::make_shared<frmJournalPrint>(QStringLiteral("words"), d(2008, 1, 30));
            w->show();
            w->Printer().setOutputFormat(QPrinter::PdfFormat);
            w->Printer().setOutputFileName(pdf);
            w->optRange[1]->click();
            return Opened{w, w->btnPrint, from ? w->dtpPrintFrom : w->dtpPrintTo,
                          [pdf] { return QFile::exists(pdf) ? QStringLiteral("printed") : QString(); }};
        };
    };
    const auto preferences = [this](bool start) {
        return [this, start] {
            // Loading again for each window starts it from the stored preferences, not from what
            // an earlier case left in the shared instance.
            cRoutine::instance().Load();
            auto w = std::make_shared<frmOptions>(OptionsPage::Name);
            w->show();
            w->cboTimeFrame->setCurrentIndex(15);  // dates of the user's own
            // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
            // signal is sent by hand for the window to react as to a real choice.
            emit w->cboTimeFrame->activated(15);
            // Any changed byte of the routine file counts as stored. Hex turns the bytes, zeros
            // included, into plain text that can be compared.
            return Opened{w, w->btnOK, start ? w->dtpSDate : w->dtpEDate,
                          [this] { return QString::fromLatin1(FileBytes().toHex()); }};
        };
    };

    // The lower end differs by field: a new date for a task, appointment or goal starts at today,
    // so 30 Jan 2008 is refused by one day, while start dates and occurrences reach back to
    // MinDate.
    const Case cases[] = {
        {"a task's date", "Date", today, ProgramState::MaxDate, "15 Jan 2008", "1 Jan 2200",
         event(ItemTypeCode::Task, &frmEvent::dtpADate)},
        {"a task's start date", "Start Date", ProgramState::MinDate, ProgramState::MaxDate, "1 Jan 1979",
         "1 Jan 2200", event(ItemTypeCode::Task, &frmEvent::dtpSDate)},
        {"an appointment's date", "Date", today, ProgramState::MaxDate, "30 Jan 2008", "31 Oct 2199",
         event(ItemTypeCode::Appointment, &frmEvent::dtpADate)},
        {"a goal's due date", "Due Date", today, ProgramState::MaxDate, "1 Jan 2008", "1 Jan 2200",
         [this] {
             const int id = AddGoal(0, d(2008, 6, 1));
             auto g = std::make_shared<cGoal>(Loaded(id));
             Opened opened = EventWindow<frmGoal>(ItemTypeCode::Goal, &frmGoal::dtpADate, g);
             // The cast holds because EventWindow built this window as a frmGoal and only handed
             // it back as a QWidget.
             static_cast<frmGoal*>(opened.window.get())->tabGoal->setCurrentIndex(frmGoal::TabParent);
             return opened;
         }},
        {"an occurrence's date", "Date", ProgramState::MinDate, ProgramState::MaxDate, "1 Jan 1979", "1 Jan 2200",
         occurrence(&frmOccurrence::dtpADate)},
        {"an occurrence's start date", "Start Date", ProgramState::MinDate, ProgramState::MaxDate, "29 Oct 1980",
         "1 Jan 2200", occurrence(&frmOccurrence::dtpSDate)},
        {"a recurrence's start", "Start", firstDay, ProgramState::MaxDate, "1 Jan 1850", "1 Jan 2200",
         recurrence(&frmRecurrence::dtpSDate)},
        {"a recurrence's end", "End by", firstDay, ProgramState::MaxDate, "1 Jan 1850", "1 Jan 2200",
         recurrence(&frmRecurrence::dtpEndDate)},
        {"a contribution's date", "Date", d(2008, 1, 3), today, "2 Jan 2008", "1 Feb 2008",
         [] {
             auto occ = std::make_shared<cOccurrence>();
             occ->SetDefaults();
             occ->ADate = d(2008, 1, 20);
             // The third argument is the lower end of the range, 3 January, and today, the 31st,
             // is the upper one. The typed 2 January and 1 February each miss by a single day.
             auto w = std::make_shared<frmContribution>(*occ, EditorMode::Add, d(2008, 1, 3));
             w->show();
             auto keep =
                 std::make_shared<std::pair<std::shared_ptr<cOccurrence>, std::shared_ptr<frmContribution>>>(occ, w);
             return Opened{std::shared_ptr<QWidget>(keep, w.get()), w->btnOK, w->dtpADate, [occ, w] {
                               return QStringLiteral("%1 %2").arg(occ->ADate).arg(w->pubWasCancelled);
                           }};
         }},
        {"the journal print's first date", "From Date", firstDay, ProgramState::MaxDate, "1 Jan 1850", "1 Jan 2200",
         journalPrint(true)},
        {"the journal print's last date", "To Date", firstDay, ProgramState::MaxDate, "1 Jan 1850", "1 Jan 2200",
         journalPrint(false)},
        {"the report start date of the preferences", "Start date", firstDay, ProgramState::MaxDate, "1 Jan 1850",
         "1 Jan 2200", preferences(true)},
        {"the report end date of the preferences", "End date", firstDay, ProgramState::MaxDate, "1 Jan 1850",
         "1 Jan 2200", preferences(false)},
    };
    for (const Case& c : cases) {
        for (const char* typed : {c.before, c.after}) {
            SCOPED_TRACE(std::string(c.name) + ", " + typed);
            // Cleared before the window opens, so the count of one below also proves that opening
            // it showed no message.
            messages.clear();
            const Opened w = c.open();
            ASSERT_TRUE(w.field);
            // Both readings are taken after opening, which may itself add rows to the routine, and
            // before typing, so only the effect of the typed date and OK is compared.
            const DayNumber shown = w.field->day();
            const QString kept = w.kept();
            TypedDate::TypeOver(*w.field, QString::fromLatin1(typed));
            w.ok->click();

            // Stops the test here when no message came, since the checks below read the last one.
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, QStringLiteral("Date Out of Range"));
            const QString prompt = messages.last().prompt;
            // Writes a day in the field's own locale and display format, so the ends are looked
            // for in the form the user sees in that field.
            const auto form = [&w](DayNumber day) {
                return w.field->locale().toString(Days::ToDate(day), w.field->displayFormat());
            };
            // The quotes are part of the search: "Date" in quotes is not found inside "Start Date"
            // in quotes, so a message naming the wrong field fails.
            for (const QString& part : {QLatin1Char('"') + QString::fromLatin1(c.caption) + QLatin1Char('"'),
                                        QLatin1Char('"') + QString::fromLatin1(typed) + QLatin1Char('"'),
                                        form(c.first), form(c.last)})
                EXPECT_TRUE(prompt.contains(part)) << part.toStdString() << " in " << prompt.toStdString();
            EXPECT_TRUE(w.window->isVisible()) << "the window stays open";
            EXPECT_EQ(TypedDate::Shown(*w.field), QString::fromLatin1(typed)) << "the field keeps the text";
            // Checked apart from the text, because the field can show the refused date while its
            // day stays at the last accepted one.
            EXPECT_EQ(w.field->day(), shown) << "never moved to the range's end";
            EXPECT_EQ(w.kept(), kept) << "nothing stored";
        }
    }
}

} // namespace
