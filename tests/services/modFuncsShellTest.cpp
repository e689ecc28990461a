/*
 * Checks what becomes of a link or path that is to be opened: web and mail links, documents and
 * folders reach the desktop shell, while programs, other schemes and missing files end in a
 * message box. Recording ports take the place of both, so nothing is really launched; they must
 * exist before the call, since OpenDocument is given only the path. In the tables each case must
 * end in exactly one open or exactly one message. The files are real, because the decision depends
 * on link targets, content and permissions.
 */
#include "services/modFuncs.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace modFuncs;

namespace {

// Default content of makeFile, so a file made without content of its own is a script inside,
// whatever its name says.
const QByteArray kScript = "#!/bin/sh\necho hello\n";
// Starts as a PDF does, so that the name and the content of plan.pdf agree and neither gives a
// reason to refuse it.
const QByteArray kPdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
// The signature and header chunk of a 1x1 PNG: enough for its kind.
const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001000000010806000000");

// Permissions are set last, after the content is written and the file closed, so that a file can
// end up unreadable, as secret.pdf does. A failed ASSERT ends this helper but not the calling
// test.
void makeFile(const QString& path, QFileDevice::Permissions permissions, const QByteArray& content = kScript)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    ASSERT_TRUE(f.setPermissions(permissions));
}

const QFileDevice::Permissions kReadable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kExecutable = kReadable | QFileDevice::ExeOwner;

} // namespace

TEST(OpenDocument, LinksAndDocumentsGoToTheDesktopProgramsAndOtherSchemesDoNot)
{
    TempFolder tmp;
    makeFile(tmp.file(QStringLiteral("plan.pdf")), kReadable, kPdf);
    makeFile(tmp.file(QStringLiteral("run.sh")), kExecutable);
    makeFile(tmp.file(QStringLiteral("start.desktop")), kReadable);

    // A row fills either opened or message. An empty opened means that the shell must receive
    // nothing and that message is the whole prompt.
    struct Case { const char* name; QString path; QUrl opened; QString message; };
    // Tail of the prompt. The text before it is the path exactly as it was passed in, so a file
    // link is shown as the link, not as the local path behind it.
    const QString program = QStringLiteral(" ' is a program. Programs are not started from here.");
    const QString refused = QStringLiteral(" ' cannot be opened. Only web and mail links and documents can be opened.");
    const Case cases[] = {
        {"https link", QStringLiteral("https://example.com/a?b=c"), QUrl(QStringLiteral("https://example.com/a?b=c")), {}},
        {"http link", QStringLiteral("HTTP://example.com/"), QUrl(QStringLiteral("http://example.com/")), {}},
        {"mail link", QStringLiteral("mailto:ann@example.com"), QUrl(QStringLiteral("mailto:ann@example.com")), {}},
        {"document", tmp.file(QStringLiteral("plan.pdf")), QUrl::fromLocalFile(tmp.file(QStringLiteral("plan.pdf"))), {}},
        {"file link to a document", QUrl::fromLocalFile(tmp.file(QStringLiteral("plan.pdf"))).toString(),
         QUrl::fromLocalFile(tmp.file(QStringLiteral("plan.pdf"))), {}},
        {"folder", tmp.path(), QUrl::fromLocalFile(tmp.path()), {}},
        {"executable file", tmp.file(QStringLiteral("run.sh")), {},
         QStringLiteral("File ' ") + tmp.file(QStringLiteral("run.sh")) + program},
        {"file link to an executable", QUrl::fromLocalFile(tmp.file(QStringLiteral("run.sh"))).toString(), {},
         QStringLiteral("File ' ") + QUrl::fromLocalFile(tmp.file(QStringLiteral("run.sh"))).toString() + program},
        {"desktop entry", tmp.file(QStringLiteral("start.desktop")), {},
         QStringLiteral("File ' ") + tmp.file(QStringLiteral("start.desktop")) + program},
        {"script scheme", QStringLiteral("javascript:alert(1)"), {}, QStringLiteral("' javascript:alert(1)") + refused},
        {"ftp link", QStringLiteral("ftp://example.com/f"), {}, QStringLiteral("' ftp://example.com/f") + refused},
        {"missing file, named as it is", tmp.file(QStringLiteral("Gone.pdf")), {},
         QStringLiteral("File ' ") + tmp.file(QStringLiteral("Gone.pdf")) + QStringLiteral(" ' not found.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New recorders for each case, so the counts below start at zero.
        RecordingShellPort shell;
        ScriptedMessagePort messages;
        OpenDocument(c.path);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(shell.opened.isEmpty());
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().prompt, c.message);
            EXPECT_EQ(messages.last().title, QStringLiteral("Shell Operation Failure"));
            EXPECT_EQ(messages.last().icon, MsgIcon::Information);
        } else {
            ASSERT_EQ(shell.opened.size(), 1);
            EXPECT_EQ(shell.opened.first(), c.opened);
            EXPECT_EQ(messages.count(), 0);
        }
    }
}

