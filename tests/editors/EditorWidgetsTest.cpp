// The editors' shared widgets: the number field's spin steps and key
// filter, the date field's translated names, its range, its typing and the
// OK's check of typed dates, and the colour button's picker.

#include "ui/ColorButton.h"
#include "ui/DayCalendar.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/NumericEdit.h"
#include "platform/ColorPickerPort.h"
#include "services/cTranslator.h"

#include "../items/BracketStrings.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/ui/TypedDate.h"
#include "ui/DialogSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using NumberFieldRules::SpinDirection;

// Sends one key press for each character, straight to the widget and without releases. sendEvent
// returns only after the widget has handled the press, so a test can read the value on its next
// line.
void type(QWidget& w, const QString& keys)
{
    for (QChar c : keys) {
        // The key code is 0 and only the text holds the character, so a widget has to judge the
        // press by its text. Code that looks at key() sees no known key here.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &press);
    }
}

// The press carries both Key_Return and the text "\r", whose code 13 is the one KeyCodes below
// expects to move the focus.
void pressEnter(QWidget& w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&w, &press);
}

// A goal's number fields: two support targets and the notice.
struct NumberFields {
    // Declared first because the initialisers below take its address as their parent. It owns the
    // fields and the button and deletes them with itself, so the raw pointers need no delete.
    QWidget window;
    NumericEdit* goalSupport = new NumericEdit(0, 99, &window);
    NumericEdit* eventSupport = new NumericEdit(0, 99, &window);
    NumericEdit* notice = new NumericEdit(0, 999, &window);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &window);
    NumberFields()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(goalSupport), static_cast<QWidget*>(eventSupport),
                           static_cast<QWidget*>(notice), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        // eventSupport is left without the digit filter on purpose: the tests type a minus sign, a
        // point and a letter into it to show what a plain field does.
        goalSupport->setDigitsOnly(true);
        goalSupport->setEnterTarget(eventSupport);
        notice->setDigitsOnly(true);
        notice->setEnterTarget(ok);
    }
    // Only two names are compared; whatever else is passed gives eventSupport, so a new field
    // needs its own comparison here.
    NumericEdit* field(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        return n == QLatin1String("goal support") ? goalSupport : n == QLatin1String("notice") ? notice : eventSupport;
    }
};

