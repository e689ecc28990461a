// An item's rows on a report document: memo texts with and without their
// labels, the attachment markers (which show, where, and the frame over
// the text, marker and spacer rows) and the picture row, with the picture
// port answering which files are pictures.

#include "platform/PicturePort.h"
#include "reports/ReportAttachments.h"
#include "reports/ReportComposer.h"
#include "schema/RoutinePreferences.h"
#include "testsupport/ReportDocumentText.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The four areas these rows take, each with a look of its own; the Goal
// area's text colour is one no row may show.
RoutinePreferences ItemStyles()
{
    // Each area has a number of its own, carried by its values: the Goal area is 4, so its size is
    // 14 and its colours are 0x040001 for the text, 0x040002 for the background and 0x040003 for
    // the border. A row that takes a value from the wrong area therefore shows which area it came
    // from.
    RoutinePreferences p;
    p.HeaderFont = QStringLiteral("Header");
    p.HeaderSize = 12;
    p.HeaderBold = true;
    p.HeaderColor = 0x020001;
    p.HeaderBackColor = 0x020002;
    p.HeaderBorderColor = 0x020003;
    p.HeaderBorderStyle = BorderStyle::Dash;
    p.GoalFont = QStringLiteral("Goal");
    p.GoalSize = 14;
    p.GoalBold = false;
    p.GoalItalic = true;
    p.GoalColor = 0x040001;
    p.GoalBackColor = 0x040002;
    p.GoalBorderColor = 0x040003;
    p.GoalBorderStyle = BorderStyle::DashDot;
    p.MemoFont = QStringLiteral("Memo");
    p.MemoSize = 17;
    p.MemoBold = false;
    p.MemoColor = 0x070001;
    p.MemoBackColor = 0x070002;
    p.MemoBorderColor = 0x070003;
    p.MemoBorderStyle = BorderStyle::FineSolid;
    p.MemoDataFont = QStringLiteral("MemoData");
    p.MemoDataSize = 18;
    p.MemoDataBold = false;
    p.MemoDataUnderline = true;
    p.MemoDataColor = 0x080001;
    p.MemoDataBackColor = 0x080002;
    p.MemoDataBorderColor = 0x080003;
    p.MemoDataBorderStyle = BorderStyle::FineDash;
    return p;
}

// Answers a size for the files it is told are pictures, none for others.
class FakePictures : public PicturePort {
public:
    std::optional<QSize> pictureSize(const QString& path) override
    {
        // The question is noted before the answer is chosen, so refused files are listed too. The
        // picture test compares this list to see which paths reached the port at all.
        asked << path;
        if (readable.contains(path))
            return QSize(40, 30);
        return std::nullopt;
    }
    QSet<QString> readable;
    QStringList asked;
};

class ItemRows : public ::testing::Test {
protected:
    // Creates a file of a single byte. Its content is no picture, which does not matter here:
    // attachments need only exist, and FakePictures decides by path what counts as a picture. The
    // file is closed when f goes out of scope.
    QString MakeFile(const QString& name)
    {
        const QString path = tmp.file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }

    // Starts at row 2 because the first item row written to a fresh or cleared report is row 2.
    // The rows become one string, so a failed comparison prints the whole block of rows and not
    // just the first difference.
    std::string Rows(int firstRow = 2) const
    {
        return ReportRowsText(document, firstRow).join(QLatin1Char('\n')).toStdString();
    }

    TempFolder tmp;
    RoutinePreferences styles = ItemStyles();
    ReportDocument document;
    // Members are built in the order they are declared, so document and styles have to stand
    // before the composer that is given them.
    ReportComposer composer{document, styles};
    FakePictures pictures;
    // Declared after pictures and so destroyed before it: the override ends while the fake it
    // points to still exists.
    PicturePort::Override picturesInstalled{pictures};
};

// Joins the expected lines just as Rows joins the actual ones, so the two strings can be compared
// directly.
std::string Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// The lines of an item's text in colour 0x0000FF, of a marker and of the
// Goal frame.
QString GoalText(int first, const QString& text)
{
    // The maximum length is the text's own length plus ten, so "Run" gives "max 13". The text is
    // filled in last, so a percent sign in it could not be taken for a placeholder by a later arg
    // call.
    return QStringLiteral("  %1-54 text max %2 multi \"Goal\" 14 italic fg 0x0000FF bg 0x040002 \"%3\"")
        .arg(first)
        .arg(text.size() + 10)
        .arg(text);
}
QString MarkerLine(int first, const char* picture)
{
    // A marker covers two columns, so one that starts at 17 is written as 17-18. The prefix
    // "program:" tells the program's own pictures from pictures named by a file path.
    return QStringLiteral("  %1-%2 picture fg 0x000000 bg 0xFFFFFF picture \"program:%3\"")
        .arg(first)
        .arg(first + 1)
        .arg(QLatin1String(picture));
}
QString GoalFrame(int first, int firstRow, int lastRow)
{
    // Style 4 is the DashDot border set in ItemStyles. The columns run from the text's first
    // column to 54, and the rows depend on whether marker and spacer rows follow the text.
    return QStringLiteral("  frame %1-54 rows %2-%3 style 4 color 0x040003").arg(first).arg(firstRow).arg(lastRow);
}
// Holds neither the columns nor the label's text, because both change with the indent and the
// call; each expected line adds them before and after.
const QString HeaderLabel = QStringLiteral("text max 100 right \"Header\" 12 bold fg 0x020001 bg 0x020002");

