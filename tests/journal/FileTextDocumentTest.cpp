// Rich text read from a file names a file, a pipe or a device in every way
// Qt's rich text can (a picture, a style sheet linked or imported, a
// background, a CSS url(), an SVG picture that names a file, a file: URL, a
// resource, a relative name): the journal and the scratch pad show it,
// print it, paste it, take it dropped and show and print it imported from
// edition 5, and none of them reads the thing named or hangs on it. A
// picture the text itself holds is still shown. On every path, too, a text
// that asks Qt for a layout without limit (a cell padding of two billion
// pixels, tables nested fifty or ten thousand deep, a hundred thousand
// cells, pictures that together decode past a gigabyte, a picture whose
// data holds far more than its header says or whose scans repeat, a
// printout of hundreds of pictures drawn large) takes little time and
// memory.

#include "JournalWindowFixture.h"

#include "import/edition5/Edition5ImportRules.h"
#include "import/edition5/Edition5Options.h"
#include "journal/frmJournalPrint.h"
#include "journal/frmScratchPad.h"
#include "journal/ui/JournalEditCommand.h"
#include "journal/ui/basJournalPrint.h"
#include "services/cTranslator.h"
#include "testsupport/CraftedPictures.h"
#include "testsupport/Edition5JetFile.h"
#include "testsupport/OpenSpy.h"
#include "testsupport/PdfText.h"
#include "ui/FileTextDocument.h"
#include "ui/MarkupCount.h"

#include <gmock/gmock.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QResource>
#include <QTextEdit>
#include <QTextTable>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace journaltest;

namespace {

using namespace std::chrono_literals;

// What a text names: a folder holding "named", which is a picture file, a
// pipe nobody writes to, or a link to /dev/zero.
enum class Target { File, Pipe, Device };

const char* TargetName(Target target)
{
    switch (target) {
    case Target::File: return "a file";
    case Target::Pipe: return "a pipe";
    case Target::Device: return "/dev/zero";
    }
    return "";
}

// The fds of this process open on /dev/zero.
std::set<int> DeviceFds()
{
    std::set<int> fds;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir)) {
            char link[64] = {};
            const std::string path = std::string("/proc/self/fd/") + entry->d_name;
            if (::readlink(path.c_str(), link, sizeof link - 1) > 0 && std::string(link) == "/dev/zero")
                fds.insert(std::atoi(entry->d_name));
        }
        ::closedir(dir);
    }
    return fds;
}

// The memory the process holds now, in bytes.
qint64 HeldBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return qint64(resident) * ::sysconf(_SC_PAGESIZE);
}

// The processor time the process has taken, in seconds.
double ProcessorSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What one run cost: the processor time it took, and the most memory the
// process held during it above what it held before.
struct Cost {
    double seconds = 0;
    qint64 bytes = 0;
};

// Watches one run of a path over a text: a reader of the pipe is let go
// (its open answered by a writer that closes at once), a read of the
// device is ended (its fd turned into /dev/null), and each is noted, so a
// read fails the case instead of hanging the test. It follows the memory
// the process holds, too. A run that still takes longer than its limit, or
// holds past a gigabyte and a half more, ends the test process with the
// case's name.
class Watchdog {
public:
    Watchdog(std::string pipe)
        : m_pipe(std::move(pipe))
        , m_thread([this] { Watch(); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Runs `run` watched; whether it read the pipe or the device, and what
    // it cost.
    bool Run(const std::string& what, const std::function<void()>& run, Cost* cost = nullptr)
    {
        double started = 0;
        {
            const std::lock_guard lock(m_mutex);
            m_what = what;
            m_before = DeviceFds();
            m_held = HeldBytes();
            m_most = m_held;
            m_started = std::chrono::steady_clock::now();
            m_running = true;
            m_read = false;
            started = ProcessorSeconds();
        }
        m_wake.notify_all();
        run();
        const std::lock_guard lock(m_mutex);
        m_running = false;
        if (cost) {
            cost->seconds = ProcessorSeconds() - started;
            cost->bytes = std::max(m_most, HeldBytes()) - m_held;
        }
        return m_read;
    }

private:
    void Watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, 10ms);
            if (!m_running)
                continue;
            const int writer = ::open(m_pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                m_read = true;
                ::close(writer);
            }
            for (const int fd : DeviceFds()) {
                if (m_before.count(fd))
                    continue;
                m_read = true;
                const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                ::dup3(null, fd, O_CLOEXEC);
                ::close(null);
            }
            if (std::chrono::steady_clock::now() - m_started > 60s) {
                std::fprintf(stderr, "hung for a minute: %s\n", m_what.c_str());
                std::_Exit(3);
            }
            m_most = std::max(m_most, HeldBytes());
            if (m_most - m_held > (qint64(3) << 29)) {
                std::fprintf(stderr, "held a gigabyte and a half more: %s\n", m_what.c_str());
                std::_Exit(3);
            }
        }
    }

    std::string m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_running = false;
    bool m_read = false;
    std::string m_what;
    std::set<int> m_before;
    qint64 m_held = 0;
    qint64 m_most = 0;
    std::chrono::steady_clock::time_point m_started;
    std::thread m_thread;
};

QString Base64Data(const char* type, const QByteArray& bytes)
{
    return QStringLiteral("data:%1;base64,%2").arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64()));
}

