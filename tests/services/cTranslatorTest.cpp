/*
 * Checks the translator against small strings databases written to temporary folders: lookups,
 * edits, failures, the texts handed to controls, and the choice of file and language. StringsFile
 * builds a database and hands out translators pointed at it, then reads the rows back over its own
 * connection, so a test can compare what was stored with what the translator says. Failed lookups
 * reach the caller as exceptions, while SaveData and UpdateData report through the message port,
 * which the tests replace with a recording one. The routine's terms and the program state are
 * shared by the whole process, so tests that change them must put them back.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/TranslatableControls.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Row = std::pair<QString, QVariant>;  // key, English (invalid = Null)

// A strings database in a temporary folder, made with the program's layer.
class StringsFile {
public:
    explicit StringsFile(const std::vector<Row>& rows, const QString& name = QStringLiteral("strings.vtt"))
        : path(folder.file(name))
    {
        // The table is made without a unique index on Key, which lets a test store "Dup" and "DUP"
        // side by side. Rows go in one by one in the order given, and an invalid QVariant becomes
        // a Null text.
        db::Database d = db::Database::create(path);
        d.appendTable(db::TableDef(QStringLiteral("Strings"))
                          .text(QStringLiteral("Key"), 120)
                          .field(QStringLiteral("English"), db::FieldType::Memo));
        for (const auto& [key, text] : rows)
            d.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"), {key, text});
    }

    // Every (Key, English) row, in the order of the file.
    std::vector<std::pair<QString, QString>> rows() const
    {
        // Opens the file anew on each call, so the result comes from the database and not from
        // anything a translator holds. Ordering by rowid gives the order of insertion, which the
        // comparisons with Rows rely on.
        db::Database d = db::Database::open(path);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT Key, English FROM Strings ORDER BY rowid"));
        std::vector<std::pair<QString, QString>> out;
        for (; !rs.isEOF(); rs.MoveNext())
            out.emplace_back(rs.text(QStringLiteral("Key")), rs.text(QStringLiteral("English")));
        return out;
    }

    cTranslator translator() const
    {
        // Only the file name is set; the language stays as the constructor chose it. Each call
        // gives a new translator that has looked nothing up yet.
        cTranslator t;
        t.FileName = path;
        return t;
    }

    // Must be declared before `path`: members are initialised in the order of declaration, and the
    // constructor calls `folder.file` to work out the path.
    TempFolder folder;
    QString path;
};

using Rows = std::vector<std::pair<QString, QString>>;

} // namespace

TEST(cTranslatorLookup, KeysMatchTrimmedAndWithoutCaseMissingOnesReadNa)
{
    StringsFile strings({{QStringLiteral("frmPrint.Caption"), QStringLiteral("Print")},
                         {QStringLiteral("Goal"), QStringLiteral("Goal")}});
    // The last case shows that the whole key has to match: "frmPrint" is only the beginning of a
    // stored key and so counts as missing.
    struct Case { const char* name; QString key; QString expected; };
    const Case cases[] = {
        {"exact key", QStringLiteral("frmPrint.Caption"), QStringLiteral("Print")},
        {"spaces around the key", QStringLiteral("  frmPrint.Caption "), QStringLiteral("Print")},
        {"key in another case", QStringLiteral("FRMPRINT.caption"), QStringLiteral("Print")},
        {"missing key", QStringLiteral("frmPrint.NoSuchKey"), QStringLiteral("n/a")},
        {"empty key", QString(), QStringLiteral("n/a")},
        {"blank key", QStringLiteral("   "), QStringLiteral("n/a")},
        {"key that is a prefix", QStringLiteral("frmPrint"), QStringLiteral("n/a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new translator for each case, so the check of Contents cannot pass on a value left by
        // the case before.
        cTranslator t = strings.translator();
        EXPECT_EQ(t.GetContents(c.key), c.expected);
        EXPECT_EQ(t.Contents, c.expected);
        EXPECT_EQ(t.GetTranslatedContents(c.key), c.expected);
    }
}

// Lookup and update settle on the first matching row in file order, while Remove deletes every row
// whose key matches without regard to case.
TEST(cTranslatorLookup, TwoRowsWithOneKeyReadAndUpdateTheFirstRemoveDeletesBoth)
{
    StringsFile strings({{QStringLiteral("Dup"), QStringLiteral("first")},
                         {QStringLiteral("Other"), QStringLiteral("stays")},
                         {QStringLiteral("DUP"), QStringLiteral("second")}});
    cTranslator t = strings.translator();
    EXPECT_EQ(t.GetContents(QStringLiteral("dup")), QStringLiteral("first"));

    t.Key = QStringLiteral("Dup");
    // Contents has to be set after the lookup above, because a lookup leaves its own result there.
    t.Contents = QStringLiteral("changed");
    t.UpdateData();
    EXPECT_EQ(strings.rows(), (Rows{{QStringLiteral("Dup"), QStringLiteral("changed")},
                                    {QStringLiteral("Other"), QStringLiteral("stays")},
                                    {QStringLiteral("DUP"), QStringLiteral("second")}}));

    // The spaces and the lower case show that Remove matches keys as loosely as a lookup does.
    t.Key = QStringLiteral(" dup ");
    t.Remove();
    EXPECT_EQ(strings.rows(), (Rows{{QStringLiteral("Other"), QStringLiteral("stays")}}));
}

TEST(cTranslatorLookup, TheTextsOfASettledFileAreHeldAndAChangeShowsAtTheNextLookup)
{
    StringsFile strings({{QStringLiteral("Fine"), QStringLiteral("fine")},
                         {QStringLiteral("NullText"), QVariant()},
                         {QStringLiteral("Dup"), QStringLiteral("first")},
                         {QStringLiteral("DUP"), QStringLiteral("second")}});
    // A file last changed an hour ago has settled: its texts are held.
    const auto settle = [&] {
        // ReadWrite opens the file without emptying it, and the time can be set only while it is
        // open. A failed ASSERT_TRUE leaves just this lambda, not the test.
        QFile f(strings.path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    };
    settle();
    cTranslator t = strings.translator();
    struct Case { const char* name; QString key; QString expected; };
    const Case cases[] = {
        {"exact key", QStringLiteral("Fine"), QStringLiteral("fine")},
        {"key in another case, with spaces", QStringLiteral(" fINE "), QStringLiteral("fine")},
        {"the first of two rows", QStringLiteral("dup"), QStringLiteral("first")},
        {"missing key", QStringLiteral("Fin"), QStringLiteral("n/a")},
        {"blank key", QStringLiteral(" "), QStringLiteral("n/a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.GetContents(c.key), c.expected);
    }
    // A row with a Null text is an error, not a missing key, so it throws instead of reading
    // "n/a", also when the texts are held.
    EXPECT_THROW(t.GetContents(QStringLiteral("NullText")), AppError);

    // Held, the texts answer while another process holds the file locked.
    {
        QProcess holder;
        holder.start(QStringLiteral(VANTREL_DBHOLDER), {strings.path});
        // The helper prints "ready" once it has the file. Without this wait the lookup could run
        // before the lock is in place and prove nothing.
        ASSERT_TRUE(holder.waitForReadyRead(30000));
        ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
        EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("fine"));
        // Closing its input tells the helper to end. Waiting for that frees the file before the
        // next block writes to it.
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(30000));
    }

    // A translator checks the file once (a window builds with one): another
    // writer's change shows in the next translator, and again once the file
    // has settled and its texts are read anew.
    {
        // The block closes this connection before the lookups that follow.
        db::Database d = db::Database::open(strings.path);
        d.execute(QStringLiteral("UPDATE Strings SET English = 'changed' WHERE Key = 'Fine'"));
    }
    // The same translator still answers with the old text; only the new one below notices the
    // update.
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("fine"));
    t = strings.translator();
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("changed"));
    // The update made the file recent again, so its time is moved back once more to reach the
    // state in which texts are held.
    settle();
    t = strings.translator();
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("changed"));
    // The translator's own write shows at its next lookup.
    t.Key = QStringLiteral("Fine");
    t.Remove();
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("n/a"));
    // The translator is deliberately not replaced here: after its own write it has to give the
    // right answers for the removed key and for one that stayed, with the file settled again.
    settle();
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("n/a"));
    EXPECT_EQ(t.GetContents(QStringLiteral("Dup")), QStringLiteral("first"));

    // Another language is read from its own column.
    t.Language = QStringLiteral("Deutsch");
    // The language is used as the name of a column. The table has only English, so the lookup
    // throws instead of falling back to the held English texts.
    EXPECT_THROW(t.GetContents(QStringLiteral("Dup")), db::DbError);
}

TEST(cTranslatorLookup, TranslatedContentsPutsInEveryTermWhileContentsKeepsTheStoredText)
{
    // Holds each term and both names once, and then a token in lower case, which must come through
    // unchanged because tokens are matched by case.
    const QString stored = QStringLiteral("[*_OBJECTIVE_*]/[*_GOAL_*]/[*_TASK_*]/[*_APPOINTMENT_*]/[*_CREED_*]/"
                                          "[*_QUESTION_*]/[*_STIMULANT_*] for [*_FIRST_*] [*_LAST_*], [*_goal_*]");
    StringsFile strings({{QStringLiteral("AllTokens"), stored}});
    cRoutine& routine = cRoutine::instance();
    // Copies only the RoutinePreferences part of the shared routine, which is the part changed
    // below.
    const RoutinePreferences saved = routine;
    routine.ObjectiveTerm = QStringLiteral("Dream");
    routine.GoalTerm = QStringLiteral("Aim");
    routine.TaskTerm = QStringLiteral("Job");
    routine.AppointmentTerm = QStringLiteral("Meeting");
    routine.CreedTerm = QStringLiteral("Belief");
    routine.QuestionTerm = QStringLiteral("Query");
    routine.StimulantTerm = QStringLiteral("Spark");
    routine.First = QStringLiteral("Ada");
    routine.Last = QStringLiteral("Byron");

    cTranslator t = strings.translator();
    EXPECT_EQ(t.GetTranslatedContents(QStringLiteral("AllTokens")),
              QStringLiteral("Dream/Aim/Job/Meeting/Belief/Query/Spark for Ada Byron, [*_goal_*]"));
    // Contents keeps the tokens even after a translated lookup, so the finished terms do not take
    // the place of the stored text.
    EXPECT_EQ(t.Contents, stored);
    EXPECT_EQ(t.GetContents(QStringLiteral("AllTokens")), stored);

    // The cast assigns the base part alone and leaves the rest of the routine as it is. The checks
    // above are EXPECT and not ASSERT: an ASSERT that failed would return early and leave these
    // terms to later tests.
    static_cast<RoutinePreferences&>(routine) = saved;
}

TEST(cTranslatorEditing, SaveDataRefusesAnExistingKeyAndStoresANewOne)
{
    ScriptedMessagePort box;
    StringsFile strings({{QStringLiteral("Task"), QStringLiteral("Task")}});
    cTranslator t = strings.translator();

    // Differs from the stored "Task" only by case, which is enough to count as an existing key.
    t.Key = QStringLiteral("TASK");
    t.Contents = QStringLiteral("Job");
    // SaveData returns 0 when nothing was stored and 1 when the row was added.
    EXPECT_EQ(t.SaveData(), 0);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.last().icon, MsgIcon::Critical);
    EXPECT_EQ(box.last().prompt, QStringLiteral("Key already exists."));
    EXPECT_EQ(box.last().title, QStringLiteral("Key Exists"));
    EXPECT_EQ(strings.rows(), (Rows{{QStringLiteral("Task"), QStringLiteral("Task")}}));

    // The port keeps counting, so it is emptied before the check that a successful save shows no
    // message.
    box.clear();
    // The spaces around the key are dropped before it is stored, as the rows below show.
    t.Key = QStringLiteral(" Appointment ");
    t.Contents = QStringLiteral("Appointment");
    EXPECT_EQ(t.SaveData(), 1);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(strings.rows(), (Rows{{QStringLiteral("Task"), QStringLiteral("Task")},
                                    {QStringLiteral("Appointment"), QStringLiteral("Appointment")}}));
    EXPECT_EQ(strings.translator().GetContents(QStringLiteral("appointment")), QStringLiteral("Appointment"));
}

TEST(cTranslatorEditing, UpdateDataOnAMissingKeySaysSoAndWritesNothing)
{
    ScriptedMessagePort box;
    StringsFile strings({{QStringLiteral("Task"), QStringLiteral("Task")}});
    cTranslator t = strings.translator();
    // "Tasks" only begins like the stored "Task", so an update that matched loosely would change
    // that row.
    t.Key = QStringLiteral("Tasks");
    t.Contents = QStringLiteral("Jobs");
    t.UpdateData();
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.last().icon, MsgIcon::Critical);
    EXPECT_EQ(box.last().prompt, QStringLiteral("Key not found."));
    EXPECT_EQ(box.last().title, QStringLiteral("Key Error"));
    EXPECT_EQ(strings.rows(), (Rows{{QStringLiteral("Task"), QStringLiteral("Task")}}));
}

TEST(cTranslatorEditing, AQuoteInAKeyIsStoredFoundAndRemovedLiterally)
{
    ScriptedMessagePort box;
    StringsFile strings({{QStringLiteral("A"), QStringLiteral("a")}, {QStringLiteral("B"), QStringLiteral("b")}});
    cTranslator t = strings.translator();
    const QString quoted = QStringLiteral("It's");
    // Pasted into the text of a query, this key would make the condition true for every row.
    // Passed as a value it is just a key that no row has.
    const QString injection = QStringLiteral("x' OR '1'='1");

    t.Key = quoted;
    t.Contents = QStringLiteral("with a quote");
    EXPECT_EQ(t.SaveData(), 1);
    EXPECT_EQ(t.GetContents(quoted), QStringLiteral("with a quote"));
    EXPECT_EQ(t.GetContents(injection), QStringLiteral("n/a"));

    // Neither call may touch a row. Remove stays silent about a key it does not find, while
    // UpdateData shows a message, and that accounts for the single one counted at the end.
    t.Key = injection;
    t.Remove();
    t.Key = injection;
    t.Contents = QStringLiteral("overwritten");
    t.UpdateData();
    // The two rows from the start and the quoted key saved above.
    EXPECT_EQ(strings.rows().size(), 3u);

    t.Key = quoted;
    t.Remove();
    EXPECT_EQ(strings.rows(), (Rows{{QStringLiteral("A"), QStringLiteral("a")}, {QStringLiteral("B"), QStringLiteral("b")}}));
    EXPECT_EQ(box.count(), 1);  // only UpdateData's "Key not found."
}

TEST(cTranslatorFailures, ALookupThatCannotReadPassesTheFailureToItsCaller)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;
    StringsFile strings({{QStringLiteral("NullText"), QVariant()}, {QStringLiteral("Fine"), QStringLiteral("fine")}});

    cTranslator missingFile = strings.translator();
    missingFile.FileName = strings.folder.file(QStringLiteral("absent.vtt"));
    EXPECT_THROW(missingFile.GetContents(QStringLiteral("Fine")), AppError);
    EXPECT_THROW(missingFile.GetTranslatedContents(QStringLiteral("Fine")), AppError);
    // A failed lookup must not leave a new, empty database at the path it was given.
    EXPECT_FALSE(QFileInfo::exists(missingFile.FileName));

    cTranslator nullText = strings.translator();
    EXPECT_THROW(nullText.GetContents(QStringLiteral("NullText")), AppError);

    cTranslator noColumn = strings.translator();
    noColumn.Language = QStringLiteral("Deutsch");
    EXPECT_THROW(noColumn.GetContents(QStringLiteral("Fine")), db::DbError);

    cTranslator keyAsLanguage = strings.translator();
    // Key is a real column of the table, so the query alone would succeed and return the key as
    // its own text. The translator has to refuse it as a language.
    keyAsLanguage.Language = QStringLiteral("Key");
    EXPECT_THROW(keyAsLanguage.GetContents(QStringLiteral("Fine")), db::DbError);

    // The copy takes over the file name, so it points at the same absent file. Remove passes its
    // failure on as a lookup does, unlike SaveData and UpdateData.
    cTranslator removeFromMissing = missingFile;
    removeFromMissing.Key = QStringLiteral("Fine");
    EXPECT_THROW(removeFromMissing.Remove(), AppError);

    // Neither a message nor a beep: the exception is the only sign of these failures, and it is
    // for the caller to handle it.
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(feedback.beeps, 0);
    // The database is closed again after each failure.
    EXPECT_FALSE(db::Database::isOpenInProcess(strings.path));
    // After all the failures a new translator still reads the same file.
    EXPECT_EQ(strings.translator().GetContents(QStringLiteral("Fine")), QStringLiteral("fine"));
}

TEST(cTranslatorFailures, ALookupBlockedByAnotherProcessFailsWithinAFractionOfASecond)
{
    StringsFile strings({{QStringLiteral("Fine"), QStringLiteral("fine")}});
    cTranslator t = strings.translator();
    // The file has just been written and so has not settled. Its texts are not held, which is why
    // the same translator sees the change below and why the lock later blocks it.
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("fine"));
    // The lookups' connection stays open; a change by another writer shows
    // at the next lookup all the same.
    {
        db::Database d = db::Database::open(strings.path);
        d.execute(QStringLiteral("UPDATE Strings SET English = 'changed'"));
    }
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("changed"));

    QProcess holder;
    holder.start(QStringLiteral(VANTREL_DBHOLDER), {strings.path});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    // Started only after the helper has reported "ready", so the time the helper takes to start
    // does not count towards the limit of 1500 milliseconds.
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(t.GetContents(QStringLiteral("Fine")), AppError);
    EXPECT_LT(timer.elapsed(), 1500);
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    // Once the other process has ended, the same translator reads again without being set up anew.
    EXPECT_EQ(t.GetContents(QStringLiteral("Fine")), QStringLiteral("changed"));
}

TEST(cTranslatorFiles, TheBuiltStringsDatabaseHoldsEachKeyOnceWhateverItsCase)
{
    TempFolder tmp;
    const QString copy = tmp.file(QStringLiteral("copy.vtt"));
    // Works on a copy, because the insert further down would otherwise be tried on the built
    // database itself.
    ASSERT_TRUE(QFile::copy(BuiltStringsPath(), copy));
    db::Database d = db::Database::open(copy);
    QString plan;
    // Joins the detail text of every step of SQLite's plan. "USING INDEX" in it means that a
    // lookup by key searches an index instead of reading the whole table.
    for (db::Query q(d, QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM Strings WHERE Key = ?"), {QStringLiteral("x")});
         q.next();)
        plan += q.text(q.column(QStringLiteral("detail")));
    EXPECT_TRUE(plan.contains(QLatin1String("USING INDEX"))) << plan.toStdString();
    try {
        // The key is in capitals, so the refusal shows that the built table compares keys without
        // regard to case, unlike the tables StringsFile makes. ADD_FAILURE records the failure
        // when the insert goes through.
        d.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES ('MDIMAIN.MNUFILENEW.CAPTION', 'x')"));
        ADD_FAILURE() << "a key stored twice";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrStoreRefused);
    }
}

TEST(cTranslatorFailures, EditingFailuresGoToTheErrorReporter)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;
    StringsFile strings({{QStringLiteral("Fine"), QStringLiteral("fine")}});
    cTranslator t = strings.translator();
    // The table has no such column, so both edits below fail inside the database and not on a
    // check of the key.
    t.Language = QStringLiteral("Deutsch");
    t.Key = QStringLiteral("New");
    t.Contents = QStringLiteral("neu");
    // The same 0 as for a key that already exists; only the message tells the two apart.
    EXPECT_EQ(t.SaveData(), 0);
    ASSERT_EQ(box.count(), 1);
    EXPECT_TRUE(box.last().prompt.contains(QStringLiteral("cTranslator - SaveData"))) << box.last().prompt.toStdString();

    t.Key = QStringLiteral("Fine");
    t.UpdateData();
    // The port was not cleared, so the second failure brings the count to two.
    ASSERT_EQ(box.count(), 2);
    EXPECT_TRUE(box.last().prompt.contains(QStringLiteral("cTranslator - UpdateData"))) << box.last().prompt.toStdString();
    EXPECT_EQ(strings.rows(), (Rows{{QStringLiteral("Fine"), QStringLiteral("fine")}}));
}

namespace {
// Notes each setter's name with its text in order of calling, so one comparison checks the texts,
// the order and that no setter was called twice.
struct RecordingDateControl : TranslatableDateControl {
    void setCalDayHeader(const QString& text) override { calls.emplace_back(QStringLiteral("CalDayHeader"), text); }
    void setDayNames(const QString& text) override { calls.emplace_back(QStringLiteral("DayNames"), text); }
    void setMonthNames(const QString& text) override { calls.emplace_back(QStringLiteral("MonthNames"), text); }
    void setCalTodayText(const QString& text) override { calls.emplace_back(QStringLiteral("CalTodayText"), text); }
    Rows calls;
};
struct RecordingColorControl : TranslatableColorControl {
    void setPalButtonText(const QString& text) override { buttonText = text; }
    QString buttonText;
};
} // namespace

TEST(cTranslatorControls, DateAndColourWidgetsGetTheirStoredTextsWithoutTerms)
{
    // CalTodayText is left out on purpose: the control then receives "n/a" like any other lookup
    // without a row. The tokens in two of the texts have to arrive unchanged, since these controls
    // get the stored text.
    StringsFile strings({{QStringLiteral("DateControl.CalDayHeader"), QStringLiteral("S M T W T F S")},
                         {QStringLiteral("DateControl.DayNames"), QStringLiteral("[*_GOAL_*] days")},
                         {QStringLiteral("DateControl.MonthNames"), QStringLiteral("months")},
                         {QStringLiteral("ColorControl.ButtonText"), QStringLiteral("More [*_TASK_*]")}});
    cTranslator t = strings.translator();
    RecordingDateControl date;
    t.TranslateDropDownDate(date);
    EXPECT_EQ(date.calls, (Rows{{QStringLiteral("CalDayHeader"), QStringLiteral("S M T W T F S")},
                                {QStringLiteral("DayNames"), QStringLiteral("[*_GOAL_*] days")},
                                {QStringLiteral("MonthNames"), QStringLiteral("months")},
                                {QStringLiteral("CalTodayText"), QStringLiteral("n/a")}}));
    RecordingColorControl colour;
    t.TranslateDropDownColor(colour);
    EXPECT_EQ(colour.buttonText, QStringLiteral("More [*_TASK_*]"));
}

TEST(cTranslatorFiles, EditorWritesGoToAPerUserCopyNeverToTheInstalledFile)
{
    ScriptedMessagePort box;
    StringsFile installed({{QStringLiteral("Task"), QStringLiteral("Task")}}, QStringLiteral("Vantrel2008.vtt"));
    TempFolder home;
    const QString copy = home.file(QStringLiteral("user/Vantrel2008.vtt"));
    // Both this path and the user copy's path are shared by the whole process, so the old value is
    // kept for the end of the test.
    const QString savedPath = ProgramState::current().StringsDBPath;
    ProgramState::current().StringsDBPath = installed.path;
    cTranslator::SetUserCopyPath(copy);

    // As long as no user copy exists, the installed file is the one to read.
    EXPECT_EQ(cTranslator::StringsDatabaseToRead(), installed.path);
    cTranslator t;
    EXPECT_EQ(t.FileName, installed.path);
    EXPECT_EQ(t.Language, QStringLiteral("English"));
    t.Key = QStringLiteral("Task");
    t.Contents = QStringLiteral("Job");
    // The first write makes the user copy, changes the row there and points this translator at it.
    // Translators created afterwards start with the copy.
    t.UpdateData();

    EXPECT_EQ(t.FileName, copy);
    EXPECT_EQ(cTranslator::StringsDatabaseToRead(), copy);
    EXPECT_EQ(cTranslator().GetContents(QStringLiteral("Task")), QStringLiteral("Job"));
    EXPECT_EQ(installed.rows(), (Rows{{QStringLiteral("Task"), QStringLiteral("Task")}}));

    // A later write keeps the user's earlier changes.
    cTranslator again;
    again.Key = QStringLiteral("Goal");
    again.Contents = QStringLiteral("Aim");
    // If this write began again from the installed file, the text "Job" stored above would be
    // lost.
    EXPECT_EQ(again.SaveData(), 1);
    EXPECT_EQ(cTranslator().GetContents(QStringLiteral("Task")), QStringLiteral("Job"));
    EXPECT_EQ(cTranslator().GetContents(QStringLiteral("Goal")), QStringLiteral("Aim"));
    // The key "Goal" went into the copy, so the installed table still has its single row.
    EXPECT_EQ(installed.rows().size(), 1u);
    EXPECT_EQ(box.count(), 0);

    // Both settings are undone, because the temporary folders go away with this test and later
    // translators would otherwise look for files in them.
    cTranslator::SetUserCopyPath(QString());
    ProgramState::current().StringsDBPath = savedPath;
}

TEST(cTranslatorFiles, ATranslatorTakesTheUserLanguageWhenItIsCreated)
{
    ProgramStateGuard guard;
    // A reference into the shared state, so each assignment below changes what the next translator
    // sees.
    QString& language = ProgramState::current().UserLanguage;

    language = QStringLiteral("Deutsch");
    cTranslator german;
    language = QString();
    cTranslator beforeSettingsAreRead;
    // Changed after both translators exist, so the checks show that each kept the language from
    // its creation. An empty language falls back to English.
    language = QStringLiteral("Français");

    EXPECT_EQ(german.Language, QStringLiteral("Deutsch"));
    EXPECT_EQ(beforeSettingsAreRead.Language, QStringLiteral("English"));
}
