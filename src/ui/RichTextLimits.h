#pragma once
// What rich text may ask of Qt's parse and layout. The markup count, the
// layout bounds and the picture checks hold a text to these; the document
// (FileTextDocument) takes them as its own names.

#include <QtGlobal>

struct RichTextLimits {
    // The bounds. Lengths are in the document's pixels (1/96 inch): a page
    // is about 800 by 1100 of them.
    static constexpr double kLongestLength = 2000; // a width, height, margin or indent
    static constexpr double kWidestGap = 100;      // a cell's padding, spacing or border
    static constexpr double kLargestPointSize = 720; // a character as tall as a page
    static constexpr int kDeepestTable = 4;          // tables within tables
    // Characters without a place to break a line: where lines break at
    // words, and a word too long for a line anywhere in it, Qt measures
    // what is left of such a run at every line it breaks, so a run costs
    // its length times its lines, more the narrower the view. Up to this
    // length that stays a small multiple of the run's length: a million
    // characters in runs of 4,000 take Qt 0.3 s of CPU in a view 600
    // pixels wide (0.2 to 0.4 s with lines broken anywhere), 1.0 to 1.6 s
    // 150 pixels wide (0.4 to 0.6 s), 3 s 60 pixels wide.
    static constexpr int kLongestRun = 4000;
    // A longer run weighs its length times itself: one of 31,623 takes Qt
    // 0.03 s in a view 600 pixels wide, 0.15 s 150 pixels wide and 0.27 s
    // 60 pixels wide (0.005 s with lines broken anywhere); one of 50,000
    // 0.07, 0.31 and 0.73 s. While the longer runs of a text weigh no more
    // than this together, its lines break between words, each such run
    // anywhere within itself. Past it all the text's lines break anywhere,
    // in time linear in the text: Qt takes one wrap for the whole text,
    // never one a paragraph.
    static constexpr qint64 kMostLongRunWeight = qint64(1000) * 1000 * 1000;
    // Decoded picture memory a document holds at most: 16 megapixels, two
    // whole pages printed at 300 dots an inch, or one photograph of 12
    // megapixels with room to spare. Qt's own limit is for one picture.
    static constexpr qint64 kPictureBudget = qint64(64) << 20;
    // What Qt's parse and layout would take without limit, told by a count
    // over the markup before it parses (MarkupCount); a text past any is
    // shown as its plain words. Each is set where Qt's own parse and layout
    // of that shape, shown in an editor, take about a second here; the
    // figure measured beside each.
    // Elements of every kind (paragraphs, links, runs): 100,000 short
    // paragraphs take 1.4 s, 30,000 links in paragraphs of their own 0.8 s.
    // Set past what the judge passes: Qt's own HTML of a pasted sheet of
    // 5,000 rows of 5 cells holds 55,000, and Qt shows it in 1.4 s.
    static constexpr qint64 kMostElements = 150000;
    // Tables, which Qt parses in time that grows with the tables around
    // each: 1,000 nested 0.46 s, 3,000 nested 2.95 s; 10,000 side by side
    // 0.6 s.
    static constexpr qint64 kMostTables = 1000;
    // Cells of tables: 10,000 take 0.5 s, 30,000 1.4 s. A spreadsheet of
    // 5,000 rows of 5 cells is within (the judge has the last word).
    static constexpr qint64 kMostCells = 40000;
    // Items of lists, which Qt adds in time that grows with the items
    // before each in its list: 5,000 in one list 0.6 s, 20,000 12.9 s.
    static constexpr qint64 kMostListItems = 5000;
    // Pictures: Qt puts each into its paragraph in time that grows with
    // the pictures before it (3,000 take seconds), and a thousand drawn as
    // large as one may be stand below what its layout takes at once.
    static constexpr qint64 kMostPictures = 1000;
    // Elements within elements: 3,000 nested 0.15 s, 10,000 nested 1.1 s.
    static constexpr qint64 kDeepestNesting = 5000;
    // The '|' of Markdown's tables, one beside each cell: Qt's Markdown
    // import takes 1.0 s over 10,000 cells, 6.9 s over 30,000.
    static constexpr qint64 kMostMarkdownCells = 11000;
    // Pixels of height the characters and lines ask for, counted over:
    // Qt prints a line of 720-point letters on a page of its own, 500 of
    // them in about a second; and lays out the lines of one paragraph past
    // about eight million pixels (8,000 such lines) for minutes. Set past
    // what the judge passes: the count takes each element of Qt's own HTML
    // of a pasted sheet of 5,000 rows of 5 cells as a line, 1.2 million
    // pixels, where Qt shows it in 1.4 s.
    static constexpr double kMostHeight = 2000000;

    // What Qt's own parse, layout and first painting of a text may take in
    // the judge's process (RichTextJudge) before the text is shown as its
    // plain words: processor time, as the program reads the judge's own
    // clock. Qt's work on the ordinary texts that must keep their form
    // stays well within it here (the newsletter of 222 tables four deep
    // about 0.8 s, a table of 510 x 10 cells 0.45 s).
    static constexpr int kJudgeMs = 2000;
    // What a text coming in (a paste, a drop) may take to go in formatted,
    // all of the judge's work on it (parsed as it comes, the form the
    // editor stores of it made, and that shown): half the limit, so that a
    // text that went in formatted is shown formatted at every later
    // showing, on a machine twice as busy too. A paste waits no longer
    // than this for its verdict.
    static constexpr int kAdmittedMs = kJudgeMs / 2;
    // Memory the judge may take (its heap and private writable mappings):
    // the texts the fast path passes take Qt under 10 MB, and the `<pre>`
    // of half a million lines 719 MB in the program's own process before.
    static constexpr qint64 kJudgeBytes = qint64(300) << 20;
    // How long the program waits for the judge by the clock, started and
    // all, before it ends it without a verdict: a backstop for a machine so
    // loaded that the judge's processor time falls far behind the clock.
    static constexpr int kJudgeWaitMs = 20000;
    // The narrowest width a window lays rich text out at: the journal's
    // text pane at its narrowest (150 pixels) less its frame and scroll
    // bar. Qt's layout costs more the narrower the lines.
    static constexpr double kNarrowestWidth = 120;
    // The largest view the judge paints the first screen of (a window on
    // the widest screens); a larger one is painted at this size.
    static constexpr int kWidestView = 4000;
    // A page's width and height on the printer, in inches, and the printer's
    // resolution: a Letter or A4 page within margins of an inch, at the
    // resolution the program prints at.
    static constexpr double kPrintedWidth = 6;
    static constexpr double kPrintedHeight = 9;
    static constexpr int kPrintedResolution = 1200;
};
