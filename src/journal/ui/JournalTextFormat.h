#pragma once
// The formats of a rich-text editor's selection as the journal's toolbar
// shows them, each empty (mixed) when the selection covers different
// values, and the formats the toolbar applies to the selection.

#include <QString>

#include <optional>

class QTextEdit;

struct JournalTextFormat {
    // Alignment codes: 0 left, 1 right, 2 centre.
    enum Alignment : int { Left = 0, Right = 1, Centre = 2 };

    std::optional<QString> FontName;
    std::optional<double> FontSize;
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Underline;
    std::optional<int> Align;
    std::optional<bool> Bullet;
    // 0x00BBGGRR.
    std::optional<qint32> Colour;

    // The selection's formats; without a selection, those typing would take.
    static JournalTextFormat Of(const QTextEdit& editor);

    // Whether the editor's text takes formats: a text shown read-only (one
    // past the rich-text bounds shown as its plain words) takes none, and
    // each setter below leaves it as it is.
    static bool Takes(const QTextEdit& editor);

    // Each applied to the selection (without one, to what is typed next).
    static void SetBold(QTextEdit& editor, bool on);
    static void SetItalic(QTextEdit& editor, bool on);
    static void SetUnderline(QTextEdit& editor, bool on);
    static void SetFontName(QTextEdit& editor, const QString& name);
    static void SetFontSize(QTextEdit& editor, double points);
    static void SetColour(QTextEdit& editor, qint32 bgr);
    // To the paragraphs of the selection.
    static void SetAlignment(QTextEdit& editor, int alignment);
    static void SetBullet(QTextEdit& editor, bool on);
};