TEST(NumberField, SpinStepsAndBounds)
{
    struct Case {
        const char* name;
        const char* field;
        const char* start;
        std::vector<SpinDirection> steps;
        const char* expected;
    };
    const SpinDirection up = SpinDirection::Up, down = SpinDirection::Down;
    // Each step is one whole unit from the value as it stands, then held to a bound. For 0 to 99,
    // 150 up would be 151 and comes back to 99, while 150 down gives 149, still above 99: the
    // ceiling limits steps up only. 0.5 down would be -0.5 and stops at 0.
    const Case cases[] = {
        {"98 up reaches the ceiling", "goal support", "98", {up}, "99"},
        {"up at the ceiling stays there", "goal support", "98", {up, up}, "99"},
        {"a typed value above the ceiling comes back to it", "goal support", "150", {up}, "99"},
        {"a typed value above the ceiling steps down from itself", "event support", "150", {down}, "149"},
        {"down at the floor stays there", "event support", "0", {down}, "0"},
        {"an empty field reads as 0", "event support", "", {up}, "1"},
        {"the notice reaches 999", "notice", "998", {up}, "999"},
        {"the notice stays at 999", "notice", "998", {up, up}, "999"},
        {"a fraction typed is kept by a step", "event support", "2.5", {up}, "3.5"},
        {"a fraction below 1 goes to the floor", "event support", "0.5", {down}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fields for each case, so no value is carried over from the case before.
        NumberFields fields;
        NumericEdit* f = fields.field(c.field);
        f->setValue(QString::fromLatin1(c.start));
        for (SpinDirection d : c.steps)
            f->Spin(d);
        EXPECT_EQ(f->value(), QString::fromLatin1(c.expected));
    }

    NumberFields fields;  // the arrow keys and the buttons step through the same rule
    fields.goalSupport->setValue(QStringLiteral("98"));
    // 98 + 3 would be 101 and is held to 99. The step of -2 below then starts from 99 and gives
    // 97, so the steps cut off at the ceiling are not remembered.
    fields.goalSupport->stepBy(3);
    EXPECT_EQ(fields.goalSupport->value(), QStringLiteral("99"));
    fields.goalSupport->stepBy(-2);
    EXPECT_EQ(fields.goalSupport->value(), QStringLiteral("97"));
}

TEST(NumberField, DigitsOnlyFieldsSwallowOtherCharactersAndEnterMovesOn)
{
    NumberFields fields;
    fields.window.show();
    for (NumericEdit* f : {fields.goalSupport, fields.notice}) {
        // Emptied first because type() adds to the text that is already there.
        f->setValue(QString());
        type(*f, QStringLiteral("1a-2.x3 "));
        EXPECT_EQ(f->value(), QStringLiteral("123")) << "letters, minus, point and blank are swallowed";
        // Backspace arrives with the text "\b", code 8, which is no digit but must pass the
        // filter, or a digits-only field could not be corrected.
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QApplication::sendEvent(f, &backspace);
        EXPECT_EQ(f->value(), QStringLiteral("12"));
    }
    fields.eventSupport->setValue(QString());
    // -4.5 lies below the field's floor of 0 and still stands as typed: the range binds the spin
    // steps, not the typing.
    type(*fields.eventSupport, QStringLiteral("-4.5"));
    EXPECT_EQ(fields.eventSupport->value(), QStringLiteral("-4.5")) << "the field without the filter takes a number";
    // Even without the digit filter a letter is refused, as the text would no longer be a number.
    type(*fields.eventSupport, QStringLiteral("x"));
    EXPECT_EQ(fields.eventSupport->value(), QStringLiteral("-4.5"));

    struct Case {
        NumericEdit* from;
        QWidget* to;
    };
    for (const Case& c : {Case{fields.goalSupport, fields.eventSupport}, Case{fields.notice, fields.ok}}) {
        int clicked = 0;
        QObject::connect(fields.ok, &QPushButton::clicked, [&clicked] { ++clicked; });
        c.from->setFocus();
        pressEnter(*c.from);
        // The window's own focusWidget() is asked, not the application's, so the check holds even
        // when the test window is not the active one.
        EXPECT_EQ(fields.window.focusWidget(), c.to);
        EXPECT_EQ(clicked, 0) << "Enter moves the focus without pressing anything";
    }
}

TEST(NumberFieldRules, KeyCodes)
{
    using NumberFieldRules::KeyOutcome;
    using NumberFieldRules::FilterKey;
    EXPECT_EQ(FilterKey(13), KeyOutcome::MoveFocus);
    // The list names int as its type because it mixes characters and numbers. 256 and -1 lie just
    // outside the range of a single byte and are let through, while 255, the last inside it, is
    // swallowed below.
    for (int code : std::initializer_list<int>{0, 8, '0', '5', '9', 256, -1})
        EXPECT_EQ(FilterKey(code), KeyOutcome::Take) << code;
    // '/' and ':' are codes 47 and 58, the neighbours of '0' (48) and '9' (57), so a digit range
    // that is one too wide at either end fails here.
    for (int code : std::initializer_list<int>{1, 27, '-', '.', '/', ':', 'A', 'z', 255})
        EXPECT_EQ(FilterKey(code), KeyOutcome::Swallow) << code;
}

DayNumber d(int y, int m, int day)
{
    return Days::Make(y, m, day);
}

class DateField : public ::testing::Test {
protected:
    // Both members are set up before the constructor's body and last for the whole test, so the
    // names and the pinned day are in force before a test makes its first widget.
    BracketStrings strings{{}};
    PinnedToday today{d(2008, 1, 14)};
    DateField()
    {
        // The names are one comma-separated list that starts at Sunday. The order matters: the
        // first entry heads column 0 of the calendar, whose week starts on Sunday.
        strings.set(QStringLiteral("DateControl.CalDayHeader"), QStringLiteral("Dom,Lun,Mar,Mie,Jue,Vie,Sab"));
        strings.set(QStringLiteral("DateControl.DayNames"),
                    QStringLiteral("Domingo,Lunes,Martes,Miercoles,Jueves,Viernes,Sabado"));
        strings.set(QStringLiteral("DateControl.MonthNames"),
                    QStringLiteral("Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,"
                                   "Noviembre,Diciembre"));
        strings.set(QStringLiteral("DateControl.CalTodayText"), QStringLiteral("Hoy"));
    }
};

TEST_F(DateField, NamesComeFromTheStringsDatabase)
{
    DayDateEdit edit;
    cTranslator().TranslateDropDownDate(edit);
    edit.setDay(d(2008, 2, 4));
    // 4 February 2008 is a Monday, so the text takes the second day name, Lunes, and the second
    // month name, Febrero. A list read one place off would show here.
    EXPECT_EQ(edit.longText(), QStringLiteral("Lunes, 4 Febrero 2008"));
    EXPECT_EQ(edit.toolTip(), edit.longText());
    DayCalendar* calendar = edit.calendar();
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendar->dayHeaderText(0), QStringLiteral("Dom"));
    EXPECT_EQ(calendar->dayHeaderText(6), QStringLiteral("Sab"));
    EXPECT_EQ(calendar->todayButton()->text(), QStringLiteral("Hoy"));
    calendar->setCurrentPage(2008, 12);
    EXPECT_EQ(calendar->monthLabel()->text(), QStringLiteral("Diciembre 2008"));

    // The today button picks the program's today, not the system's.
    std::vector<QDate> picked;
    QObject::connect(calendar, &QCalendarWidget::clicked, [&picked](QDate date) { picked.push_back(date); });
    calendar->todayButton()->click();
    EXPECT_EQ(picked, std::vector<QDate>{Days::ToDate(d(2008, 1, 14))});
}

