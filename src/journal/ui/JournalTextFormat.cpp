/*
 * Reads the format of an editor's selection and changes it. Reading walks the selected text
 * fragments for the character values and the selected paragraphs for alignment and bullets, and
 * feeds them to one Agreed per value, so a field is filled where the selection is uniform and
 * empty where it is mixed. The setters go the other way: character formats are merged in through
 * one helper, alignment and bullets are set on whole paragraphs, and a read-only editor is left as
 * it is.
 */
#include "journal/ui/JournalTextFormat.h"

#include "ui/BgrColor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <functional>
#include <vector>

namespace {

// Keeps a value while every part agrees, and empties it for good once two
// parts differ.
template <typename T>
class Agreed {
public:
    void Add(const T& value)
    {
        if (m_mixed)
            return;
        if (m_value && !(*m_value == value)) {
            m_value.reset();
            m_mixed = true;
            return;
        }
        m_value = value;
    }
    std::optional<T> Value() const { return m_value; }

private:
    std::optional<T> m_value;
    // Tells a value emptied by a difference from one not yet set: without it, adding true, false,
    // true would end as true instead of empty.
    bool m_mixed = false;
};

// The character formats of the selection's characters; the cursor's own
// without a selection, or when it covers line breaks alone.
std::vector<QTextCharFormat> SelectedCharFormats(const QTextEdit& editor)
{
    const QTextCursor cursor = editor.textCursor();
    std::vector<QTextCharFormat> formats;
    if (cursor.hasSelection()) {
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        const QTextDocument& document = *editor.document();
        for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
             block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Both ranges leave out their end. For a selection from 5 to 9, a fragment at 0 of
                // length 5 is out, as 5 > 5 fails, and so is one starting at 9, while one at 5 is
                // in.
                if (fragment.position() < end && fragment.position() + fragment.length() > start)
                    formats.push_back(fragment.charFormat());
            }
        }
    }
    if (formats.empty())
        formats.push_back(cursor.charFormat());
    return formats;
}

// Without a selection this is the cursor's own paragraph. A selection that ends right at the start
// of a paragraph includes that paragraph too: with "abc" and "def", selecting 0 to 4 gives both,
// though the characters are those of the first alone.
std::vector<QTextBlock> SelectedBlocks(const QTextEdit& editor)
{
    const QTextCursor cursor = editor.textCursor();
    const QTextDocument& document = *editor.document();
    std::vector<QTextBlock> blocks;
    const QTextBlock last = document.findBlock(cursor.selectionEnd());
    for (QTextBlock block = document.findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        blocks.push_back(block);
        if (block == last)
            break;
    }
    return blocks;
}

// An alignment with neither flag, justified included, reads as Left.
int AlignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return JournalTextFormat::Right;
    if (alignment & Qt::AlignHCenter)
        return JournalTextFormat::Centre;
    return JournalTextFormat::Left;
}

// Numbered lists do not count as bulleted, so switching bullets on moves their paragraphs into a
// bullet list.
bool IsBulleted(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return false;
    const QTextListFormat::Style style = list->format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

void Merge(QTextEdit& editor, const std::function<void(QTextCharFormat&)>& set)
{
    if (!JournalTextFormat::Takes(editor))
        return;
    // The format starts out empty and carries just what the caller sets, so the merge leaves other
    // properties alone: making text of two sizes bold keeps both sizes.
    QTextCharFormat format;
    set(format);
    editor.mergeCurrentCharFormat(format);
}

} // namespace

