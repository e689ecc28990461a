// Rich text read from a file names a picture, a device, a pipe or a style
// sheet: the journal window, the scratch pad, their printouts and a text as
// the edition-5 import stores it show the words and read nothing the text
// names. A picture the text itself holds is still shown.

#include "JournalWindowFixture.h"

#include "import/edition5/Edition5RichText.h"
#include "journal/frmJournalPrint.h"
#include "journal/frmScratchPad.h"
#include "journal/ui/basJournalPrint.h"
#include "testsupport/OpenSpy.h"
#include "testsupport/PdfText.h"
#include "ui/FileTextDocument.h"

#include <gmock/gmock.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace journaltest;

namespace {

// A pipe nobody writes to: a reader that opens it is let go at once (its
// writer opened and closed), so a read ends the test instead of hanging it,
// and is counted.
class WatchedPipe {
public:
    explicit WatchedPipe(const QString& path)
        : m_path(QFile::encodeName(path).toStdString())
    {
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
        m_releaser = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_readers = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~WatchedPipe()
    {
        m_stop = true;
        m_releaser.join();
    }
    bool made() const { return m_made; }
    bool readers() const { return m_readers; }

private:
    std::string m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_readers{false};
    std::thread m_releaser;
};

// The words of a text as shown or printed: a picture's place and the
// spacing left out.
std::string Words(QString text)
{
    return text.remove(QChar::ObjectReplacementCharacter).simplified().toStdString();
}

QString PngData(const QSize& size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

class FileTextNames : public JournalWindowRoutine {
protected:
    void SetUp() override
    {
        JournalWindowRoutine::SetUp();
        picture = tmp.file(QStringLiteral("holiday.png"));
        QImage shot(40, 30, QImage::Format_RGB32);
        shot.fill(Qt::blue);
        ASSERT_TRUE(shot.save(picture));
        sheet = tmp.file(QStringLiteral("look.css"));
        QFile css(sheet);
        ASSERT_TRUE(css.open(QIODevice::WriteOnly));
        css.write("p { color: red }");
        css.close();
        pipe = tmp.file(QStringLiteral("pipe"));
        exec(QStringLiteral("DELETE FROM ScratchPad"));
    }

    // Each text the views are given, with what tells that a name was read.
    struct Named {
        const char* what;
        QString html;
        std::function<bool()> read;
    };
    std::vector<Named> texts()
    {
        const auto page = [](const QString& head, const QString& body) {
            return QStringLiteral("<html><head>%1</head><body><p>before %2 after</p></body></html>").arg(head, body);
        };
        const auto spy = std::make_shared<OpenSpy>(picture);
        const auto cssSpy = std::make_shared<OpenSpy>(sheet);
        EXPECT_TRUE(spy->watching() && cssSpy->watching());
        const auto watched = std::make_shared<WatchedPipe>(pipe);
        EXPECT_TRUE(watched->made());
        const auto pipeSpy = std::make_shared<OpenSpy>(pipe);
        // /dev/zero is opened by others on the machine, so its read shows
        // as time: it holds a view for a minute (and gigabytes). The clock
        // restarts at each ask, as the spies forget what they told.
        const auto started = std::make_shared<QElapsedTimer>();
        started->start();
        const QString img = QStringLiteral("<img src=\"%1\">");
        return {
            {"a picture by its path", page(QString(), img.arg(picture)), [spy] { return spy->opened(); }},
            {"a picture as a file URL", page(QString(), img.arg(QUrl::fromLocalFile(picture).toString())),
             [spy] { return spy->opened(); }},
            {"a picture with its size", page(QString(), QStringLiteral("<img src=\"%1\" width=\"20\" height=\"20\">").arg(picture)),
             [spy] { return spy->opened(); }},
            {"a pipe", page(QString(), img.arg(pipe)),
             [pipeSpy, watched] { return pipeSpy->opened() || watched->readers(); }},
            {"a device", page(QString(), img.arg(QStringLiteral("/dev/zero"))),
             [started] { return started->restart() > 20000; }},
            {"a style sheet", page(QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">").arg(sheet), QString()),
             [cssSpy] { return cssSpy->opened(); }},
        };
    }

    // The text shown in the journal window on today, drawn.
    QString journalShows(const QString& html)
    {
        exec(QStringLiteral("DELETE FROM Journal"));
        exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, 0)"),
             {kToday, html, QStringLiteral("before after")});
        frmJournal& w = open();
        w.rtfJournal->viewport()->grab();
        const QString text = shown();
        window.reset();
        return text;
    }
    // The journal's day printed through its print dialog: the printed text.
    QString journalPrints()
    {
        frmJournalPrint dialog(QStringLiteral("before after"), kToday);
        const QString pdf = tmp.file(QStringLiteral("journal.pdf"));
        QFile::remove(pdf);
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(pdf);
        dialog.btnPrint->click();
        return pdftext::PageText(pdf, 1);
    }
    // The page shown in the scratch pad and printed: the shown and printed text.
    std::pair<QString, QString> scratchPadShowsAndPrints(const QString& html)
    {
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Home', ?, -1)"), {html});
        frmScratchPad w;
        w.resize(800, 600);
        w.show();
        QApplication::processEvents();
        w.rtfScratchPad->viewport()->grab();
        const QString pdf = tmp.file(QStringLiteral("page.pdf"));
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(basJournalPrint::PrintRichText(*w.rtfScratchPad->document(), printer, basJournalPrint::OneInchMargins));
        return {w.rtfScratchPad->toPlainText(), pdftext::PageText(pdf, 1)};
    }