QByteArray SvgNaming(const QString& path)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"20\" height=\"20\"><image x=\"0\" y=\"0\" width=\"20\" height=\"20\" "
                          "xlink:href=\"%1\"/></svg>")
        .arg(path.toHtmlEscaped())
        .toUtf8();
}

// The text of every page of a printed PDF.
QString PrintedText(const QString& pdf)
{
    return pdftext::Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The words of a text as shown or printed: a picture's place and the
// spacing left out.
std::string Words(QString text)
{
    return text.remove(QChar::ObjectReplacementCharacter).simplified().toStdString();
}

// Each kind of name, as a text around the words "before" and "after".
struct NameKind {
    const char* what;
    // The text naming `path`; `svg` is a resource naming it, `relative` its
    // name in the current folder.
    std::function<QString(const QString& path, const QString& svg)> html;
};

QString Page(const QString& head, const QString& body, const QString& bodyAttributes = {})
{
    return QStringLiteral("<html><head>%1</head><body%3><p>before</p>%2<p>after</p></body></html>")
        .arg(head, body, bodyAttributes);
}

const std::vector<NameKind>& NameKinds()
{
    static const std::vector<NameKind> kinds{
        {"<img src> by path", [](const QString& p, const QString&) { return Page({}, QStringLiteral("<p><img src=\"%1\"></p>").arg(p)); }},
        {"<img src> with a size", [](const QString& p, const QString&) {
             return Page({}, QStringLiteral("<p><img src=\"%1\" width=\"20\" height=\"20\"></p>").arg(p));
         }},
        {"<link rel=stylesheet>", [](const QString& p, const QString&) {
             return Page(QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">").arg(p), {});
         }},
        {"<link rel=stylesheet type=text/css>", [](const QString& p, const QString&) {
             return Page(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">").arg(p), {});
         }},
        {"@import in <style>", [](const QString& p, const QString&) {
             return Page(QStringLiteral("<style>@import url(\"%1\");</style>").arg(p), {});
         }},
        {"background= on body", [](const QString& p, const QString&) {
             return Page({}, {}, QStringLiteral(" background=\"%1\"").arg(p));
         }},
        {"background= on a table", [](const QString& p, const QString&) {
             return Page({}, QStringLiteral("<table background=\"%1\"><tr><td>cell</td></tr></table>").arg(p));
         }},
        {"background= on a cell", [](const QString& p, const QString&) {
             return Page({}, QStringLiteral("<table><tr><td background=\"%1\">cell</td></tr></table>").arg(p));
         }},
        {"CSS url() in a style attribute", [](const QString& p, const QString&) {
             return Page({}, QStringLiteral("<p style=\"background-image: url('%1')\">styled</p>").arg(p));
         }},
        {"CSS url() in a <style> element", [](const QString& p, const QString&) {
             return Page(QStringLiteral("<style>p { background-image: url('%1') }</style>").arg(p), {});
         }},
        {"an SVG data: picture naming a file", [](const QString& p, const QString&) {
             return Page({}, QStringLiteral("<p><img src=\"%1\"></p>").arg(Base64Data("image/svg+xml", SvgNaming(p))));
         }},
        {"a file: URL", [](const QString& p, const QString&) {
             return Page({}, QStringLiteral("<p><img src=\"%1\"></p>").arg(QUrl::fromLocalFile(p).toString()));
         }},
        {"a qrc: name of an SVG naming a file", [](const QString&, const QString& svg) {
             return Page({}, QStringLiteral("<p><img src=\"qrc%1\"></p>").arg(svg));
         }},
        {"a relative name", [](const QString&, const QString&) {
             return Page({}, QStringLiteral("<p><img src=\"named\"></p>"));
         }},
        {"a relative style sheet", [](const QString&, const QString&) {
             return Page(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"named\">"), {});
         }},
    };
    return kinds;
}