TEST(OpenDocument, ScriptsAreRefusedByTheirTargetNameAndContentNotByTheExecutableMark)
{
    TempFolder tmp;
    const auto at = [&tmp](const char* name) { return tmp.file(QString::fromLatin1(name)); };
    // No file in this test carries the executable mark, so a refusal has to come from the name,
    // the link's target or the content.
    makeFile(at("evil.desktop"), kReadable, "[Desktop Entry]\nType=Application\nExec=sh -c 'touch owned'\n");
    // link takes the target first and the name of the new link second: notes.txt is the
    // harmless-looking name that leads to the desktop entry.
    ASSERT_TRUE(QFile::link(at("evil.desktop"), at("notes.txt")));
    makeFile(at("run.sh"), kReadable, "echo hello\n");
    makeFile(at("tool.py"), kReadable, "import os\n");
    makeFile(at("report.pl"), kReadable, "print 1;\n");
    makeFile(at("tool.AppImage"), kReadable, "not a real image\n");
    makeFile(at("readme.txt"), kReadable, kScript);
    makeFile(at("notes-bash.txt"), kReadable, "#!/usr/bin/env bash\nrm -rf ~\n");
    makeFile(at("letter.txt"), kReadable, "Dear Ann,\nsee you on Monday.\n");
    makeFile(at("photo.png"), kReadable, kPng);
    ASSERT_TRUE(QFile::link(at("photo.png"), at("holiday.txt")));
    // The target gone.pdf is never created, so the link itself exists but leads nowhere.
    ASSERT_TRUE(QFile::link(at("gone.pdf"), at("dangling.pdf")));

    struct Case { const char* name; QString path; QString opened; QString message; };
    const QString program = QStringLiteral(" ' is a program. Programs are not started from here.");
    // The prompt names the path the user gave, even when it is the link's target that caused the
    // refusal.
    const auto refused = [&program](const QString& path) { return QStringLiteral("File ' ") + path + program; };
    const auto url = [](const QString& path) { return QUrl::fromLocalFile(path).toString(); };
    // Name and content are judged after links are followed. readme.txt is refused because its
    // content starts with an interpreter line, and notes.txt because it leads to a desktop entry;
    // holiday.txt leads to a picture and is opened under the picture's own path.
    const Case cases[] = {
        {"text name linked to a desktop entry", at("notes.txt"), {}, refused(at("notes.txt"))},
        {"file link to that name", url(at("notes.txt")), {}, refused(url(at("notes.txt")))},
        {"shell script not marked executable", at("run.sh"), {}, refused(at("run.sh"))},
        {"file link to that script", url(at("run.sh")), {}, refused(url(at("run.sh")))},
        {"Python script", at("tool.py"), {}, refused(at("tool.py"))},
        {"Perl script", at("report.pl"), {}, refused(at("report.pl"))},
        {"AppImage", at("tool.AppImage"), {}, refused(at("tool.AppImage"))},
        {"text name, shell script by content", at("readme.txt"), {}, refused(at("readme.txt"))},
        {"text name, any interpreter line", at("notes-bash.txt"), {}, refused(at("notes-bash.txt"))},
        {"real text file", at("letter.txt"), at("letter.txt"), {}},
        {"picture", at("photo.png"), at("photo.png"), {}},
        {"file link to the picture", url(at("photo.png")), at("photo.png"), {}},
        {"text name linked to the picture opens the picture", at("holiday.txt"), at("photo.png"), {}},
        {"dangling link", at("dangling.pdf"), {},
         QStringLiteral("File ' ") + at("dangling.pdf") + QStringLiteral(" ' not found.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingShellPort shell;
        ScriptedMessagePort messages;
        OpenDocument(c.path);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(shell.opened.isEmpty());
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().prompt, c.message);
        } else {
            ASSERT_EQ(shell.opened.size(), 1);
            // The shell receives the resolved path. canonicalFilePath also resolves links in the
            // temporary folder's own path, so the comparison holds where that folder is reached
            // through one.
            EXPECT_EQ(shell.opened.first(), QUrl::fromLocalFile(QFileInfo(c.opened).canonicalFilePath()));
            EXPECT_EQ(messages.count(), 0);
        }
    }
}

