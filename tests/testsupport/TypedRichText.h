#pragma once
// Rich text as a user types it in the journal's editor, and pictures as a
// text holds them: pages of paragraphs in runs of fonts, sizes, colours,
// bold, italic and underline, aligned, with links and a list, a small table
// and a picture where asked, in the markup Qt's toHtml writes. The same for
// the same seed on every machine. For tests and benchmarks that link the
// widgets.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <random>

namespace typedrichtext {

using Random = std::mt19937;

// A number from `least` to `most`.
inline int Between(Random& random, int least, int most)
{
    return least + int(random() % quint32(most - least + 1));
}

inline bool OneIn(Random& random, int n)
{
    return random() % quint32(n) == 0;
}

template <typename T, size_t N>
const T& AnyOf(Random& random, const T (&choices)[N])
{
    return choices[random() % N];
}

// Words of an entry, a few of them beyond ASCII.
inline QString Words(Random& random, int count)
{
    static const char* const words[] = {"the", "morning", "walk", "was", "quiet", "and", "I", "thought", "about",
                                        "goals", "for", "spring", "planting", "tomatoes", "résumé", "Zoë",
                                        "reading", "two", "chapters", "before", "lunch", "called", "mother"};
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u' ';
        text += QString::fromUtf8(AnyOf(random, words));
    }
    return text;
}

// A picture as a data: name, of a photograph's kind (varied colours) or a
// drawing's (one colour).
inline QString PictureName(QSize size, bool varied, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            const int noise = varied ? int(seed >> 26) : 0;
            picture.setPixel(x, y, qRgb((x + noise) & 255, (y + noise) & 255, (x ^ y) & 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return QStringLiteral("data:image/%1;base64,%2")
        .arg(QString::fromLatin1(format).toLower(), QString::fromLatin1(bytes.toBase64()));
}

// Pages of typed text as the journal's editor formats it: paragraphs of
// words in runs of fonts, sizes, colours, bold, italic and underline,
// aligned, with links, a list, and where asked a small table and a
// picture; the markup is what Qt's toHtml writes of it.
inline QString TypedPages(int pages, quint32 seed, bool tableAndPicture)
{
    Random random(seed);
    QTextDocument document;
    QTextCursor cursor(&document);
    static const char* const families[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Mono", "Sans Serif"};
    static const int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 24, 36};
    static const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                               Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify};
    const auto run = [&](int words) {
        QTextCharFormat format;
        format.setFontWeight(OneIn(random, 4) ? QFont::Bold : QFont::Normal);
        format.setFontItalic(OneIn(random, 5));
        format.setFontUnderline(OneIn(random, 8));
        if (OneIn(random, 3))
            format.setFontFamilies({QString::fromLatin1(AnyOf(random, families))});
        if (OneIn(random, 3))
            format.setFontPointSize(AnyOf(random, sizes));
        if (OneIn(random, 4))
            format.setForeground(QColor::fromRgb(random() & 0xffffff));
        if (OneIn(random, 12)) {
            format.setAnchor(true);
            format.setAnchorHref(QStringLiteral("https://example.org/notes?day=%1&amp=2").arg(random() % 31));
        }
        cursor.insertText(Words(random, words) + u' ', format);
    };
    for (int page = 0; page < pages; ++page) {
        for (int paragraph = 0; paragraph < 6; ++paragraph) {
            QTextBlockFormat block;
            block.setAlignment(AnyOf(random, alignments));
            if (page > 0 || paragraph > 0)
                cursor.insertBlock(block, QTextCharFormat());
            else
                cursor.setBlockFormat(block);
            for (int words = Between(random, 60, 110); words > 0; words -= 8)
                run(std::min(words, 8));
        }
        QTextListFormat list;
        list.setStyle(OneIn(random, 2) ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.createList(list);
        for (int item = 0; item < 4; ++item) {
            if (item > 0)
                cursor.insertBlock();
            run(Between(random, 3, 12));
        }
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (tableAndPicture && page == 0) {
            QTextTableFormat table;
            table.setBorder(1);
            table.setCellPadding(4);
            QTextTable* grid = cursor.insertTable(4, 3, table);
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 3; ++column)
                    grid->cellAt(row, column).firstCursorPosition().insertText(Words(random, 2));
            cursor.movePosition(QTextCursor::End);
            QTextImageFormat picture;
            picture.setName(PictureName(QSize(320, 240), true, "PNG"));
            picture.setWidth(160);
            picture.setHeight(120);
            cursor.insertImage(picture);
            cursor.insertBlock();
        }
    }
    return document.toHtml();
}

} // namespace typedrichtext
