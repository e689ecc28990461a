// A photograph pasted into a journal entry goes in whole every time, as an
// image viewer offers it (its PNG, kept byte for byte) or inside HTML with
// words beside it: it is in the entry, shown formatted and editable at
// every later showing (three photographs on one page too), and printed as
// wide as the page; a picture that cannot be shown is left out, the user
// told, and the entry unchanged. A printout tells of a text printed as its
// plain words once, under that text's own day.

#include "JournalWindowFixture.h"

#include "journal/ui/basJournalPrint.h"
#include "services/cTranslator.h"
#include "testsupport/CraftedPictures.h"
#include "testsupport/PdfText.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"
#include "ui/RichTextJudge.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>

#include <memory>
#include <set>
#include <vector>

using namespace journaltest;

namespace {

// A photograph of 4000 x 3000 pixels as PNG: of noise (some 35 MB, which
// compresses not at all), or a camera's kind (smooth colours with a little
// noise, some 10 MB).
struct Photo {
    const char* what;
    QByteArray png;
    QImage picture;
};

Photo MakePhoto(bool noise, int shade = 0)
{
    QImage picture = craftedpictures::Photograph(noise, shade);
    // Quick to write; a camera's kind still compresses to some 10 MB.
    QByteArray png = craftedpictures::Png(picture, noise ? 100 : 70);
    return {noise ? "a photograph of noise" : "a camera's photograph", png, picture};
}

// The two photographs, each made once, when first used.
const Photo& NoisePhoto()
{
    static const Photo noise = MakePhoto(true);
    return noise;
}

const Photo& CameraPhoto()
{
    static const Photo camera = MakePhoto(false);
    return camera;
}

QString DataName(const QByteArray& png)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// What an image viewer offers for a picture copied: its PNG and the picture.
std::unique_ptr<QMimeData> Alone(const Photo& photo)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/png"), photo.png);
    data->setImageData(photo.picture);
    return data;
}

// What a browser offers for a page holding the photograph: HTML, and its
// words as plain text beside.
std::unique_ptr<QMimeData> InHtml(const Photo& photo)
{
    auto data = std::make_unique<QMimeData>();
    data->setHtml(QStringLiteral("<p>On the beach</p><p><img src=\"%1\"></p>").arg(DataName(photo.png)));
    data->setText(QStringLiteral("On the beach"));
    return data;
}

// The pictures a document draws: the size each is kept at for drawing, the
// missing picture's where it is not shown.
std::vector<QSize> Drawn(QTextDocument& document)
{
    std::vector<QSize> drawn;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QImage picture = qvariant_cast<QImage>(
                document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())));
            drawn.push_back(picture.size());
        }
    }
    return drawn;
}

// The PNGs a text holds in its data: names, as bytes.
std::vector<QByteArray> HeldPngs(const QString& html)
{
    std::vector<QByteArray> held;
    static const QRegularExpression name(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=]+)"));
    for (const QRegularExpressionMatch& match : name.globalMatch(html))
        held.push_back(QByteArray::fromBase64(match.captured(1).toLatin1()));
    return held;
}

// One picture of a printed PDF: its size in pixels and the pixels an inch
// it is printed at across.
struct PrintedPicture {
    int width = 0;
    int height = 0;
    int ppi = 0;
};

// Each picture once, however many pages show a part of it.
std::vector<PrintedPicture> PrintedPictures(const QString& pdf)
{
    std::vector<PrintedPicture> pictures;
    std::set<QString> objects;
    const QString list = pdftext::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString& line : list.split(u'\n')) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() < 14 || columns[2] != QLatin1String("image") || !objects.insert(columns[10]).second)
            continue;
        pictures.push_back({columns[3].toInt(), columns[4].toInt(), columns[12].toInt()});
    }
    return pictures;
}

class PastedPictures : public JournalWindowRoutine {
protected:
    void SetUp() override
    {
        JournalWindowRoutine::SetUp();
        m_editor.resize(1000, 700);
        m_editor.show();
    }

    // The texts printed as one journal printout, a day each, to a PDF.
    QString printed(const QStringList& days)
    {
        JournalPrintJob job;
        for (int day = 0; day < days.size(); ++day)
            job.push_back({true, kToday + day, 0, QStringLiteral("General"), days[day]});
        const basJournalPrint::ComposedJob composed = basJournalPrint::ComposeJob(job);
        const QString pdf = tmp.file(QStringLiteral("printed%1.pdf").arg(++m_printouts));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(basJournalPrint::PrintRichText(composed, printer, basJournalPrint::OneInchMargins));
        return pdf;
    }

