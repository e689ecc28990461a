// The strings table under data/: every key the code looks up has a row,
// texts that land in sized columns fit them, and the build tool turns the
// table into the strings database or refuses it with a clear message.

#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/TempFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString kSourceDir = QStringLiteral(VANTREL_SOURCE_DIR);

// Key -> English text, as the build tool reads them (escapes left as written).
std::map<QString, QString> readTable()
{
    // Keys are folded to lower case here, so whoever looks one up must fold it the same way.
    // `emplace` keeps the first of two rows whose keys fold alike, and a file that does not open
    // gives an empty map, which callers have to check for.
    std::map<QString, QString> rows;
    QFile f(kSourceDir + QStringLiteral("/data/strings.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line without a tab gives -1 and a line that starts with one gives 0, so both are
        // passed over; any further tab stays in the text.
        if (tab > 0)
            rows.emplace(line.left(tab).toLower(), line.mid(tab + 1));
    }
    return rows;
}

struct KeyUse {
    QString key;
    QString where;
};

// Literal keys handed to the translator anywhere under src/.
std::vector<KeyUse> keysUsedInSources()
{
    // The key may stand bare, after a `u` prefix, or inside QStringLiteral or QLatin1String. Group
    // 1 is the text between the quotes with its escapes as written. A key passed as a variable has
    // no quote at that place and is not picked up.
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:GetContents|GetTranslatedContents|TranslationKey)\s*\(\s*(?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*|u)?"((?:[^"\\]|\\.)*)")re"));
    std::vector<KeyUse> uses;
    QDirIterator it(kSourceDir + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const int line = int(text.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
            // The extra 1 drops the slash after the source folder, which leaves a path such as
            // "src/...".
            uses.push_back({match.captured(1), QStringLiteral("%1:%2").arg(path.mid(kSourceDir.size() + 1)).arg(line)});
        }
    }
    return uses;
}

int runTool(const QStringList& args, QString* errors = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(VANTREL_MAKESTRINGS), args);
    // A tool that does not start, runs longer than a minute or crashes gives -1, which keeps those
    // cases apart from the 0 and 1 the tests expect. On this early return `errors` is left
    // untouched.
    if (!tool.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile f(path);
    // ASSERT_TRUE needs a function returning void, and it leaves only this helper: the calling
    // test goes on after a failure. Opening for writing empties an existing file, and the QFile
    // closes on return, so the tool then reads the complete contents.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

} // namespace

TEST(StringsTable, EveryKeyLookedUpInTheSourcesHasARow)
{
    const auto table = readTable();
    ASSERT_FALSE(table.empty());
    const auto uses = keysUsedInSources();

    // A key completed at run time ("frmSettingsEditor.No%1Msg") needs at
    // least one row that it can stand for.
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    auto hasRow = [&](const QString& key) {
        // The same folding as in readTable, without which a key in mixed case would miss its row.
        const QString folded = key.trimmed().toLower();
        if (!folded.contains(placeholder))
            return table.count(folded) > 0;
        // "frmSettingsEditor.No%1Msg" splits into "frmsettingseditor.no" and "msg". Each piece is
        // escaped so that its dot stands for a dot only, and ".+" between them accepts
        // "frmsettingseditor.no3msg" but not "frmsettingseditor.nomsg".
        QStringList pieces = folded.split(placeholder);
        for (QString& piece : pieces)
            piece = QRegularExpression::escape(piece);
        const QRegularExpression re(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".+"))));
        for (const auto& row : table)
            if (re.match(row.first).hasMatch())
                return true;
        return false;
    };

    // Holds the keys as the sources spell them, so the two checks after the loop depend on case.
    // They matter because a scan that finds nothing would pass the loop without a single check.
    QSet<QString> found;
    for (const auto& use : uses) {
        found.insert(use.key);
        EXPECT_TRUE(hasRow(use.key))
            << "no row in data/strings.tsv for \"" << use.key.toStdString() << "\" (" << use.where.toStdString() << ")";
    }
    // The scan itself works: it sees the translator's own keys.
    EXPECT_TRUE(found.contains(QStringLiteral("DateControl.DayNames")));
    EXPECT_TRUE(found.contains(QStringLiteral("ColorControl.ButtonText")));
}

