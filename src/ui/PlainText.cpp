#include "ui/PlainText.h"

#include <QTextDocument>

namespace PlainText {

QString Tip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace PlainText