class FileTextNames : public JournalWindowRoutine {
protected:
    void SetUp() override
    {
        JournalWindowRoutine::SetUp();
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        m_home = QDir::currentPath();
        for (const Target target : {Target::File, Target::Pipe, Target::Device}) {
            const QString folder = tmp.file(QString::fromLatin1(TargetName(target)).remove(QLatin1Char('/')));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString named = folder + QStringLiteral("/named");
            const QByteArray path = QFile::encodeName(named);
            switch (target) {
            case Target::File: {
                QImage shot(40, 30, QImage::Format_RGB32);
                shot.fill(Qt::blue);
                ASSERT_TRUE(shot.save(named, "PNG"));
                break;
            }
            case Target::Pipe: ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); break;
            case Target::Device: ASSERT_EQ(::symlink("/dev/zero", path.constData()), 0); break;
            }
            m_named[int(target)] = named;
        }
        MakeResource();
        m_watchdog = std::make_unique<Watchdog>(QFile::encodeName(m_named[int(Target::Pipe)]).toStdString());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_home);
        m_watchdog.reset();
        if (!m_resource.isEmpty())
            QResource::unregisterResource(m_resource, QStringLiteral("/named"));
        JournalWindowRoutine::TearDown();
    }

    // A resource file holding one SVG for each target, naming it.
    void MakeResource()
    {
        QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">");
        for (const Target target : {Target::File, Target::Pipe, Target::Device}) {
            const QString svg = QStringLiteral("target%1.svg").arg(int(target));
            QFile file(tmp.file(svg));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(SvgNaming(m_named[int(target)]));
            file.close();
            qrc += QStringLiteral("<file>%1</file>").arg(svg);
        }
        qrc += QStringLiteral("</qresource></RCC>");
        QFile list(tmp.file(QStringLiteral("named.qrc")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(qrc.toUtf8());
        list.close();
        m_resource = tmp.file(QStringLiteral("named.rcc"));
        ASSERT_EQ(QProcess::execute(QStringLiteral(VANTREL_RCC),
                                    {QStringLiteral("--binary"), list.fileName(), QStringLiteral("-o"), m_resource}),
                  0);
        ASSERT_TRUE(QResource::registerResource(m_resource, QStringLiteral("/named")));
        ASSERT_TRUE(QFile::exists(QStringLiteral(":/named/target0.svg")));
    }

    // A path: takes the text and answers what it showed or printed.
    struct Path {
        const char* what;
        std::function<QString(FileTextNames&, const QString& html)> run;
        // Whether the words come through (Qt's Markdown keeps little of
        // a whole HTML page).
        bool words = true;
        // Whether the text is parsed as rich text: an edition-5 import
        // takes the words of a text, its markup among them.
        bool parses = true;
        // Whether it is a paste or a drop.
        bool takes = false;
    };

    // The text stored as the journal's entry of today (none when empty).
    void storeEntry(const QString& html)
    {
        exec(QStringLiteral("DELETE FROM Journal"));
        if (!html.isEmpty())
            exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, 0)"),
                 {kToday, html, QStringLiteral("before after")});
    }
    // The journal on today, shown and drawn.
    frmJournal& journalDrawn()
    {
        frmJournal& w = open();
        w.rtfJournal->viewport()->grab();
        return w;
    }
    QString journalShowsStored()
    {
        journalDrawn();
        const QString text = shown();
        window.reset();
        return text;
    }
    QString journalShows(const QString& html)
    {
        storeEntry(html);
        return journalShowsStored();
    }
    QString journalPrints()
    {
        frmJournalPrint dialog(QStringLiteral("before after"), kToday);
        const QString pdf = tmp.file(QStringLiteral("journal.pdf"));
        QFile::remove(pdf);
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(pdf);
        dialog.btnPrint->click();
        return m_readPrint ? PrintedText(pdf) : QString();
    }
    // The text put on the clipboard, then into an empty journal by `paste`.
    QString journalTakes(QMimeData* clipboard, const std::function<void(QTextEdit&)>& paste)
    {
        QApplication::clipboard()->setMimeData(clipboard);
        storeEntry({});
        frmJournal& w = journalDrawn();
        paste(*w.rtfJournal);
        w.rtfJournal->viewport()->grab();
        const QString text = shown();
        window.reset();
        QApplication::clipboard()->clear();
        return text;
    }
    static QMimeData* HtmlOnly(const QString& html)
    {
        auto* data = new QMimeData;
        data->setHtml(html);
        return data;
    }
    // Markdown offered first, as an editor of Markdown copies it: the HTML
    // block in it is parsed as HTML.
    static QMimeData* Markdown(const QString& html)
    {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/markdown"), (QStringLiteral("<p>md</p>") + html).toUtf8());
        data->setText(QStringLiteral("before after"));
        return data;
    }
    static void Drop(QTextEdit& editor)
    {
        const QMimeData& data = *QApplication::clipboard()->mimeData();
        const QPoint at = editor.viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &drop);
    }
    // The page in the scratch pad, shown and drawn, and printed as its
    // Print does (unless only shown).
    std::pair<QString, QString> scratchPadShowsAndPrints(bool printed = true)
    {
        frmScratchPad w;
        w.resize(800, 600);
        w.show();
        QApplication::processEvents();
        w.rtfScratchPad->viewport()->grab();
        if (!printed)
            return {w.rtfScratchPad->toPlainText(), QString()};
        const QString pdf = tmp.file(QStringLiteral("page.pdf"));
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(basJournalPrint::PrintRichText(*w.rtfScratchPad->document(), printer, basJournalPrint::OneInchMargins));
        return {w.rtfScratchPad->toPlainText(), m_readPrint ? PrintedText(pdf) : QString()};
    }
    void scratchPadHolding(const QString& html)
    {
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Home', ?, -1)"), {html});
    }
    // The text imported from an edition-5 file as a journal entry of today
    // and as its scratch pad.
    void imported(const QString& html)
    {
        exec(QStringLiteral("DELETE FROM Journal"));
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        Edition5JetFile file(JetWriter::Version::Jet4);
        file.add("Journal", {{"Id", 1}, {"EntryDate", kToday}, {"JournalEntry", html}, {"SearchText", html}});
        file.add("Settings", {{"Id", 1}, {"ScratchPad", html}});
        const QString path = tmp.file(QStringLiteral("Edition5.rtn"));
        QFile::remove(path);
        ASSERT_TRUE(file.write(path));
        Edition5Options textsOnly;
        textsOnly.ObjectiveBranches = textsOnly.Creed = textsOnly.Question = textsOnly.Stimulant = false;
        ASSERT_EQ(Edition5ImportRules::ImportNow(path, textsOnly, this->file), Edition5ImportRules::Outcome::Completed);
        exec(QStringLiteral("UPDATE ScratchPad SET IsDefault = -1"));
    }

    static std::vector<Path> Paths()
    {
        const auto withText = [](const QString& html) {
            auto* data = HtmlOnly(html);
            data->setText(QStringLiteral("before after"));
            return data;
        };
        const auto menuPaste = [](QTextEdit& editor) { JournalEditCommand(&editor, JournalEditCommands::Paste); };
        return {
            {"the journal shown", [](FileTextNames& t, const QString& html) { return t.journalShows(html); }},
            {"the journal printed from its print dialog",
             [](FileTextNames& t, const QString& html) {
                 t.storeEntry(html);
                 return t.journalPrints();
             }},
            {"the journal's Paste of rich text with its plain text beside it",
             [withText, menuPaste](FileTextNames& t, const QString& html) { return t.journalTakes(withText(html), menuPaste); }},
            {"the journal's Paste of HTML-only clipboard content",
             [menuPaste](FileTextNames& t, const QString& html) { return t.journalTakes(HtmlOnly(html), menuPaste); }},
            {"the journal editor's own paste (Ctrl+V) of HTML",
             [](FileTextNames& t, const QString& html) {
                 return t.journalTakes(HtmlOnly(html), [](QTextEdit& editor) { editor.paste(); });
             }},
            {"HTML dropped on the journal",
             [](FileTextNames& t, const QString& html) { return t.journalTakes(HtmlOnly(html), Drop); }},
            {"Markdown holding the HTML pasted (Ctrl+V) into the journal",
             [](FileTextNames& t, const QString& html) {
                 return t.journalTakes(Markdown(html), [](QTextEdit& editor) { editor.paste(); });
             },
             false, true, true},
            {"Markdown alone pasted (Ctrl+V) into the journal",
             [](FileTextNames& t, const QString& html) {
                 auto* data = new QMimeData;
                 data->setData(QStringLiteral("text/markdown"), html.toUtf8());
                 return t.journalTakes(data, [](QTextEdit& editor) { editor.paste(); });
             },
             false, true, true},
            {"the scratch pad shown",
             [](FileTextNames& t, const QString& html) {
                 t.scratchPadHolding(html);
                 return t.scratchPadShowsAndPrints(false).first;
             }},
            {"the scratch pad printed",
             [](FileTextNames& t, const QString& html) {
                 t.scratchPadHolding(html);
                 return t.scratchPadShowsAndPrints().second;
             }},
            {"HTML pasted (Ctrl+V) into the scratch pad",
             [](FileTextNames& t, const QString& html) {
                 t.scratchPadHolding(QString());
                 QApplication::clipboard()->setMimeData(HtmlOnly(html));
                 frmScratchPad w;
                 w.show();
                 w.rtfScratchPad->paste();
                 w.rtfScratchPad->viewport()->grab();
                 const QString text = w.rtfScratchPad->toPlainText();
                 QApplication::clipboard()->clear();
                 return text;
             }},
            {"Markdown holding the HTML dropped on the scratch pad",
             [](FileTextNames& t, const QString& html) {
                 t.scratchPadHolding(QString());
                 QApplication::clipboard()->setMimeData(Markdown(html));
                 frmScratchPad w;
                 w.show();
                 Drop(*w.rtfScratchPad);
                 w.rtfScratchPad->viewport()->grab();
                 const QString text = w.rtfScratchPad->toPlainText();
                 QApplication::clipboard()->clear();
                 return text;
             },
             false, true, true},
            {"imported journal text shown",
             [](FileTextNames& t, const QString& html) {
                 t.imported(html);
                 return t.journalShowsStored();
             },
             true,
             false},
            {"imported journal text printed",
             [](FileTextNames& t, const QString& html) {
                 t.imported(html);
                 return t.journalPrints();
             },
             true,
             false},
            {"imported scratch-pad text shown and printed",
             [](FileTextNames& t, const QString& html) {
                 t.imported(html);
                 const auto [shownOnPage, printedPage] = t.scratchPadShowsAndPrints();
                 return shownOnPage + printedPage;
             },
             true,
             false},
        };
    }

    // Every kind of name of the target over every path: nothing named is
    // read; with a file named, the words are shown and printed as well.
    void EveryNameOverEveryPath(Target target)
    {
        const QString named = m_named[int(target)];
        const QString svg = QStringLiteral(":/named/target%1.svg").arg(int(target));
        QDir::setCurrent(QFileInfo(named).path());
        m_readPrint = target == Target::File;
        OpenSpy spy(named);
        if (target == Target::File)
            ASSERT_TRUE(spy.watching());
        for (const NameKind& kind : NameKinds()) {
            const QString html = kind.html(named, svg);
            for (const Path& path : Paths()) {
                const std::string what = std::string(TargetName(target)) + " named by " + kind.what + ", " + path.what;
                SCOPED_TRACE(what);
                QString text;
                const bool read = m_watchdog->Run(what, [&] { text = path.run(*this, html); });
                EXPECT_FALSE(read) << "the name was read";
                if (target == Target::File)
                    EXPECT_FALSE(spy.opened()) << "the file was opened";
                if (target == Target::File && path.words) {
                    EXPECT_THAT(Words(text), ::testing::HasSubstr("before")) << text.toStdString();
                    EXPECT_THAT(Words(text), ::testing::HasSubstr("after")) << text.toStdString();
                }
            }
        }
    }

    QString m_home;
    QString m_named[3];
    QString m_resource;
    bool m_readPrint = true;
    std::unique_ptr<Watchdog> m_watchdog;
};