TEST_F(ItemRows, AnItemsTextShowsTheMarkersOfItsAttachments)
{
    const QString sound = MakeFile(QStringLiteral("cheer.wav"));
    const QString video = MakeFile(QStringLiteral("finish line.mp4"));
    // The trailing underscore keeps this path from hiding the fixture's document, which Rows
    // reads.
    const QString document_ = MakeFile(QStringLiteral("plan.pdf"));
    // Only the path is made here. No file is written, so the attachment counts as missing.
    const QString missing = tmp.file(QStringLiteral("gone.pdf"));
    const QString run = QStringLiteral("Run");
    // Without a marker to show, the marker and spacer rows are not added either, and the frame
    // closes on the text's own row.
    const QStringList textAlone = {"row 2 kind 2 id 17 height fit", GoalText(15, run), GoalFrame(15, 2, 2)};
    // Builds the three rows of a text with markers: text in row 2, markers in row 3, a spacer of
    // height 2 in row 4. The frame is listed under row 2, where it starts, though it reaches down
    // to row 4. The marker lines come from the caller with the indent already added to their
    // columns.
    const auto withMarkers = [&](int indent, const QStringList& markers) {
        QStringList rows = {"row 2 kind 2 id 17 height fit", GoalText(15 + indent, run), GoalFrame(15 + indent, 2, 4),
                            QStringLiteral("row 3 kind 2 id 17 marker \"A%1\" height fit").arg(indent)};
        rows << markers << "row 4 kind 2 id 17 height 2";
        return rows;
    };

    struct Case {
        const char* name;
        QString sound, video, link;
        int indent;
        QStringList rows;
    };
    // Each kind of attachment has a fixed place: sound at column 15 plus the indent, video at 17
    // and link at 19. At indent 2 these become 17, 19 and 21. A missing kind leaves its place
    // empty and the others do not move up. A web link is known by its text alone and needs no
    // file, while any other link shows a marker only if the file exists.
    const Case cases[] = {
        {"no attachment: the text framed alone", {}, {}, {}, 0, textAlone},
        {"all three at indent 0", sound, video, document_, 0,
         withMarkers(0, {MarkerLine(15, "picSound"), MarkerLine(17, "picVideo"), MarkerLine(19, "picLink")})},
        {"all three at indent 2, marked A2", sound, video, document_, 2,
         withMarkers(2, {MarkerLine(17, "picSound"), MarkerLine(19, "picVideo"), MarkerLine(21, "picLink")})},
        {"only a video: columns 17 and 18", {}, video, {}, 0, withMarkers(0, {MarkerLine(17, "picVideo")})},
        {"www. without a file: the web marker", {}, {}, QStringLiteral("www.example.com/plan"), 0,
         withMarkers(0, {MarkerLine(19, "hypWebLink")})},
        {"an https link in capitals: the web marker", {}, {}, QStringLiteral("HTTPS://EXAMPLE.COM"), 0,
         withMarkers(0, {MarkerLine(19, "hypWebLink")})},
        {"a blank before http://: the web marker", {}, {}, QStringLiteral(" http://example.com"), 0,
         withMarkers(0, {MarkerLine(19, "hypWebLink")})},
        {"a link to an existing file: the file marker", {}, {}, document_, 0,
         withMarkers(0, {MarkerLine(19, "picLink")})},
        {"www without its point names a file, which is missing", {}, {}, QStringLiteral("wwwexample"), 0, textAlone},
        {"missing files and a path of blanks: no marker", missing, QStringLiteral("   "), missing, 0, textAlone},
        {"a sound and a web link leave the video's place empty", sound, {}, QStringLiteral("www.x.org"), 0,
         withMarkers(0, {MarkerLine(15, "picSound"), MarkerLine(19, "hypWebLink")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing puts the next item back on row 2, which the expected rows of each case count
        // on.
        composer.ClearReport();
        composer.AddGoalMemo(run, c.sound, c.video, c.link, 2, 17, qint16(c.indent), 0x0000FF);
        EXPECT_EQ(Rows(), Text(c.rows));
    }
}

TEST_F(ItemRows, LabelledTextsTakeTheirAreasStyles)
{
    const QString video = MakeFile(QStringLiteral("clip.mp4"));
    struct Case {
        const char* name;
        // The cases call different composer methods with different arguments, so each brings its
        // own call and the loop below stays the same for all.
        std::function<void(ReportComposer&)> call;
        QStringList rows;
    };
    // A label takes nine columns from 5 plus the indent, and its text starts at 15 plus the
    // indent: at indent 1 that is 6-14 and 16-54. The label's frame stays on its own row even when
    // the text's frame reaches down over the marker and spacer rows.
    const Case cases[] = {
        {"a memo: Memo label and MemoData text, each framed in its own border",
         [](ReportComposer& c) { c.AddMemo(QStringLiteral("Notes:"), QStringLiteral("Stretch first"), 3, 8, 1); },
         {"row 2 kind 3 id 8 height fit",
          "  6-14 text max 100 right \"Memo\" 17 fg 0x070001 bg 0x070002 \"Notes:\"",
          "  16-54 text max 23 multi \"MemoData\" 18 underline fg 0x080001 bg 0x080002 \"Stretch first\"",
          "  frame 6-14 rows 2-2 style 11 color 0x070003", "  frame 16-54 rows 2-2 style 12 color 0x080003"}},
        {"an event's text: Header label, Goal text in the item's colour, Goal border",
         [](ReportComposer& c) { c.AddEventMemo(QStringLiteral("Task:"), QStringLiteral("Call"), 3, 8, 0, 0x0000FF); },
         {"row 2 kind 3 id 8 height fit", "  5-13 " + HeaderLabel + " \"Task:\"", GoalText(15, QStringLiteral("Call")),
          "  frame 5-13 rows 2-2 style 2 color 0x020003", GoalFrame(15, 2, 2)}},
        {"an enhancement's text with a video: label, text, markers, one frame",
         [&](ReportComposer& c) {
             // Uses video by reference, which is sound because the calls run inside this test
             // while video is still alive.
             c.AddEnhancementMemo(QStringLiteral("Creed:"), QStringLiteral("Act"), {}, video, {}, 5, 9, 1, 0x0000FF);
         },
         {"row 2 kind 5 id 9 height fit", "  6-14 " + HeaderLabel + " \"Creed:\"", GoalText(16, QStringLiteral("Act")),
          "  frame 6-14 rows 2-2 style 2 color 0x020003", GoalFrame(16, 2, 4), "row 3 kind 5 id 9 marker \"A1\" height fit",
          MarkerLine(18, "picVideo"), "row 4 kind 5 id 9 height 2"}},
        {"an enhancement's text without attachments is framed alone",
         [](ReportComposer& c) { c.AddEnhancementMemo(QStringLiteral("Creed:"), QStringLiteral("Act"), {}, {}, {}, 5, 9, 0, 0x0000FF); },
         {"row 2 kind 5 id 9 height fit", "  5-13 " + HeaderLabel + " \"Creed:\"", GoalText(15, QStringLiteral("Act")),
          "  frame 5-13 rows 2-2 style 2 color 0x020003", GoalFrame(15, 2, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        composer.ClearReport();
        c.call(composer);
        EXPECT_EQ(Rows(), Text(c.rows));
    }
}

TEST_F(ItemRows, ALongTextIsKeptWholeWithRoomForTenMore)
{
    // Long enough to show that the limit grows with the text: 5000 characters have to give a
    // maximum of 5010 with nothing cut off.
    const QString memo(5000, QLatin1Char('m'));
    composer.AddMemo(QStringLiteral("Notes:"), memo, 2, 1, 0);
    composer.AddGoalMemo(memo, {}, {}, {}, 2, 1, 0, 0);
    // The report is not cleared between the two calls, and neither text has attachments, so the
    // memo is row 2 and the goal text row 3.
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        // The text is the last block in both rows: the memo row has its label in front, the goal
        // row has the text alone.
        const ReportBlock& text = document.Row(row).Blocks.back();
        EXPECT_EQ(text.Style.MaxLength, 5010);
        EXPECT_TRUE(text.Style.MultiLine);
        EXPECT_EQ(text.Text.size(), 5000);
    }
}

TEST_F(ItemRows, AnIndentThatLeavesTheTextNoColumnWritesTheRowsWithoutFrames)
{
    const QString sound = MakeFile(QStringLiteral("cheer.wav"));
    // At indent 41 the text would start at column 56, past the last column 54. No block can be
    // placed there, and without a block there is nothing to frame.
    composer.AddGoalMemo(QStringLiteral("Deep"), sound, {}, {}, 2, 3, 41, 0);
    // The row in front of the item, the text row, the marker row and the spacer make four. The
    // rows are kept, so the marker text still carries the indent.
    EXPECT_EQ(document.RowCount(), 4);
    EXPECT_TRUE(document.Row(2).Blocks.empty());
    EXPECT_EQ(document.Row(3).Marker.toStdString(), "A41");
    EXPECT_TRUE(document.Borders().empty());
}

TEST_F(ItemRows, APictureThatCannotBeShownAddsNoRowsAndTheReportGoesOn)
{
    const QString readable = MakeFile(QStringLiteral("finish.png"));
    const QString unreadable = MakeFile(QStringLiteral("broken.png"));
    // Both files exist with the same content. Only this entry makes the port accept one and refuse
    // the other.
    pictures.readable.insert(readable);
    struct Case {
        const char* name;
        QString image;
        bool shown;
    };
    const Case cases[] = {
        {"a readable picture", readable, true},
        {"a file the reader refuses (unreadable or too large)", unreadable, false},
        {"a missing file", tmp.file(QStringLiteral("gone.png")), false},
        {"no path", QString(), false},
    };
    // The list of questions is not cleared between the cases, so after the loop it holds one entry
    // for each existing file, in the order of the cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        composer.ClearReport();
        composer.AddHeader(QStringLiteral("Goal:"), QStringLiteral("Run"), 0, 0, 1);
        composer.AddGoalImage(c.image, 2, 17, 1);
        // A second header after the picture shows where the report goes on: row 5 after a shown
        // picture, row 3 when nothing was added.
        composer.AddTitleHeader(QStringLiteral("Goal:"), QStringLiteral("Next"), 2, 18, 1, 0);
        QStringList rows = {"row 2 kind %1 id %2 height fit"};
        if (c.shown) {
            // With the picture shown, the header row keeps the kind 0 and id 0 it was added with.
            // The picture brings a spacer row of height 1 and a row of its own, starting at column
            // 16 for indent 1.
            rows[0] = rows[0].arg(0).arg(0);
            rows << "row 3 kind 2 id 17 height 1" << "row 4 kind 2 id 17 height fit"
                 << QStringLiteral("  16-54 picture fg 0x000000 bg 0xFFFFFF picture \"%1\"").arg(readable)
                 << "row 5 kind 2 id 18 height fit";
        } else {
            // The header's own tags give way to the picture's.
            rows[0] = rows[0].arg(2).arg(17);
            rows << "row 3 kind 2 id 18 height fit";
        }
        // The rows and the picture cell; the two headers' blocks are the
        // primitives' own.
        QStringList got = ReportRowsText(document, 2);
        // Block and frame lines begin with two blanks and row lines do not. Of the indented lines
        // only the picture cell is kept.
        got.removeIf([](const QString& line) {
            return line.startsWith(QLatin1String("  ")) && !line.contains(QLatin1String(" picture "));
        });
        EXPECT_EQ(Text(got), Text(rows));
    }
    // Only existing files are put to the reader.
    EXPECT_EQ(pictures.asked, (QStringList{readable, unreadable}));
}

TEST(ReportAttachments, WebLinksAndMarkerTexts)
{
    using namespace ReportAttachments;
    struct Case { const char* link; bool web; };
    for (const Case c : {Case{"www.example.com", true}, Case{"WWW.EXAMPLE.COM", true}, Case{"http://x", true},
                         Case{"HTTPS://x", true}, Case{"  https://x  ", true}, Case{"www", false},
                         Case{"wwwexample.com", false}, Case{"ftp://x", false}, Case{"mailto:me@x.org", false},
                         Case{"/home/me/http://x", false}, Case{"", false}}) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(IsWebLink(QString::fromLatin1(c.link)), c.web);
    }
    EXPECT_EQ(MarkerText(0).toStdString(), "A0");
    EXPECT_EQ(MarkerText(12).toStdString(), "A12");
    // Reads back the number that MarkerText wrote. A row without a marker text, or a letter
    // without a number, gives no indent instead of 0, which is a valid indent.
    EXPECT_EQ(MarkerIndent(QStringLiteral("A2")), 2);
    EXPECT_EQ(MarkerIndent(QString()), std::nullopt);
    EXPECT_EQ(MarkerIndent(QStringLiteral("A")), std::nullopt);
    // A click two columns right of an indent of 2 lands on the video's first column.
    EXPECT_EQ(MarkerAt(19, 2), Marker::Video);
    EXPECT_EQ(MarkerAt(18, 2), Marker::Sound);
    // With an indent of 2 the three markers take columns 17 to 22, two each. Column 23 is the
    // first one past them and 16 the last one before them, so neither hits a marker.
    EXPECT_EQ(MarkerAt(23, 2), std::nullopt);
    EXPECT_EQ(MarkerAt(16, 2), std::nullopt);
}

} // namespace