TEST_F(DateField, CodeShowsAnyDayTheUserIsHeldToTheRange)
{
    DayDateEdit edit;
    std::vector<DayNumber> byUser;
    QObject::connect(&edit, &DayDateEdit::dayChangedByUser, [&byUser](DayNumber day) { byUser.push_back(day); });
    edit.setDay(d(2007, 11, 3));
    edit.setDayRange(d(2008, 1, 14), d(2010, 1, 1));
    EXPECT_EQ(edit.day(), d(2007, 11, 3)) << "a passed day set by code is shown as it stands";
    edit.setDay(d(2009, 5, 5));
    EXPECT_TRUE(byUser.empty()) << "days set by code are not the user's changes";

    // setDate stands for the user's edit and reports the change; setDay stands for code and
    // reports nothing. Code that fills an editor has to use setDay, or loading a date would count
    // as a change.
    edit.setDate(Days::ToDate(d(2009, 6, 1)));  // as the user's edit
    EXPECT_EQ(byUser, std::vector<DayNumber>{d(2009, 6, 1)});

    edit.setDay(d(2007, 11, 3));
    // 1 December 2007 is later than the shown 3 November but still before the range's first day,
    // so it is moved to 14 January 2008. Showing an earlier day does not widen what the user may
    // pick.
    edit.setDate(Days::ToDate(d(2007, 12, 1)));  // the user moves within the shown past
    EXPECT_EQ(edit.day(), d(2008, 1, 14)) << "a day the user picks is never before the first";
    EXPECT_EQ(edit.minimumDate(), Days::ToDate(d(2008, 1, 14)));
    edit.setDate(Days::ToDate(d(2011, 1, 1)));
    EXPECT_EQ(edit.day(), d(2010, 1, 1));
}

TEST_F(DateField, PickerShowsEveryWeekOfTheMonth)
{
    DayDateEdit edit;
    cTranslator().TranslateDropDownDate(edit);
    DayCalendar* calendar = edit.calendar();
    // Without a parent the calendar is a window of its own and can be shown at its size hint. The
    // last line of the test hands it back to the field, which then deletes it.
    calendar->setParent(nullptr);
    calendar->setCurrentPage(2026, 12);  // six week rows: Nov 29 to Jan 9
    calendar->resize(calendar->sizeHint());
    calendar->show();
    // Lets the pending show and layout events run, so the row heights and cell positions read
    // below are the final ones.
    QApplication::processEvents();
    auto* grid = calendar->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    int weeks = 0;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->isRowHidden(row) || grid->rowHeight(row) == 0)
            continue;
        // One cell stands for its whole row, since the cells of a row share their top and height.
        // A row that sticks out of the viewport would be cut off on screen.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "row " << row << " is cut";
        ++weeks;
    }
    // At least six, not exactly six: the loop counts each visible row of the grid, whether or not
    // it holds a week.
    EXPECT_GE(weeks, 6);
    calendar->setParent(&edit);
}

