/*
 * Markup in a user's text is shown as typed: a tip is escaped on demand, a label has its format
 * switched.
 */
#include "ui/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace PlainText {

QString Tip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // The result is itself rich text, so passing it through Tip again would show its tags.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void SetTip(QWidget& widget, const QString& text)
{
    widget.setToolTip(Tip(text));
}

void Labels(std::initializer_list<QLabel*> labels)
{
    for (QLabel* label : labels)
        label->setTextFormat(Qt::PlainText);
}

} // namespace PlainText
