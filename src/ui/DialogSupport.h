#pragma once
// What the program's dialogs share: sizes designed in twips turned into
// pixels, running a dialog modally (through ModalDialogPort, so tests drive
// it without blocking), and closing a window that may sit in a sub-window of
// the main window.

#include <QSize>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace DialogSupport {

// Twips at the 96 dots per inch the dialogs were designed for.
constexpr int TwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
inline QSize TwipsToPixels(int widthTwips, int heightTwips)
{
    return {TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)};
}

// modFuncs::TrimSpaces, for the windows.
QString TrimSpaces(const QString& text);

// Shows the dialog modally through ModalDialogPort and answers its result
// code; the window the user was in has the focus again afterwards
// (FocusReturn).
int RunModal(QDialog& dialog);


// Runs a day picker (setDays, days, pubWasCancelled) modally on the days;
// they change only when the user confirms. Answers whether they did.
template <typename Picker, typename Days>
bool PickDays(Days& days)
{
    Picker window;
    window.setDays(days);
    RunModal(window);
    if (window.pubWasCancelled)
        return false;
    days = window.days();
    return true;
}

// The window the user works in, the parent of a new dialog.
QWidget* ActiveWindow();

// An editor port served by a modal window: Show(item, mode) runs Window
// over the item in that mode, parented to the active window.
template <typename EditorPort, typename Window, typename Item, typename Mode>
class ModalEditor : public EditorPort {
public:
    void Show(Item& item, Mode mode) override
    {
        Window window(item, mode, ActiveWindow());
        RunModal(window);
    }
};

// Installs one ModalEditor behind its port for the rest of the program.
template <typename EditorPort, typename Window, typename Item, typename Mode>
void InstallModalEditor()
{
    static ModalEditor<EditorPort, Window, Item, Mode> editor;
    EditorPort::install(&editor);
}

// The OK's check of the window's date fields (DayDateEdit) that the user
// can see and change, on any page: a date typed over a field is taken,
// and the first text that cannot be read as a date, or names a date
// outside the field's range, is refused with a message naming the field
// (and its range), which then shows on its page (the window's tabs;
// `showPage` for a window that turns its pages itself) with the text
// selected as typed. Answers whether every date was taken.
bool DatesRead(QWidget& window, const std::function<void(QWidget& field)>& showPage = {});

// A control's caption as messages name it: without its access key and
// colon ("Start Date" for "&Start Date:").
QString PlainCaption(QString caption);
// The caption of the label that has the box as its buddy, as messages name
// it; empty without one.
QString CaptionOf(const QWidget& box);

// Closes the widget's window: the main window's sub-window holding it, or
// the widget itself.
void CloseWindow(QWidget& widget);

} // namespace DialogSupport