JournalTextFormat JournalTextFormat::Of(const QTextEdit& editor)
{
    const QFont base = editor.document()->defaultFont();
    Agreed<QString> name;
    Agreed<double> size;
    Agreed<bool> bold, italic, underline;
    Agreed<qint32> colour;
    for (const QTextCharFormat& format : SelectedCharFormats(editor)) {
        const QStringList families = format.fontFamilies().toStringList();
        name.Add(families.isEmpty() ? base.family() : families.first());
        // A character format holds only what was set on it, and an unset size would read as 0, so
        // the document's default font fills the gap, as it does for the name.
        size.Add(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : base.pointSizeF());
        bold.Add(format.fontWeight() >= QFont::Bold);
        italic.Add(format.fontItalic());
        underline.Add(format.fontUnderline());
        colour.Add(format.hasProperty(QTextFormat::ForegroundBrush) ? BgrFromColor(format.foreground().color()) : 0);
    }
    Agreed<int> align;
    Agreed<bool> bullet;
    for (const QTextBlock& block : SelectedBlocks(editor)) {
        align.Add(AlignmentCode(block.blockFormat().alignment()));
        bullet.Add(IsBulleted(block));
    }
    JournalTextFormat shown;
    // Both loops have run at least once, since there is a format and a paragraph even without a
    // selection; an empty field therefore means mixed.
    shown.FontName = name.Value();
    shown.FontSize = size.Value();
    shown.Bold = bold.Value();
    shown.Italic = italic.Value();
    shown.Underline = underline.Value();
    shown.Align = align.Value();
    shown.Bullet = bullet.Value();
    shown.Colour = colour.Value();
    return shown;
}

bool JournalTextFormat::Takes(const QTextEdit& editor)
{
    // A cursor changes a read-only editor's text all the same: only the
    // user's own keys are kept out of it.
    return !editor.isReadOnly();
}

void JournalTextFormat::SetBold(QTextEdit& editor, bool on)
{
    Merge(editor, [on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void JournalTextFormat::SetItalic(QTextEdit& editor, bool on)
{
    Merge(editor, [on](QTextCharFormat& f) { f.setFontItalic(on); });
}

void JournalTextFormat::SetUnderline(QTextEdit& editor, bool on)
{
    Merge(editor, [on](QTextCharFormat& f) { f.setFontUnderline(on); });
}

void JournalTextFormat::SetFontName(QTextEdit& editor, const QString& name)
{
    // The name can be captured by reference because the merge runs the function before it returns.
    Merge(editor, [&name](QTextCharFormat& f) { f.setFontFamilies({name}); });
}

void JournalTextFormat::SetFontSize(QTextEdit& editor, double points)
{
    // A point size has to be above zero; other values leave the text unchanged.
    if (points <= 0)
        return;
    Merge(editor, [points](QTextCharFormat& f) { f.setFontPointSize(points); });
}

void JournalTextFormat::SetColour(QTextEdit& editor, qint32 bgr)
{
    Merge(editor, [bgr](QTextCharFormat& f) { f.setForeground(ColorFromBgr(bgr)); });
}

void JournalTextFormat::SetAlignment(QTextEdit& editor, int alignment)
{
    if (!Takes(editor))
        return;
    // Qt swaps left and right in right-to-left paragraphs unless AlignAbsolute is set. A code that
    // is neither Right nor Centre gives left.
    const Qt::Alignment qt = alignment == Right    ? Qt::AlignRight | Qt::AlignAbsolute
                             : alignment == Centre ? Qt::AlignHCenter
                                                   : Qt::AlignLeft | Qt::AlignAbsolute;
    editor.setAlignment(qt);
}

void JournalTextFormat::SetBullet(QTextEdit& editor, bool on)
{
    if (!Takes(editor))
        return;
    QTextCursor cursor = editor.textCursor();
    // The edit block makes the changes to all the paragraphs a single undo step, so each path from
    // here must reach endEditBlock.
    cursor.beginEditBlock();
    if (on) {
        QTextList* bullets = nullptr;
        for (const QTextBlock& block : SelectedBlocks(editor)) {
            if (IsBulleted(block))
                continue;
            // The first paragraph that needs a bullet creates the list and later ones join it. Of
            // three paragraphs with the second already bulleted, the first and third share the new
            // list and the second keeps its own.
            if (!bullets) {
                QTextCursor at(block);
                QTextListFormat list;
                list.setStyle(QTextListFormat::ListDisc);
                bullets = at.createList(list);
            } else {
                bullets->add(block);
            }
        }
    } else {
        for (const QTextBlock& block : SelectedBlocks(editor)) {
            if (QTextList* list = block.textList()) {
                list->remove(block);
                QTextCursor at(block);
                // The format is read after the removal: an earlier copy would still link the
                // paragraph to its list and put it back. The indent is cleared because leaving a
                // list keeps the list's indent on the paragraph.
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                at.setBlockFormat(format);
            }
        }
    }
    cursor.endEditBlock();
}
