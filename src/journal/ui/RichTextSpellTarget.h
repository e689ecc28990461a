#pragma once
// The spell check's view of a rich-text editor: its plain text, the word
// asked about marked in the editor, and each replacement made through a
// text cursor in the format of the word it replaces, so a bold or coloured
// word stays so.

#include "services/SpellCheck.h"

class QTextEdit;

class RichTextSpellTarget : public SpellTarget {
public:
    explicit RichTextSpellTarget(QTextEdit& editor)
        : m_editor(editor)
    {
    }
    QString text() const override;
    void mark(int start, int length) override;
    void replace(int start, int length, const QString& with) override;

private:
    QTextEdit& m_editor;
};
