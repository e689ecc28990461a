#pragma once
// Where the user is in a text editor: the cursor, the selection and the
// scroll. A window that reads its text back after a redraw (a dialog's OK
// redraws every window) puts them back when the text is the same entry or
// page, so the next key goes on where the last one went.

class QTextEdit;

class TextPlace {
public:
    explicit TextPlace(const QTextEdit& editor);
    // The cursor, the selection and the scroll as they were, within the
    // text the editor holds now.
    void Restore(QTextEdit& editor) const;

private:
    int m_anchor = 0;
    int m_position = 0;
    int m_scroll = 0;
};