TEST_F(DateField, TypedDatesInCommonFormsAreTaken)
{
    DayDateEdit edit;
    cTranslator().TranslateDropDownDate(edit);
    const QDate dec18(2026, 12, 18);
    // English month names are read even though the strings give Spanish ones, and 26 is read as
    // 2026. An empty QDate is the answer for a day that does not exist (31 November), a missing
    // year and plain words.
    const std::pair<const char*, QDate> cases[] = {
        {"18 Dec 2026", dec18},        {"Dec. 18, 2026", dec18}, {"December 18 2026", dec18},
        {"18-Dec-26", dec18},          {"2026-12-18", dec18},    {"18 Diciembre 2026", dec18},
        {"31 Nov 2026", QDate()},      {"18 Dec", QDate()},      {"tomorrow", QDate()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(edit.parseTyped(QString::fromLatin1(text)), expected) << text;

    // Typed over the field and ended with Enter, the day is the user's change.
    edit.setDayRange(d(2008, 1, 14), d(2030, 1, 1));
    edit.setDay(d(2026, 12, 15));
    std::vector<DayNumber> byUser;
    QObject::connect(&edit, &DayDateEdit::dayChangedByUser, [&byUser](DayNumber day) { byUser.push_back(day); });
    edit.show();
    // Selecting the text first makes the typing replace the shown 15 December instead of being
    // inserted into it.
    edit.findChild<QLineEdit*>()->selectAll();
    type(edit, QStringLiteral("18 Dec 2026"));
    pressEnter(edit);
    EXPECT_EQ(edit.day(), d(2026, 12, 18));
    // Exactly one change is reported, for the finished date; the half-typed text on the way to it
    // reports none.
    EXPECT_EQ(byUser, std::vector<DayNumber>{d(2026, 12, 18)});
}

TEST_F(DateField, CtrlASelectsTheWholeDateAndTextThatCannotBeReadStaysAsTyped)
{
    DayDateEdit edit;
    edit.setDayRange(d(2008, 1, 14), d(2030, 1, 1));
    edit.setDay(d(2026, 12, 16));
    edit.show();
    QLineEdit* line = edit.findChild<QLineEdit*>();
    // The cursor starts inside the text, so the typing can replace the whole date only if all of
    // it was selected, not just the part at the cursor.
    line->setCursorPosition(4);
    TypedDate::TypeOver(edit, QStringLiteral("05 Jan 2027"));
    EXPECT_EQ(TypedDate::Shown(edit), QStringLiteral("05 Jan 2027")) << "the typing replaced the whole date";
    pressEnter(edit);
    EXPECT_EQ(edit.day(), d(2027, 1, 5));

    TypedDate::TypeOver(edit, QStringLiteral("05 Jaz 2027"));
    // Built by hand instead of with pressEnter because its accepted flag is read afterwards. A key
    // event starts out accepted, so false means that the field itself passed it on.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&edit, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "Enter goes on to the window's OK";
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&edit, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &in);
    EXPECT_EQ(TypedDate::Shown(edit), QStringLiteral("05 Jaz 2027")) << "Enter and the focus keep the text";
    EXPECT_EQ(line->selectedText(), QStringLiteral("05 Jaz 2027"));
    // The field's day and its text can differ: while the text cannot be read, day() keeps the last
    // date taken. Callers need ReadTyped() to learn that the two disagree.
    EXPECT_EQ(edit.day(), d(2027, 1, 5));
    EXPECT_EQ(edit.ReadTyped(), DayDateEdit::Reading::NotADate);
    TypedDate::TypeOver(edit, QString());
    EXPECT_EQ(edit.ReadTyped(), DayDateEdit::Reading::NotADate) << "an emptied field holds no date";
}

// A readable date outside the range, typed in any form, the field's own
// among them, is neither taken nor moved to the range's end: it stays as
// typed through Enter and the focus, for OK to refuse. So does a day
// between a stored earlier day shown and the range's first; the stored day
// itself, typed again, is taken.
TEST_F(DateField, ADateOutsideTheRangeStaysAsTypedAndIsNeverMovedToItsEnd)
{
    DayDateEdit edit;
    edit.setDayRange(d(2026, 12, 17), d(2030, 1, 1));
    edit.setDay(d(2026, 12, 20));
    std::vector<DayNumber> byUser;
    QObject::connect(&edit, &DayDateEdit::dayChangedByUser, [&byUser](DayNumber day) { byUser.push_back(day); });
    edit.show();
    // Writes a day just as the field would show it, to cover text in the field's own format as
    // well as the freer forms.
    const auto own = [&edit](DayNumber day) {
        return edit.locale().toString(Days::ToDate(day), edit.displayFormat());
    };
    for (const QString& typed : {QStringLiteral("1 Dec 2026"), QStringLiteral("2 Feb 2031"), own(d(2026, 12, 1)),
                                 own(d(2031, 2, 2))}) {
        SCOPED_TRACE(typed.toStdString());
        TypedDate::TypeOver(edit, typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&edit, &enter);
        EXPECT_FALSE(enter.isAccepted()) << "Enter goes on to the window's OK";
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &in);
        EXPECT_EQ(TypedDate::Shown(edit), typed);
        EXPECT_EQ(edit.ReadTyped(), DayDateEdit::Reading::OutOfRange);
        // Neither end of the range is taken: 1 December 2026 does not become 17 December, nor does
        // 2 February 2031 become 1 January 2030.
        EXPECT_EQ(edit.day(), d(2026, 12, 20));
    }
    EXPECT_TRUE(byUser.empty());

    edit.setDay(d(2026, 12, 10));  // stored before the first day
    // 12 December lies between the stored 10 December and the range's first day, the 17th. The
    // stored day is a single exception and does not open the days after it.
    TypedDate::TypeOver(edit, own(d(2026, 12, 12)));
    EXPECT_EQ(edit.ReadTyped(), DayDateEdit::Reading::OutOfRange);
    EXPECT_EQ(edit.day(), d(2026, 12, 10));
    TypedDate::TypeOver(edit, QStringLiteral("10 Dec 2026"));
    EXPECT_EQ(edit.ReadTyped(), DayDateEdit::Reading::Taken);
    TypedDate::TypeOver(edit, QStringLiteral("30 Dec 2026"));
    EXPECT_EQ(edit.ReadTyped(), DayDateEdit::Reading::Taken);
    EXPECT_EQ(edit.day(), d(2026, 12, 30));
    // Typing the stored 10 December again was taken but not reported, as the day did not change;
    // only the 30th counts as the user's change.
    EXPECT_TRUE(byUser == std::vector<DayNumber>{d(2026, 12, 30)});
}

