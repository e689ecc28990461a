#pragma once
// Access keys for a window's controls. Captions that come from the
// strings database or the routine's terms often carry none, and a caption
// made of terms cannot carry a fixed one: each button, check box, radio
// button and label with a buddy that has no access key gets one of its
// own, the first free letter that starts a word of its caption, else any
// free letter. Keys the window already uses, its tabs' among them, stay as
// they are, once each: of two controls written with one key, the push
// button (a command of the window) or else the earlier control keeps it and
// the other gets a free one. From then on Alt with a key no control of the
// window takes types nothing into its text fields (Qt's would type the
// letter).

#include <QList>

class QWidget;

namespace Mnemonics {

void Give(QWidget& window);

// Only these controls get a key where they have none; every key of the
// window, on hidden pages too, counts as taken.
void Give(QWidget& window, const QList<QWidget*>& controls);

// Only these controls, all on `page`, one page of a stack that shows one
// page at a time: the keys of the stack's other pages are free to them,
// every other key of the window counts as taken.
void Give(QWidget& window, const QList<QWidget*>& controls, const QWidget& page);

} // namespace Mnemonics