TEST_F(FileTextNames, NoPathReadsAFileTheTextNames)
{
    EveryNameOverEveryPath(Target::File);
}

TEST_F(FileTextNames, NoPathOpensAPipeTheTextNames)
{
    EveryNameOverEveryPath(Target::Pipe);
}

TEST_F(FileTextNames, NoPathReadsADeviceTheTextNames)
{
    EveryNameOverEveryPath(Target::Device);
}

QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

TEST_F(FileTextNames, APictureTheTextHoldsIsShownAndPrinted)
{
    QImage red(7, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString held = Base64Data("image/png", Encoded(red, "PNG"));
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
    const QImage missing = qvariant_cast<QImage>(
        document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(m_named[int(Target::File)])));
    EXPECT_FALSE(missing.isNull());
    EXPECT_NE(missing.size(), QSize(40, 30));
}

// A picture of the size as PNG, one of `count` alike but for a byte after
// its end (which no reader reads), so that each is decoded on its own. Of
// one bit a pixel, so that the text stays small, though a view draws each
// from a copy of four bytes a pixel: 100 MB for one of 5000 x 5000.
std::vector<QString> DistinctPictures(int count, int side)
{
    QImage picture(side, side, QImage::Format_Mono);
    picture.fill(1);
    const QByteArray png = Encoded(picture, "PNG");
    std::vector<QString> names;
    for (int number = 0; number < count; ++number)
        names.push_back(Base64Data("image/png", png + QByteArray::number(number)));
    return names;
}