// A window with the date field on its second tab, beside one the window
// hides and one it disables.
struct DatesWindow {
    // Declared first, since the tab widget below is made with its address. The two pages start
    // without a parent and belong to the tabs once addTab has run.
    QWidget window;
    QTabWidget* tabs = new QTabWidget(&window);
    QWidget* first = new QWidget;
    QWidget* second = new QWidget;
    QLabel* label = new QLabel(QStringLiteral("&Start Date:"), second);
    DayDateEdit* field = new DayDateEdit(second);
    DayDateEdit* hidden = new DayDateEdit(second);
    DayDateEdit* disabled = new DayDateEdit(first);
    DatesWindow()
    {
        tabs->addTab(first, QStringLiteral("One"));
        tabs->addTab(second, QStringLiteral("Two"));
        auto* layout = new QVBoxLayout(second);
        layout->addWidget(label);
        layout->addWidget(field);
        layout->addWidget(hidden);
        // The buddy ties the label to the field. The test expects the refusal to name the field
        // "Start Date", the label's text without its access mark and colon.
        label->setBuddy(field);
        for (DayDateEdit* f : {field, hidden, disabled}) {
            f->setDayRange(d(2008, 1, 14), d(2030, 1, 1));
            f->setDay(d(2008, 2, 1));
        }
        window.show();
        hidden->hide();
        disabled->setEnabled(false);
        // Both fields get text that is no date, so a check that looked at either of them would
        // fail at once.
        TypedDate::TypeOver(*hidden, QStringLiteral("never"));
        TypedDate::TypeOver(*disabled, QStringLiteral("never"));
    }
};