TEST(OpenDocument, ShellFailuresAreReportedInTheirOwnBox)
{
    // Each block below has its own ports, which are gone before the next block creates new ones.
    TempFolder tmp;
    makeFile(tmp.file(QStringLiteral("plan.pdf")), kReadable, kPdf);

    {
        SCOPED_TRACE("no program for the document");
        RecordingShellPort shell;
        // The document passes the checks and it is the shell that turns it down, so the message
        // speaks of a missing program and not of a missing file.
        shell.accepts = false;
        ScriptedMessagePort messages;
        OpenDocument(tmp.file(QStringLiteral("plan.pdf")));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("File ' ") + tmp.file(QStringLiteral("plan.pdf"))
                                              + QStringLiteral(" ' is not associated with any program."));
    }
    {
        SCOPED_TRACE("a relative file is taken in the folder");
        RecordingShellPort shell;
        ScriptedMessagePort messages;
        // File and folder are passed separately here; the shell must get the two joined as one
        // full file URL.
        RunShellCommand(ShellOpen, QStringLiteral("plan.pdf"), tmp.path(), SW_SHOWNORMAL, QString());
        ASSERT_EQ(shell.opened.size(), 1);
        EXPECT_EQ(shell.opened.first(), QUrl::fromLocalFile(tmp.file(QStringLiteral("plan.pdf"))));
    }
    {
        SCOPED_TRACE("missing folder");
        RecordingShellPort shell;
        ScriptedMessagePort messages;
        // plan.pdf cannot exist there either, but the message names the folder, the first thing
        // that is missing.
        RunShellCommand(ShellOpen, QStringLiteral("plan.pdf"), QStringLiteral("/no/Such"), SW_SHOWNORMAL, QString());
        EXPECT_TRUE(shell.opened.isEmpty());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("Path ' /no/Such ' not found."));
    }
    {
        SCOPED_TRACE("the print verb runs nothing");
        RecordingShellPort shell;
        ScriptedMessagePort messages;
        // The document exists and can be opened, so the message is due to the verb alone.
        RunShellCommand(ShellPrint, tmp.file(QStringLiteral("plan.pdf")), QString(), SW_SHOWNORMAL, QString());
        EXPECT_TRUE(shell.opened.isEmpty());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("Unknown error."));
    }
    // Root may read a file whatever its permission bits say, so this block would not be refused
    // under that account.
    if (::geteuid() != 0) {
        SCOPED_TRACE("unreadable document");
        // Write permission without read permission: the file is found, but its content cannot be
        // examined.
        makeFile(tmp.file(QStringLiteral("secret.pdf")), QFileDevice::WriteOwner);
        RecordingShellPort shell;
        ScriptedMessagePort messages;
        OpenDocument(tmp.file(QStringLiteral("secret.pdf")));
        EXPECT_TRUE(shell.opened.isEmpty());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("Access denied."));
    }
}

TEST(OpenDocument, FailureTextsOfTheShellResults)
{
    // Only some texts carry a name: 2 and 31 show the file and 3 shows the folder. The folder is
    // empty here, so only the blanks around it remain between the quotes.
    struct Case { int result; const char* text; };
    // 0, 4 and -3 all fall back to the same text, so a result without a wording of its own still
    // gives the user a message.
    const Case cases[] = {
        {0, "Unknown error."},
        {4, "Unknown error."},
        {-3, "Unknown error."},
        {2, "File ' /Home/b.txt ' not found."},
        {3, "Path '  ' not found."},
        {8, "Out of Memory."},
        {27, "Incomplete or invalid file association."},
        {31, "File ' /Home/b.txt ' is not associated with any program."},
        {32, "DLL not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(ShellFailureText(c.result, QStringLiteral("/Home/b.txt"), QString()), QString::fromLatin1(c.text));
    }
}