    // The stored text shown as a later run shows it, anew three times:
    // formatted, editable, every picture drawn (none the missing picture).
    void shownFormattedThreeTimes(const QString& stored, size_t pictures)
    {
        for (int showing = 1; showing <= 3; ++showing) {
            SCOPED_TRACE(testing::Message() << "showing " << showing);
            RichTextJudge::ForgetVerdicts();
            FileTextEdit again;
            again.resize(1000, 700);
            again.show();
            FileTextDocument::Show(again, stored);
            again.viewport()->grab();
            EXPECT_FALSE(again.isReadOnly());
            EXPECT_FALSE(FileTextDocument::StandsInFor(*again.document()));
            const std::vector<QSize> drawn = Drawn(*again.document());
            ASSERT_EQ(drawn.size(), pictures);
            for (const QSize& picture : drawn) {
                // Kept no larger than it is drawn, and never the missing picture.
                EXPECT_GT(picture.width(), 100);
                EXPECT_LE(picture.width(), 4000);
            }
        }
    }

    // Each picture printed as wide as the page at most: a photograph drawn
    // wider than the page would be printed at under 100 pixels an inch, and
    // cut at its edge.
    void printedAsWideAsThePage(const QString& stored, size_t pictures)
    {
        const std::vector<PrintedPicture> printedPictures = PrintedPictures(printed({stored}));
        std::string all;
        for (const PrintedPicture& picture : printedPictures)
            all += std::to_string(picture.width) + "x" + std::to_string(picture.height) + "@" + std::to_string(picture.ppi) + " ";
        ASSERT_EQ(printedPictures.size(), pictures) << all;
        for (const PrintedPicture& picture : printedPictures) {
            EXPECT_GT(picture.ppi, 150) << picture.width << " x " << picture.height;
            EXPECT_LE(picture.ppi, 320) << picture.width << " x " << picture.height;
        }
    }

    void pastedAloneEveryTime(const Photo& photo);
    void pastedInHtmlEveryTime(const Photo& photo);

    FileTextEdit m_editor;
    int m_printouts = 0;
};

// A photograph copied alone goes in whole, its PNG kept byte for byte,
// every time; what is stored is shown formatted three times over and
// printed as wide as the page.
void PastedPictures::pastedAloneEveryTime(const Photo& photo)
{
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << photo.what << ", run " << run);
        m_editor.clear();
        messages.clear();
        FileTextEdit::Insert(m_editor, Alone(photo).get());
        m_editor.viewport()->grab();
        EXPECT_EQ(messages.count(), 0);
        const QString stored = m_editor.toHtml();
        const std::vector<QByteArray> held = HeldPngs(stored);
        ASSERT_EQ(held.size(), 1u);
        EXPECT_TRUE(held.front() == photo.png);
        shownFormattedThreeTimes(stored, 1);
        printedAsWideAsThePage(stored, 1);
    }
}

TEST_F(PastedPictures, APhotographOfNoiseCopiedAloneGoesInShownAndPrintedEveryTime)
{
    pastedAloneEveryTime(NoisePhoto());
}

TEST_F(PastedPictures, ACamerasPhotographCopiedAloneGoesInShownAndPrintedEveryTime)
{
    pastedAloneEveryTime(CameraPhoto());
}

// A photograph inside HTML goes in with its words and is shown and printed
// every time; or, where the text cannot keep its formatting, its words go
// in and the user is told the picture was left out.
void PastedPictures::pastedInHtmlEveryTime(const Photo& photo)
{
    const QString leftOut = cTranslator().GetContents(QStringLiteral("FileTextEdit.PastedAsPlainPicturesMsg"));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << photo.what << ", run " << run);
        m_editor.clear();
        messages.clear();
        RichTextJudge::ForgetVerdicts();
        FileTextEdit::Insert(m_editor, InHtml(photo).get());
        const QString stored = m_editor.toHtml();
        EXPECT_TRUE(m_editor.toPlainText().contains(QStringLiteral("On the beach")));
        if (HeldPngs(stored).empty()) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().prompt, leftOut);
            continue;
        }
        EXPECT_EQ(messages.count(), 0);
        EXPECT_TRUE(HeldPngs(stored).front() == photo.png);
        shownFormattedThreeTimes(stored, 1);
        printedAsWideAsThePage(stored, 1);
    }
}

TEST_F(PastedPictures, APhotographOfNoiseInsideHtmlGoesInOrTheUserIsToldItWasLeftOut)
{
    pastedInHtmlEveryTime(NoisePhoto());
}

TEST_F(PastedPictures, ACamerasPhotographInsideHtmlGoesInOrTheUserIsToldItWasLeftOut)
{
    pastedInHtmlEveryTime(CameraPhoto());
}