TEST(DatesRead, OksCheckRefusesTextThatCannotBeReadOnItsTabAndTakesATypedDate)
{
    // Swaps in the built strings and keeps the old path, which the last line puts back. The checks
    // in this body are EXPECTs, which do not leave the test early, so that line is reached after a
    // failure too.
    const QString strings = std::exchange(ProgramState::current().StringsDBPath, BuiltStringsPath());
    PinnedToday today{d(2008, 1, 14)};
    ScriptedMessagePort messages;
    DatesWindow w;
    EXPECT_TRUE(DialogSupport::DatesRead(w.window)) << "hidden and disabled fields are none of OK's business";
    TypedDate::TypeOver(*w.field, QStringLiteral("1 Feb 20088"));
    // Turns to the other tab, so the field is out of sight when it is checked. It must still be
    // refused: being on a tab that is not shown is not the same as being hidden.
    w.tabs->setCurrentIndex(0);
    EXPECT_FALSE(DialogSupport::DatesRead(w.window));
    TypedDate::ExpectRefused(messages, w.window, *w.field, QStringLiteral("Start Date"), QStringLiteral("1 Feb 20088"));
    EXPECT_EQ(w.tabs->currentIndex(), 1) << "the field is shown on its tab";
    EXPECT_EQ(w.field->day(), d(2008, 2, 1));

    // A date typed and never ended with Enter or Tab (OK through its access
    // key) is taken, not the day shown before.
    TypedDate::TypeOver(*w.field, QStringLiteral("Mar. 3, 2009"));
    EXPECT_TRUE(DialogSupport::DatesRead(w.window));
    EXPECT_EQ(w.field->day(), d(2009, 3, 3));
    EXPECT_EQ(messages.count(), 0);
    ProgramState::current().StringsDBPath = strings;
}

// Stands in for the colour dialog: an answer plays the user's choice, and no answer plays Cancel,
// which returns false and leaves CurrentColor as it was.
class ScriptedColorPicker : public ColorPickerPort {
public:
    bool Show() override
    {
        // Recorded before the answer overwrites CurrentColor, so the list holds the colour each
        // showing began with.
        startedFrom.push_back(CurrentColor);
        if (!answer)
            return false;
        CurrentColor = *answer;
        return true;
    }
    std::optional<qint32> answer;
    std::vector<qint32> startedFrom;
};

TEST(ColorButtonTest, OtherColoursComeFromThePickerAsBgr)
{
    BracketStrings strings{{"ColorControl.ButtonText"}};
    ScriptedColorPicker picker;
    // Declared after the picker and so destroyed before it, which keeps the installed picker alive
    // for as long as the override lasts.
    ColorPickerPort::Override installed(picker);

    ColorButton button;
    cTranslator().TranslateDropDownColor(button);
    EXPECT_EQ(button.otherColorAction()->text(), QStringLiteral("[ColorControl.ButtonText]"));
    button.setColor(0x00112233);
    int changed = 0;
    QObject::connect(&button, &ColorButton::colorChanged, [&changed] { ++changed; });

    // The three bytes differ, so a mix-up of red and blue would show: it would give 0x004488CC
    // instead.
    picker.answer = 0x00CC8844;  // blue CC, green 88, red 44
    button.otherColorAction()->trigger();
    EXPECT_EQ(picker.startedFrom, std::vector<qint32>{0x00112233}) << "the picker starts at the button's colour";
    EXPECT_EQ(button.color(), 0x00CC8844);
    EXPECT_EQ(changed, 1);

    picker.answer.reset();  // cancelled
    // Called directly this time, not through the menu action. A cancelled pick must leave the
    // colour alone and must not send colorChanged, so the count stays at 1.
    button.PickOtherColor();
    EXPECT_EQ(button.color(), 0x00CC8844);
    EXPECT_EQ(changed, 1);
}

} // namespace