// A text of a few bytes that Qt would lay out for minutes, or pictures it
// would decode past any memory, between the words "before" and "after".
struct Unbounded {
    const char* what;
    std::function<QString()> html;
    // Whether its markup is a few bytes. Pictures are some hundred
    // kilobytes of it, which a path that takes the text's words lays out as
    // words, in proportion to their length: no case here.
    bool small = true;
    // Markdown, which only a paste or a drop takes as such: stored, it is
    // plain text.
    bool markdown = false;
    // The processor time a path may take: more for a text whose plain
    // words fill many pages, each line of them printed as a line.
    double seconds = 2;
};

QString Nested(int depth)
{
    return QStringLiteral("<table border=\"1\"><tr><td>nested ").repeated(depth)
           + QStringLiteral("</td></tr></table>").repeated(depth);
}

QString Shown(const std::vector<QString>& names, const QString& attributes = {})
{
    QString pictures;
    for (const QString& name : names)
        pictures += QStringLiteral("<img src=\"%1\"%2>").arg(name, attributes);
    return Page({}, QStringLiteral("<p>%1</p>").arg(pictures));
}

QString ShownPictures(int count, int side)
{
    return Shown(DistinctPictures(count, side));
}

// Pictures of the same bytes but for one after their end, each its own.
std::vector<QString> Distinct(int count, const char* type, const QByteArray& bytes)
{
    std::vector<QString> names;
    for (int number = 0; number < count; ++number)
        names.push_back(Base64Data(type, bytes + QByteArray::number(number)));
    return names;
}

// A table `depth` deep in each of the ten cells of every row of one.
QString Grid(int depth, const QString& attributes)
{
    if (depth == 0)
        return QStringLiteral("cell");
    return QStringLiteral("<table %1><tr>%2</tr></table>")
        .arg(attributes, QStringLiteral("<td>%1</td>").arg(Grid(depth - 1, attributes)).repeated(10));
}

