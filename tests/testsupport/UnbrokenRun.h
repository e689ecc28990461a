#pragma once
// Text with no place to break a line (a key, a hash, base64), and how the
// rich text laid it out: for the tests that such a run still fits its view.
// For tests that link the widgets.

#include <QAbstractTextDocumentLayout>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

// A run of `length` letters and digits.
inline QString Unbroken(int length)
{
    QString run(length, u'a');
    for (int at = 0; at < length; ++at)
        run[at] = QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[at % 36]);
    return run;
}

// How many lines the document's paragraphs are laid out in, or nothing
// where a line is wider than the document.
inline std::optional<int> LinesWithinWidth(QTextDocument& document)
{
    const double width = document.documentLayout()->documentSize().width();
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i, ++lines) {
            if (layout->lineAt(i).naturalTextWidth() > width)
                return std::nullopt;
        }
    }
    return lines;
}