    QString picture, sheet, pipe;
};

TEST_F(FileTextNames, JournalAndScratchPadShowAndPrintTheWordsAndReadNothingNamed)
{
    for (const Named& text : texts()) {
        SCOPED_TRACE(text.what);
        text.read();
        EXPECT_EQ(Words(journalShows(text.html)), "before after");
        EXPECT_THAT(Words(journalPrints()), ::testing::EndsWith("Topic: James' Journal before after"));
        const auto [shownOnPage, printedPage] = scratchPadShowsAndPrints(text.html);
        EXPECT_EQ(Words(shownOnPage), "before after");
        EXPECT_EQ(Words(printedPage), "before after");
        EXPECT_FALSE(text.read()) << "the name was read";
    }
}

TEST_F(FileTextNames, ImportedJournalTextShowsItsMarkupAsWordsAndReadsNothing)
{
    for (const Named& text : texts()) {
        SCOPED_TRACE(text.what);
        text.read();
        const QString stored = Edition5RichText::FromPlainText(text.html);
        EXPECT_EQ(Words(journalShows(stored)), Words(text.html));
        const auto words = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
        EXPECT_TRUE(words(journalPrints()).contains(words(text.html)));
        EXPECT_FALSE(text.read()) << "the name was read";
    }
}

TEST_F(FileTextNames, APictureTheTextHoldsIsShownAndPrinted)
{
    const QString held = PngData(QSize(7, 5), Qt::red);
    const QString html = QStringLiteral("<p>before <img src=\"%1\"> after</p>").arg(held);
    FileTextDocument document;
    document.setHtml(html);
    const QImage shown = qvariant_cast<QImage>(document.resource(QTextDocument::ImageResource, QUrl(held)));
    EXPECT_EQ(shown.size(), QSize(7, 5));
    EXPECT_EQ(shown.pixelColor(3, 2), QColor(Qt::red));
    const auto copy = FileTextDocument::CopyOf(document);
    EXPECT_EQ(copy->toHtml(), document.toHtml());
    EXPECT_EQ(qvariant_cast<QImage>(copy->resource(QTextDocument::ImageResource, QUrl(held))).size(), QSize(7, 5));

    // A name the text only carries is a missing picture, never empty, so
    // that nothing behind the document reads the name itself.
    const QImage missing =
        qvariant_cast<QImage>(document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)));
    EXPECT_FALSE(missing.isNull());
    EXPECT_NE(missing.size(), QSize(40, 30));
}

} // namespace