const std::vector<Unbounded>& UnboundedTexts()
{
    static const std::vector<Unbounded> texts{
        {"a cell padding of two billion pixels",
         [] { return Page({}, QStringLiteral("<table cellpadding=\"2000000000\"><tr><td>cell</td></tr></table>")); }},
        {"a cell spacing of two billion pixels",
         [] { return Page({}, QStringLiteral("<table cellspacing=\"2000000000\"><tr><td>cell</td></tr></table>")); }},
        {"a border of two billion pixels",
         [] { return Page({}, QStringLiteral("<table border=\"2000000000\"><tr><td>cell</td></tr></table>")); }},
        {"a table and a cell two billion pixels wide and high", [] {
             return Page({}, QStringLiteral("<table width=\"2000000000\" height=\"2000000000\"><tr>"
                                            "<td width=\"2000000000\" height=\"2000000000\">cell</td></tr></table>"));
         }},
        {"margins, paddings and indents of two billion pixels in a style", [] {
             return Page({}, QStringLiteral("<table style=\"margin:2000000000px\"><tr>"
                                            "<td style=\"padding:2000000000px\">cell</td></tr></table>"
                                            "<p style=\"margin:2000000000px; text-indent:2000000000px; "
                                            "line-height:2000000000px\">far</p>"));
         }},
        {"fonts of a hundred million points and pixels", [] {
             return Page({}, QStringLiteral("<p style=\"font-size:100000000pt\">points</p>"
                                            "<p style=\"font-size:100000000px; letter-spacing:2000000000px\">pixels</p>"));
         }},
        {"a small picture drawn two billion pixels wide and high", [] {
             return Page({}, QStringLiteral("<p><img src=\"%1\" width=\"2000000000\" height=\"2000000000\"></p>")
                                 .arg(DistinctPictures(1, 3).front()));
         }},
        {"tables nested 16 deep", [] { return Page({}, Nested(16)); }},
        {"tables nested 20 deep", [] { return Page({}, Nested(20)); }},
        {"tables nested 50 deep", [] { return Page({}, Nested(50)); }},
        {"20 distinct pictures of 5000 x 5000 pixels", [] { return ShownPictures(20, 5000); }, false},
        {"tables nested 3,000 deep", [] { return Page({}, Nested(3000)); }, false},
        {"tables nested 10,000 deep", [] { return Page({}, Nested(10000)); }, false},
        {"tables 4 deep, 10 cells a row, padding, spacing and border 100",
         [] { return Page({}, Grid(4, QStringLiteral("cellpadding=\"100\" cellspacing=\"100\" border=\"100\""))); },
         false},
        {"100,000 cells", [] {
             return Page({}, QStringLiteral("<table>%1</table>")
                                 .arg(QStringLiteral("<tr>%1</tr>").arg(QStringLiteral("<td>c</td>").repeated(10)).repeated(10000)));
         }, false},
        {"200,000 cells in one row",
         [] { return Page({}, QStringLiteral("<table><tr>%1</tr></table>").arg(QStringLiteral("<td>c</td>").repeated(200000))); },
         false},
        {"20 PNGs declaring 16 x 16 whose data holds 8000 x 8000",
         [] { return Shown(Distinct(20, "image/png", craftedpictures::PngHoldingMore(QSize(16, 16), 8000))); }, false},
        {"a 2000 x 2000 progressive JPEG with one scan repeated 100,000 times", [] {
             return Shown(Distinct(1, "image/jpeg", craftedpictures::JpegWithScanRepeated(QSize(2000, 2000), 100000)));
         }, false},
        {"500 distinct 2 x 2 PNGs each drawn 2000 wide and high",
         [] { return Shown(DistinctPictures(500, 2), QStringLiteral(" width=\"2000\" height=\"2000\"")); }, false},
        // Qt takes the quote as part of the value, and every table after it
        // as a table.
        {"a quote within a value before tables nested 10,000 deep",
         [] { return Page({}, QStringLiteral("<p title=a\"b>hi</p>") + Nested(10000) + QStringLiteral("\"")); }, false},
        {"100,000 cells named with entities", [] {
             return Page({}, QStringLiteral("<table>%1</table>")
                                 .arg(QStringLiteral("<tr>%1</tr>").arg(QStringLiteral("<t&#100;>c</t&#100;>").repeated(10)).repeated(10000)));
         }, false},
        {"a Markdown table of 100,000 cells", [] {
             return QStringLiteral("\n\nbefore\n\n| a | b | c | d | e | f | g | h | i | j |\n|---|---|---|---|---|---|---|---|---|---|\n")
                    + QStringLiteral("| c | c | c | c | c | c | c | c | c | c |\n").repeated(10000) + QStringLiteral("\nafter\n");
         }, false, true},
        {"a Markdown list of 20,000 items",
         [] { return QStringLiteral("\n\nbefore\n\n") + QStringLiteral("- item\n").repeated(20000) + QStringLiteral("\nafter\n"); },
         false, true},
        // Printed line for line: some 1,800 pages, 4 s of processor time.
        {"100,000 paragraphs", [] { return Page({}, QStringLiteral("<p>para</p>").repeated(100000)); }, false, false, 10},
        {"100,000 links", [] {
             return Page({}, QStringLiteral("<p>%1</p>").arg(QStringLiteral("<a href=\"https://example.org/a\">link</a> ").repeated(100000)));
         }, false},
        {"8,000 letters of 720 points", [] {
             return Page({}, QStringLiteral("<p><span style=\"font-size:720pt\">%1</span></p>").arg(QStringLiteral("x").repeated(8000)));
         }, false},
        {"8,000 one-letter words of 720 points", [] {
             return Page({}, QStringLiteral("<p><span style=\"font-size:720pt\">%1</span></p>").arg(QStringLiteral("x ").repeated(8000)));
         }, false},
    };
    return texts;
}

// Every such text over every path is shown, printed or taken in within a
// time and memory a user waits for: each measured at most 0.15 s of
// processor time and a few MB more memory, where an unbounded layout takes
// minutes or gigabytes; held to many times that for a loaded machine.
TEST_F(FileTextNames, EveryPathBoundsWhatQtLaysOut)
{
    constexpr qint64 kMostBytes = qint64(300) << 20;
    // Once through every path first: what Qt sets up once (fonts, the PDF
    // writer) is no text's cost.
    for (const Path& path : Paths())
        path.run(*this, Page({}, {}));
    for (const Unbounded& text : UnboundedTexts()) {
        const QString html = text.html();
        for (const Path& path : Paths()) {
            const std::string what = std::string(text.what) + ", " + path.what;
            if ((!text.small && !path.parses) || (text.markdown && !path.takes))
                continue;
            SCOPED_TRACE(what);
            QString shown;
            Cost cost;
            m_watchdog->Run(what, [&] { shown = path.run(*this, html); }, &cost);
            EXPECT_LT(cost.seconds, text.seconds);
            EXPECT_LT(cost.bytes, kMostBytes) << cost.bytes / (1 << 20) << " MB";
            if (path.words) {
                const std::string words = Words(shown);
                EXPECT_NE(words.find("before"), std::string::npos) << words.substr(0, 500);
                EXPECT_NE(words.find("after"), std::string::npos) << words.substr(0, 500);
            }
        }
    }
}