TEST(StringsTable, KeysBuiltAtRunTimeAndTextsOfSizedColumns)
{
    const auto table = readTable();
    auto textOf = [&](const QString& key) {
        const auto it = table.find(key.toLower());
        return it == table.end() ? QString() : it->second;
    };
    struct Case { QString key; int size; };
    std::vector<Case> cases;
    // The number is padded to two digits, from "Time01" to "Time96": one key for each quarter of
    // an hour in a day.
    for (int n = 1; n <= 96; ++n)  // Times.Name
        cases.push_back({QStringLiteral("Time%1").arg(n, 2, 10, QLatin1Char('0')), 20});
    for (const char* session : {"AM Session", "PM Session", "Weekend Session"})  // DRSessions.Title
        cases.push_back({QString::fromLatin1(session), 60});
    for (const char* term : {"Objective", "Goal", "Task", "Appointment", "Creed", "Question", "Stimulant"}) {
        cases.push_back({QString::fromLatin1(term), 20});  // a routine's terms
        cases.push_back({QStringLiteral("Default %1Term").arg(QString::fromLatin1(term)), 20});
    }
    cases.push_back({QStringLiteral("InitialScratchPadTitle"), 60});
    // A key without a row reads as an empty string here, so it fails the first check instead of
    // slipping through the length limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const QString text = textOf(c.key);
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_LE(text.size(), c.size) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("[*_"))) << "a stored value holds a term token";
    }
    // Slot n begins (n - 1) * 15 minutes after midnight: slot 96 gives 1425 minutes, which is
    // 11:45 PM.
    EXPECT_EQ(textOf(QStringLiteral("Time01")), QStringLiteral("12:00 AM"));
    EXPECT_EQ(textOf(QStringLiteral("Time96")), QStringLiteral("11:45 PM"));
}

TEST(StringsTable, TheBuildMakesTheStringsDatabaseBesideTheProgram)
{
    const QString built = QStringLiteral(VANTREL_BUILD_DIR) + QStringLiteral("/Vantrel2008.vtt");
    ASSERT_TRUE(QFileInfo::exists(built));
    cTranslator t;
    t.FileName = built;
    // Slot 37 begins 36 * 15 = 540 minutes after midnight.
    EXPECT_EQ(t.GetContents(QStringLiteral("Time37")), QStringLiteral("9:00 AM"));
    EXPECT_EQ(t.GetContents(QStringLiteral("frmPassword.lblIncorrectMsg")),
              QStringLiteral("The password you have entered is incorrect.  Please press the [OK] button to try again."));
    // A real line break is expected, so the tool has to convert the escape that readTable leaves
    // as written.
    EXPECT_TRUE(t.GetContents(QStringLiteral("cGoal.CanThisBeMyParent_ChildsLongestADateTooLongMsg")).contains(QLatin1Char('\n')));
}

TEST(StringsTable, TheBuildToolRefusesABadTableWithAClearMessage)
{
    TempFolder folder;
    const QString source = folder.file(QStringLiteral("strings.tsv"));
    const QString target = folder.file(QStringLiteral("Vantrel2008.vtt"));
    struct Case { const char* name; QByteArray table; QString message; };
    // Each table breaks one rule. The cases share one target path, so a file left behind by a
    // refused table would also fail the cases after it, and the successful build has to come last.
    const Case cases[] = {
        {"out of order", "Beta\tb\nAlpha\ta\n", QStringLiteral("\"Alpha\" is out of order")},
        {"duplicate in another case", "Alpha\ta\nalpha\tb\n", QStringLiteral("\"alpha\" is already in the table")},
        {"no tab", "Alpha a\n", QStringLiteral("one tab")},
        {"empty text", "Alpha\t \n", QStringLiteral("no English text")},
        {"unknown escape", "Alpha\ta\\q\n", QStringLiteral("backslash")},
        {"spaces around a key", " Alpha\ta\n", QStringLiteral("spaces around it")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(source, c.table);
        QString errors;
        EXPECT_EQ(runTool({source, target}, &errors), 1);
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("strings.tsv:"))) << "names the line: " << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }

    // After the compiler's own escapes the file holds a backslash and an "n" in the first text and
    // two backslashes in the second; the tool turns them into a line break and one backslash.
    writeFile(source, "A.B\tfirst\\nsecond\nA_C\tC:\\\\x\n");
    ASSERT_EQ(runTool({source, target}), 0);
    cTranslator t;
    t.FileName = target;
    EXPECT_EQ(t.GetContents(QStringLiteral("a.b")), QStringLiteral("first\nsecond"));
    EXPECT_EQ(t.GetContents(QStringLiteral("A_C")), QStringLiteral("C:\\x"));
    // A rebuild replaces the file, as the next translator reads it.
    writeFile(source, "A.B\tchanged\n");
    ASSERT_EQ(runTool({source, target}), 0);
    // A translator that has already answered may go on using the texts it holds, so the rebuilt
    // file is read through a new one.
    t = cTranslator();
    t.FileName = target;
    EXPECT_EQ(t.GetContents(QStringLiteral("A.B")), QStringLiteral("changed"));
    // The key is gone, which shows that the rebuild does not merge with the rows of the earlier
    // file.
    EXPECT_EQ(t.GetContents(QStringLiteral("A_C")), QStringLiteral("n/a"));
}
