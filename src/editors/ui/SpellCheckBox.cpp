/*
 * Lets one spell check work on three kinds of text box by hiding each behind a SpellTarget that
 * reads, marks and replaces text by character position. Check wraps the box in a target on the
 * stack and hands it to SpellCheck::CheckAndTell, so the target ends with that call and just
 * refers to the box. Button ties the same Check to a click.
 */
#include "editors/ui/SpellCheckBox.h"

#include "services/SpellCheck.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/IconService.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextCursor>

namespace {

// A text box of either kind: the plain one of the editors, or the rich
// one of the scratch pad and the journal, whose formats a replacement keeps.
template <typename TextBox>
class PlainTextTarget : public SpellTarget {
public:
    explicit PlainTextTarget(TextBox& box)
        : m_box(box)
    {
    }
    QString text() const override { return m_box.toPlainText(); }
    void mark(int start, int length) override { m_box.setTextCursor(span(start, length)); m_box.ensureCursorVisible(); }
    void replace(int start, int length, const QString& with) override
    {
        QTextCursor cursor = span(start, length);
        // Inserting over a selection removes the selected text and puts the new text in as one
        // undo step. The cursor then stands behind the new text with nothing selected.
        cursor.insertText(with);
        m_box.setTextCursor(cursor);
    }

private:
    QTextCursor span(int start, int length) const
    {
        // This cursor is separate from the box's own, so the user sees nothing until
        // setTextCursor. With start 4 and length 3 the anchor stays at 4 and the position moves to
        // 7, selecting characters 4 to 6.
        QTextCursor cursor(m_box.document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        return cursor;
    }
    TextBox& m_box;
};

class LineTarget : public SpellTarget {
public:
    explicit LineTarget(QLineEdit& box)
        : m_box(box)
    {
    }
    QString text() const override { return m_box.text(); }
    void mark(int start, int length) override { m_box.setSelection(start, length); }
    void replace(int start, int length, const QString& with) override
    {
        // insert replaces whatever is selected, so the selection must come first. Unlike setText,
        // it keeps the undo history.
        m_box.setSelection(start, length);
        m_box.insert(with);
    }

private:
    QLineEdit& m_box;
};

} // namespace

namespace SpellCheckBox {

void Check(QPlainTextEdit& box)
{
    PlainTextTarget<QPlainTextEdit> target(box);
    SpellCheck::CheckAndTell(target);
}

void Check(QTextEdit& box)
{
    PlainTextTarget<QTextEdit> target(box);
    SpellCheck::CheckAndTell(target);
}

void Check(QLineEdit& box)
{
    LineTarget target(box);
    SpellCheck::CheckAndTell(target);
}

} // namespace SpellCheckBox

QPushButton* SpellCheckBox::Button(QWidget* parent, QPlainTextEdit& box, const char* traceLabel)
{
    using DialogSupport::TwipsToPixels;
    auto* button = new QPushButton(parent);
    button->setIcon(IconService::instance().CommandIcon(QStringLiteral("tools-check-spelling")));
    button->setFixedSize(TwipsToPixels(315) + 8, TwipsToPixels(285) + 6);
    // Tab focus alone means a mouse click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    // The button is the connection's context, so the connection ends with it. The box is captured
    // by reference and must still exist at every click.
    QObject::connect(button, &QPushButton::clicked, button, TrappedSlot(traceLabel, [&box] { Check(box); }));
    return button;
}