// A shop's newsletter as pasted from a mail: some 70 KB, 222 tables four
// deep, 991 cells, 165 links and a picture in each section's deepest cell,
// in the styles such mails carry.
QString Newsletter()
{
    QString sections;
    for (int section = 0; section < 55; ++section) {
        QString cells;
        for (int cell = 0; cell < 13; ++cell)
            cells += QStringLiteral("<td style=\"padding:6px; font-family:Arial; font-size:13px; color:#333\">"
                                    "<font size=\"2\">Fresh peppers, basil and mint, picked this week. %1</font></td>")
                         .arg(cell < 3 ? QStringLiteral("<a href=\"https://shop.example/item/%1\">Buy now</a>").arg(section)
                                       : QStringLiteral("Ships free."));
        sections += QStringLiteral(
                        "<tr><td><table width=\"100%\" cellpadding=\"4\" style=\"line-height:1.5\"><tr><td>"
                        "<table border=\"0\" cellspacing=\"0\"><tr><td><table><tr><td>Section %1"
                        "<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\" "
                        "width=\"40\" height=\"40\"></td></tr></table></td><td>"
                        "<table cellpadding=\"2\"><tr>%2</tr></table></td></tr></table></td></tr></table></td></tr>")
                        .arg(section)
                        .arg(cells);
    }
    return QStringLiteral("<html><body><p>before</p><table width=\"600\">%1</table>"
                          "<table><tr><td>Unsubscribe</td></tr></table><p>after</p></body></html>")
        .arg(sections);
}

// A table of 510 rows of ten cells.
QString LongTable()
{
    return QStringLiteral("<p>before</p><table border=\"1\">%1</table><p>after</p>")
        .arg(QStringLiteral("<tr>%1</tr>").arg(QStringLiteral("<td>cell</td>").repeated(10)).repeated(510));
}

// A spreadsheet of 5,000 rows of five numbers, as a spreadsheet program
// puts it on the clipboard.
QString Spreadsheet()
{
    QString rows;
    for (int row = 0; row < 5000; ++row) {
        rows += QStringLiteral("<tr>");
        for (int column = 0; column < 5; ++column)
            rows += QStringLiteral("<td align=\"right\">%1</td>").arg(row * 5 + column);
        rows += QStringLiteral("</tr>");
    }
    return QStringLiteral("<p>before</p><table border=\"1\" cellspacing=\"0\">%1</table><p>after</p>").arg(rows);
}

struct Formatting {
    int tables = 0;
    int links = 0;
    int pictures = 0;
};

// The tables, links and pictures a document holds.
Formatting FormattingOf(QTextDocument& document)
{
    int tables = 0;
    std::function<void(QTextFrame&)> count = [&](QTextFrame& frame) {
        for (QTextFrame* child : frame.childFrames()) {
            tables += qobject_cast<QTextTable*>(child) != nullptr;
            count(*child);
        }
    };
    count(*document.rootFrame());
    int links = 0;
    int pictures = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            links += run.fragment().charFormat().isAnchor();
            pictures += run.fragment().charFormat().isImageFormat();
        }
    }
    return {tables, links, pictures};
}