// Three photographs pasted one after another on one page are each kept at
// the size they are drawn at, so all three are shown at every later
// showing, and printed.
TEST_F(PastedPictures, APageOfThreePhotographsIsShownAndPrintedWhole)
{
    for (int shade = 0; shade < 3; ++shade) {
        m_editor.moveCursor(QTextCursor::End);
        FileTextEdit::Insert(m_editor, Alone(MakePhoto(false, shade + 1)).get());
    }
    m_editor.viewport()->grab();
    EXPECT_EQ(messages.count(), 0);
    const QString stored = m_editor.toHtml();
    ASSERT_EQ(HeldPngs(stored).size(), 3u);
    shownFormattedThreeTimes(stored, 3);
    printedAsWideAsThePage(stored, 3);
}

// A picture that cannot be shown (past what one picture may decode to, no
// picture at all, or its data past what a text's pictures may hold) is
// left out: the user is told, and the entry stays as it was, nothing to
// undo.
TEST_F(PastedPictures, APictureThatCannotBeShownIsLeftOutAndTheUserTold)
{
    QImage huge(5000, 4000, QImage::Format_RGB32);
    huge.fill(Qt::darkCyan);
    QByteArray damaged = CameraPhoto().png.left(4000);
    QByteArray hugePng;
    QBuffer buffer(&hugePng);
    buffer.open(QIODevice::WriteOnly);
    huge.save(&buffer, "PNG");
    struct Case {
        const char* what;
        QByteArray png;
        QImage picture;
    };
    const Case cases[] = {
        {"a picture of 20 megapixels", hugePng, huge},
        {"bytes that are no picture", damaged.mid(8), QImage()},
    };
    const QString title = cTranslator().GetContents(QStringLiteral("FileTextEdit.PictureLeftOutTitle"));
    for (const Case& offered : cases) {
        SCOPED_TRACE(offered.what);
        FileTextDocument::Show(m_editor, QStringLiteral("<p>Kept as it was</p>"));
        const QString before = m_editor.toHtml();
        messages.clear();
        QMimeData data;
        data.setData(QStringLiteral("image/png"), offered.png);
        data.setImageData(offered.picture);
        FileTextEdit::Insert(m_editor, &data);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, title);
        EXPECT_EQ(m_editor.toHtml(), before);
        EXPECT_FALSE(m_editor.document()->isUndoAvailable());
    }

    // A photograph of noise beside another: more data than a text's
    // pictures may hold and still be weighed as drawn.
    FileTextDocument::Show(m_editor, QStringLiteral("<p>Kept as it was</p>"));
    m_editor.moveCursor(QTextCursor::End);
    FileTextEdit::Insert(m_editor, Alone(NoisePhoto()).get());
    const QString one = m_editor.toHtml();
    ASSERT_EQ(HeldPngs(one).size(), 1u);
    messages.clear();
    FileTextEdit::Insert(m_editor, Alone(NoisePhoto()).get());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, title);
    EXPECT_EQ(m_editor.toHtml(), one);
}

// A month printed with a text past the limits on one day: the line saying
// it is printed as plain words stands once, under that day's heading, and
// not at the foot of the day before.
TEST_F(PastedPictures, APrintoutTellsOfPlainWordsOnceUnderTheirOwnDay)
{
    QString table;
    for (int row = 0; row < 200; ++row)
        table += QStringLiteral("<tr><td>a%1</td><td>b</td><td>c</td><td>d</td><td>e</td></tr>").arg(row);
    const QString ordinary = QStringLiteral("<p>First day</p><table border=\"1\">%1</table>").arg(table);
    // More paragraphs than the count lets be shown formatted, and more lines
    // than one part of a printout holds.
    const QString heavy = QStringLiteral("<p>Second day</p>") + QStringLiteral("<p>line</p>").repeated(52000);
    const QString pdf = printed({ordinary, heavy});
    const QString all = pdftext::Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const QString line = FileTextDocument::PrintedPlainLine().simplified();
    const QString words = all.simplified();
    EXPECT_EQ(words.count(line), 1);
    // Under the second day's heading: after its topic, before its words.
    const QString topic = cTranslator().GetContents(QStringLiteral("basJournalPrint.TopicText")).trimmed();
    const qsizetype secondDate = words.lastIndexOf(topic);
    ASSERT_GT(secondDate, words.indexOf(topic));
    EXPECT_GT(words.indexOf(line), secondDate);
    EXPECT_LT(words.indexOf(line), words.indexOf(QStringLiteral("Second day")));
}

} // namespace