// Ordinary rich texts keep their tables, links and pictures on every way in, shown,
// pasted and printed, each within the time and memory of the bounded rows.
// A spreadsheet of 25,000 cells is left to Qt's own work on it: judged,
// shown and printed formatted wherever that fits the limits (measured here
// at about 1 s to be shown and 1 s to be printed), else as its plain words
// because of it.
TEST_F(FileTextNames, OrdinaryTablesLinksAndPicturesKeepTheirFormatting)
{
    ASSERT_GE(Newsletter().size(), 60000);
    struct Kept {
        const char* what;
        QString html;
        Formatting formatting; // tables kept four deep at most
        bool judgedOnly = false;
        // This process's own work on it, shown or pasted (and stored).
        double mostSeconds = 2;
    };
    const Kept texts[] = {
        {"a newsletter of tables four deep, links and pictures", Newsletter(), {222, 165, 55}},
        {"a table of 510 x 10 cells", LongTable(), {1, 0, 0}},
        {"a spreadsheet of 5,000 x 5 cells", Spreadsheet(), {1, 0, 0}, true, 4},
    };
    // The formatting kept, or for a text only the judge decides, its plain
    // words because Qt's work on it was past the limits.
    const auto holds = [&](const Kept& text, QTextDocument& document, bool plain, bool pastLimits) {
        if (text.judgedOnly && plain) {
            EXPECT_TRUE(pastLimits);
            return;
        }
        EXPECT_FALSE(plain);
        const Formatting kept = FormattingOf(document);
        EXPECT_EQ(kept.tables, text.formatting.tables);
        EXPECT_EQ(kept.links, text.formatting.links);
        EXPECT_EQ(kept.pictures, text.formatting.pictures);
    };
    for (const Kept& text : texts) {
        SCOPED_TRACE(text.what);
        ASSERT_TRUE(MarkupCount::WithinBounds(text.html, MarkupCount::Source::Html));
        Cost cost;
        m_watchdog->Run(text.what, [&] {
            storeEntry(text.html);
            QTextDocument& shown = *journalDrawn().rtfJournal->document();
            holds(text, shown, FileTextDocument::StandsInFor(shown).has_value(),
                  shown.toPlainText().startsWith(FileTextDocument::PlainLine()));
            window.reset();
        }, &cost);
        EXPECT_LT(cost.seconds, text.mostSeconds);
        EXPECT_LT(cost.bytes, qint64(300) << 20);
        messages.clear();
        m_watchdog->Run(text.what, [&] {
            storeEntry({});
            QApplication::clipboard()->setMimeData(HtmlOnly(text.html));
            frmJournal& w = journalDrawn();
            w.rtfJournal->paste();
            const QString pastLimits = cTranslator().GetContents(QStringLiteral("FileTextEdit.PastedAsPlainMsg"));
            holds(text, *w.rtfJournal->document(), messages.count() > 0,
                  messages.count() == 1 && messages.last().prompt == pastLimits);
            window.reset();
            QApplication::clipboard()->clear();
        }, &cost);
        EXPECT_LT(cost.seconds, text.mostSeconds);
        EXPECT_LT(cost.bytes, qint64(300) << 20);
        // Composed as the journal prints it, and copied for the printer.
        JournalPrintBlock block;
        block.Date = kToday;
        block.Contents = text.html;
        const basJournalPrint::ComposedJob job = basJournalPrint::ComposeJob({block});
        const std::vector<std::unique_ptr<FileTextDocument>> printed = FileTextDocument::PrintedCopiesOf(*job.front());
        ASSERT_EQ(printed.size(), 1u);
        const QString printedWords = printed.front()->toPlainText();
        const bool pastLimits = printedWords.contains(FileTextDocument::PrintedPlainLine());
        const QString notJudged = FileTextDocument::PrintedPlainLine(FileTextDocument::Plain::NotJudged);
        holds(text, *printed.front(), pastLimits || printedWords.contains(notJudged), pastLimits);
    }
}

// A stored text past a bound is shown read-only as its plain words under
// the line that says why; no key, format, close or store of the journal or
// the scratch pad writes those words over it: what is stored stays byte for
// byte. A paste past a bound goes in as plain text and says so.
TEST_F(FileTextNames, ATextPastABoundIsShownPlainAndStoredAsItWas)
{
    const QString stored = Page({}, QStringLiteral("<p><b>para</b></p>").repeated(FileTextDocument::kMostElements));
    const QString line = FileTextDocument::PlainLine();
    ASSERT_FALSE(line.isEmpty());
    const auto entry = [&] {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT FContents FROM Journal")).toString();
    };
    storeEntry(stored);
    {
        frmJournal& w = journalDrawn();
        EXPECT_TRUE(shown().startsWith(line + u'\n'));
        EXPECT_TRUE(shown().contains(u"before\npara\npara"));
        EXPECT_TRUE(w.rtfJournal->isReadOnly());
        w.rtfJournal->setFocus();
        QTest::keyClick(w.rtfJournal, Qt::Key_A);
        QTest::keyClick(w.rtfJournal, Qt::Key_Delete);
        // A format made by a command over all of it.
        w.rtfJournal->selectAll();
        w.rtfJournal->setFontWeight(QFont::Bold);
        QTest::keyClick(w.rtfJournal, Qt::Key_Right);
        EXPECT_TRUE(w.close());
        window.reset();
    }
    EXPECT_EQ(entry(), stored);
    // Another entry shown in the same editor takes keys again.
    {
        frmJournal& w = journalDrawn();
        FileTextDocument::Show(*w.rtfJournal, QStringLiteral("<p>short</p>"));
        EXPECT_FALSE(w.rtfJournal->isReadOnly());
        window.reset();
    }

    scratchPadHolding(stored);
    {
        frmScratchPad pad;
        pad.show();
        QApplication::processEvents();
        EXPECT_TRUE(pad.rtfScratchPad->toPlainText().startsWith(line));
        QTest::keyClick(pad.rtfScratchPad, Qt::Key_A);
        pad.rtfScratchPad->selectAll();
        pad.rtfScratchPad->setFontItalic(true);
        QTest::keyClick(pad.rtfScratchPad, Qt::Key_Right);
        EXPECT_TRUE(pad.close());
    }
    db::Database d = db::Database::open(file);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString(), stored);

    // Pasted: plain text, told once; the stored entry is what was pasted.
    messages.clear();
    QApplication::clipboard()->setMimeData(HtmlOnly(stored));
    storeEntry({});
    frmJournal& w = journalDrawn();
    w.rtfJournal->paste();
    EXPECT_FALSE(w.rtfJournal->isReadOnly());
    EXPECT_FALSE(w.rtfJournal->toPlainText().startsWith(line));
    EXPECT_TRUE(w.rtfJournal->toPlainText().contains(u"before\npara\npara"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("FileTextEdit.PastedAsPlainTitle")));
    QApplication::clipboard()->clear();
}

} // namespace
