// Journal printing on the screen's side, headless: the documents a print
// composes (headings and entries, jobs, nothing found), a long entry printed
// to PDF inside one-inch margins, and the print-journal dialog's load,
// ranges, topic filter, Escape and Print.

#include "JournalFixture.h"

#include "journal/JournalPrintRules.h"
#include "journal/frmJournalPrint.h"
#include "journal/ui/basJournalPrint.h"
#include "routine/cRoutine.h"
#include "testsupport/PdfText.h"
#include "testsupport/ui/TypedDate.h"
#include "ui/DayDateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>

using namespace journaltest;

namespace {

// The tests share four entries, two on D and two on the day after. Composition is checked by
// turning a JournalPrintChoice into jobs and reading the lines of their documents, without a
// printer. Page layout and the dialog are checked by printing to a PDF in the temporary folder and
// reading its text back. The program's routine is one shared object, so it is pointed at the
// test's file before a test and put back afterwards.
const DayNumber D = Days::Make(2025, 3, 10);
// Has to match the Id 5 in SetUp's insert, which gives the topic the name "Work" that the headings
// show.
const DayNumber kWorkTopic = 5;

// Keeps the Ids of the entries it adds, so that tests can tick them and compare them with the
// dialog's choice.
class JournalPrinting : public JournalRoutine {
protected:
    void SetUp() override
    {
        JournalRoutine::SetUp();
        cRoutine& routine = cRoutine::instance();
        // The old values are taken before they are overwritten, because the routine object
        // outlives the test and TearDown has to restore them.
        m_savedFile = routine.FileName;
        m_savedFirst = routine.First;
        routine.FileName = file;
        // The first name makes the heading of topic 0, "James' Journal", which kMine expects.
        routine.First = QStringLiteral("James");
        exec(QStringLiteral("INSERT INTO JournalTopics (Id, Topic, ParentId, ParentType) VALUES (5, 'Work', 0, 10)"));
        // Two topics on D; two entries of one topic the day after.
        mine = add(D, 0, QStringLiteral("<p>mine</p>"));
        work = add(D, kWorkTopic, QStringLiteral("<p>work <b>bold</b></p>"));
        // This entry is stored without any tags, so plain text in FContents is composed as well as
        // markup.
        again = add(D + 1, kWorkTopic, QStringLiteral("again"));
        third = add(D + 1, kWorkTopic, QStringLiteral("<p>third</p>"));
    }
    void TearDown() override
    {
        cRoutine::instance().FileName = m_savedFile;
        cRoutine::instance().First = m_savedFirst;
    }

    // Returns the Id of the new row. Contents is given no text, so whatever a test finds printed
    // must have come from FContents.
    qint32 add(DayNumber date, qint32 topic, const QString& contents)
    {
        db::Database d = db::Database::open(file);
        return qint32(d.append(QStringLiteral("Journal"),
                               {QStringLiteral("EntryDate"), QStringLiteral("JournalTopicId"), QStringLiteral("FContents"),
                                QStringLiteral("Contents")},
                               {date, topic, contents, QString()}));
    }

    // What each job printed: its document's lines that are not empty.
    std::vector<QStringList> print(const JournalPrintChoice& choice)
    {
        std::vector<QStringList> jobs;
        // The callback takes the place of the printer: it is handed each composed job, notes its
        // text and answers true, as for a job that printed.
        basJournalPrint::PrintJournal(choice, [&](const basJournalPrint::ComposedJob& job) {
            QStringList lines;
            // A job holds one document per entry; their lines are joined into one list, so the
            // expectations show the order on paper and not where one document ends.
            for (const auto& document : job)
                lines += document->toPlainText().split(QLatin1Char('\n'));
            // An empty QString equals a null one, so this removes blank lines and the tests do not
            // depend on the spacing between entries.
            lines.removeAll(QString());
            jobs.push_back(lines);
            return true;
        });
        return jobs;
    }

    // Leaves the topic and the separate pages at their defaults; the first case below relies on
    // this to get both topics in a single job.
    JournalPrintChoice choice(int range, DayNumber from, DayNumber to) const
    {
        JournalPrintChoice c;
        c.FileName = file;
        c.Range = range;
        c.FromDate = from;
        c.ToDate = to;
        return c;
    }

    qint32 mine = 0, work = 0, again = 0, third = 0;

private:
    QString m_savedFile, m_savedFirst;
};

// These texts are written out for D and D + 1, so they must change whenever D does.
const QString kMonday = QStringLiteral("MONDAY, MARCH 10, 2025");
const QString kTuesday = QStringLiteral("TUESDAY, MARCH 11, 2025");
const QString kMine = QStringLiteral("Topic: James' Journal");
const QString kWork = QStringLiteral("Topic: Work");

TEST_F(JournalPrinting, ComposedJobsCarryTheirHeadingsAndEntries)
{
    using namespace JournalPrintRules;
    // The dates are 0 because ticked entries are found by their Ids; a topic of -1 lets entries of
    // any topic through.
    const auto ticked = [&](std::vector<qint32> ids, qint32 topic) {
        JournalPrintChoice c = choice(TickedEntries, 0, 0);
        c.TickedEntryIds = std::move(ids);
        c.TopicId = topic;
        return c;
    };
    const auto separate = [&](JournalPrintChoice c) {
        c.SeparatePages = true;
        return c;
    };
    // In a range of dates the date heading stands once per date within a job, while the topic
    // heading is repeated for every entry, even when the topic stays the same. Ticked entries each
    // bring both headings. So "again" and "third" print under one Tuesday as a range, but under
    // two when ticked. On separate pages each new job starts with the date again, as the two
    // Monday jobs show.
    const struct {
        const char* name;
        JournalPrintChoice choice;
        std::vector<QStringList> jobs;
    } cases[] = {
        {"two topics on the journal's date: one date heading, two topic headings", choice(JournalDate, D, D),
         {{kMonday, kMine, "mine", kWork, "work bold"}}},
        {"the same on separate pages: two jobs, each with its date", separate(choice(JournalDate, D, D)),
         {{kMonday, kMine, "mine"}, {kMonday, kWork, "work bold"}}},
        {"consecutive entries of one date under one heading", choice(DateRange, D + 1, D + 1),
         {{kTuesday, kWork, "again", kWork, "third"}}},
        {"a topic filter over a range", [&] { auto c = choice(PreviousPeriod, D, D + 1); c.TopicId = 0; return c; }(),
         {{kMonday, kMine, "mine"}}},
        {"two ticked entries of one date print once each", ticked({again, third}, -1),
         {{kTuesday, kWork, "again", kTuesday, kWork, "third"}}},
        {"a ticked entry of another topic is skipped under the filter", ticked({mine, work}, kWorkTopic),
         {{kMonday, kWork, "work bold"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print(c.choice), c.jobs);
        // The messages are not cleared between cases, so one shown by an earlier case would also
        // fail the later ones.
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(JournalPrinting, NothingFoundIsToldAndNothingPrinted)
{
    for (const bool separatePages : {false, true}) {
        // Cleared in each round, so that the count of one below belongs to this round alone.
        messages.clear();
        // The last entry is on D + 1, so a range starting at D + 10 holds none.
        JournalPrintChoice c = choice(JournalPrintRules::DateRange, D + 10, D + 20);
        c.SeparatePages = separatePages;
        EXPECT_TRUE(print(c).empty());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("Date(s) not found"));
    }
}

TEST_F(JournalPrinting, EntryKeepsItsOwnFormatsUnderArialHeadings)
{
    const auto jobs = PlanJournalPrint(choice(JournalPrintRules::JournalDate, D, D), QStringLiteral("James' Journal"));
    // The first job is read next, so the count has to hold before the test goes on.
    ASSERT_EQ(jobs.size(), 1u);
    const auto composed = basJournalPrint::ComposeJob(jobs[0]);
    ASSERT_EQ(composed.size(), 2u) << "a document per entry";
    // The date heading is the first block of the first document, and its first fragment carries
    // the format it prints with.
    QTextBlock heading = composed[0]->firstBlock();
    const QTextCharFormat date = heading.begin().fragment().charFormat();
    EXPECT_TRUE(date.fontWeight() == QFont::Bold && date.fontUnderline());
    EXPECT_EQ(date.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(date.font().pointSize(), 9);
    // Qt splits a block into fragments wherever the character format changes, so the bold word of
    // "work bold" is a fragment of its own. Were the bold lost, the word would merge with its
    // neighbour, no fragment would match and the flag would stay false.
    bool boldWordKept = false;
    for (const auto& document : composed)
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text() == QStringLiteral("bold"))
                    boldWordKept = it.fragment().charFormat().fontWeight() == QFont::Bold;
    EXPECT_TRUE(boldWordKept);
}

// The words of a PDF page with their boxes, in points.
std::vector<QRectF> wordBoxes(const QString& pdf, int page)
{
    // Giving the same page as first and last limits the output to that page, and the final "-"
    // sends it to standard output instead of a file.
    const QString html = pdftext::Run(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                       QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // Matches the four corner values of a word. They are measured from the top left of the page,
    // so yMin is the upper edge.
    static const QRegularExpression word(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    std::vector<QRectF> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        boxes.push_back(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

TEST_F(JournalPrinting, LongTextsPrintOnPagesInsideOneInchMargins)
{
    // 150 lines of 12 points, as one long entry and as a job of 150 short
    // entries, each composed on its own.
    QString html;
    // The job and the long text are filled from the same paragraphs, so the line checks below hold
    // for both.
    JournalPrintJob job;
    for (int line = 1; line <= 150; ++line) {
        // The number is padded to three digits, 7 becoming "007", which the pattern that reads the
        // lines back relies on.
        const QString paragraph =
            QStringLiteral("<p style=\"font-size:12pt\">Line %1 of the text</p>").arg(line, 3, 10, QLatin1Char('0'));
        html += paragraph;
        job.push_back({line == 1, D, 0, QStringLiteral("Mine"), paragraph});
    }
    QTextDocument entry;
    entry.setHtml(html);
    const basJournalPrint::ComposedJob composed = basJournalPrint::ComposeJob(job);
    const struct {
        const char* name;
        std::function<bool(QPrinter&)> print;
        // A Letter page keeps 9 inches, or 648 points, between its margins. 150 lines of 12 points
        // need at least 1800 points, and 1800 / 648 is about 2.8, hence 3 pages. The job also
        // prints a topic heading for each entry, so its lower bound is higher.
        int fewestPages;
    } cases[] = {
        {"one long entry",
         [&](QPrinter& printer) { return basJournalPrint::PrintRichText(entry, printer, basJournalPrint::OneInchMargins); },
         3},
        {"a job of many entries",
         [&](QPrinter& printer) {
             return basJournalPrint::PrintRichText(composed, printer, basJournalPrint::OneInchMargins);
         },
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = tmp.file(QStringLiteral("long.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The page size is fixed because the box checks below use the measures of Letter, 612 by
        // 792 points.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        // The PDF is read back while the printer object still exists, so the print call must have
        // finished the file by the time it returns.
        ASSERT_TRUE(c.print(printer));

        // Not all on two pages of 9 inches, and no page left nearly empty;
        // every line is printed once, in order, none split between two
        // pages.
        const int pages = pdftext::PageCount(pdf);
        EXPECT_GE(pages, c.fewestPages);
        // Allows up to 12 pages for the long entry and 24 for the job; one page per entry would
        // give 150.
        EXPECT_LE(pages, 4 * c.fewestPages);
        QString all;
        for (int page = 1; page <= pages; ++page) {
            all += pdftext::PageText(pdf, page);
            for (const QRectF& box : wordBoxes(pdf, page)) {
                // One inch is 72 points, so words must lie between 72 and 540 across and between
                // 72 and 720 down. The half point allows for rounding in the PDF.
                EXPECT_GE(box.left(), 72 - 0.5);
                EXPECT_GE(box.top(), 72 - 0.5);
                EXPECT_LE(box.right(), 612 - 72 + 0.5);
                EXPECT_LE(box.bottom(), 792 - 72 + 0.5);
            }
        }
        static const QRegularExpression lineNumber(QStringLiteral("Line (\\d{3})"));
        int expected = 1;
        for (auto it = lineNumber.globalMatch(all); it.hasNext(); ++expected)
            EXPECT_EQ(it.next().captured(1).toInt(), expected);
        // After 150 matches the counter stands at 151. This also catches a text without any match,
        // for which the loop would check nothing.
        EXPECT_EQ(expected, 151);
    }
}

using JournalPrintDialog = JournalPrinting;

TEST_F(JournalPrintDialog, LoadsTheEntriesAndChoosesTheRangeByTheJournal)
{
    // A journal with words in it can be printed itself, so the dialog starts on the journal's date
    // and the date boxes stay off.
    frmJournalPrint shown(QStringLiteral("today's words"), D);
    EXPECT_TRUE(shown.optRange[0]->isChecked());
    EXPECT_FALSE(shown.dtpPrintFrom->isEnabled());
    EXPECT_EQ(shown.IntervalUnit(), QStringLiteral("d"));
    EXPECT_EQ(shown.lstEntries->count(), 4);
    EXPECT_EQ(shown.lstEntries->item(0)->text(), QStringLiteral("Mar. 10, 2025 - Topic: James' Journal"));
    // No topic is chosen beforehand; the next test depends on that to get the question.
    EXPECT_EQ(shown.cboTopics->currentIndex(), -1);

    // Spaces and line breaks alone count as an empty journal: its option is disabled, and the
    // dialog starts on the range of dates with the controls of that range enabled.
    frmJournalPrint blank(QStringLiteral("  \n "), D);
    EXPECT_FALSE(blank.optRange[0]->isEnabled());
    EXPECT_TRUE(blank.optRange[1]->isChecked());
    EXPECT_EQ(blank.SelectedRange, 1);
    EXPECT_TRUE(blank.dtpPrintFrom->isEnabled());
    EXPECT_TRUE(blank.chkSeparate->isEnabled());

    // The quarter is looked up by the data of its item, so the order of the list may change
    // without breaking this.
    const int quarter = blank.cboInterval->findData(5);
    blank.cboInterval->setCurrentIndex(quarter);
    EXPECT_EQ(blank.IntervalUnit(), QStringLiteral("q"));
    // A new count changes the step of the box as well; 60 is the first count that steps by 15.
    blank.txtLast->setValue(60);
    EXPECT_EQ(blank.txtLast->singleStep(), 15);
}

TEST_F(JournalPrintDialog, TopicBoxWithoutATopicAsksAndStaysOpen)
{
    frmJournalPrint d(QStringLiteral("words"), D);
    // Sending the output to a file keeps the test off a real printer, and the missing file shows
    // afterwards that nothing was printed.
    const QString pdf = tmp.file(QStringLiteral("none.pdf"));
    d.Printer().setOutputFormat(QPrinter::PdfFormat);
    d.Printer().setOutputFileName(pdf);
    // Only the box is ticked; the list of topics still has no selection, which is the state Print
    // has to refuse.
    d.chkTopics->setChecked(true);
    EXPECT_TRUE(d.cboTopics->isEnabled());
    d.Print();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("Please select a Journal topic to print."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Select Journal Topic"));
    EXPECT_EQ(d.result(), 0) << "the dialog stays open";
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(JournalPrintDialog, TickedEntriesKeepTheTopicFilterWithItsControlsOff)
{
    frmJournalPrint d(QStringLiteral("words"), D);
    d.chkTopics->setChecked(true);
    // The topic has to be chosen before the range is clicked, since that click disables both topic
    // controls.
    d.cboTopics->setCurrentIndex(d.cboTopics->findText(QStringLiteral("Work")));
    d.optRange[2]->click();
    EXPECT_FALSE(d.chkTopics->isEnabled());
    EXPECT_FALSE(d.cboTopics->isEnabled());
    EXPECT_TRUE(d.lstEntries->isEnabled());
    // The first two items are the entries of D, "mine" and then "work", as the list follows the
    // order in which they were added.
    d.lstEntries->item(0)->setCheckState(Qt::Checked);
    d.lstEntries->item(1)->setCheckState(Qt::Checked);
    const auto c = d.Choice();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->TopicId, kWorkTopic);
    // The choice keeps both ticked Ids, including the one of another topic. The filter is applied
    // when the jobs are made, so just "work bold" is printed.
    EXPECT_EQ(c->TickedEntryIds, (std::vector<qint32>{mine, work}));
    EXPECT_EQ(print(*c), (std::vector<QStringList>{{kMonday, kWork, "work bold"}}));
}

TEST_F(JournalPrintDialog, PrintPrintsTheJournalDateAndCloses)
{
    frmJournalPrint d(QStringLiteral("words"), D);
    const QString pdf = tmp.file(QStringLiteral("day.pdf"));
    d.Printer().setOutputFormat(QPrinter::PdfFormat);
    d.Printer().setOutputFileName(pdf);
    // The default range is kept, so this prints D, with the entries of both topics on one page.
    d.btnPrint->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(pdftext::PageCount(pdf), 1);
    const QString text = pdftext::PageText(pdf, 1);
    EXPECT_TRUE(text.contains(kMonday) && text.contains(QStringLiteral("mine")) && text.contains(QStringLiteral("work")))
        << text.toStdString();
}

TEST_F(JournalPrintDialog, TypedDatesArePrintedAndOneThatCannotBeReadIsRefusedWithTheDialogOpen)
{
    frmJournalPrint d(QStringLiteral("words"), D);
    d.show();
    const QString pdf = tmp.file(QStringLiteral("range.pdf"));
    d.Printer().setOutputFormat(QPrinter::PdfFormat);
    d.Printer().setOutputFileName(pdf);
    // The click moves the dialog from the journal's date to the range of dates, whose boxes are
    // off until then.
    d.optRange[1]->click();
    TypedDate::TypeOver(*d.dtpPrintFrom, QStringLiteral("11 Mar 2025"));
    // "To Date" is first given a month name that cannot be read, then a good one. The check passed
    // in makes sure that no PDF was written for the refused date.
    TypedDate::RefusedThenRead(messages, d, *d.btnPrint, *d.dtpPrintTo, QStringLiteral("To Date"),
                               QStringLiteral("11 Mrz 2025"), QStringLiteral("11 Mar 2025"),
                               [&] { EXPECT_FALSE(QFile::exists(pdf)); });
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_TRUE(QFile::exists(pdf));
    QString printed;
    for (int page = 1; page <= pdftext::PageCount(pdf); ++page)
        printed += pdftext::PageText(pdf, page);
    // Both typed dates are 11 March, so Tuesday's heading must appear. Monday's would mean that
    // the typed From date had not replaced D.
    EXPECT_TRUE(printed.contains(kTuesday)) << printed.toStdString();
    EXPECT_FALSE(printed.contains(kMonday)) << "the range is the typed one";
}

TEST_F(JournalPrintDialog, EscapeCancels)
{
    frmJournalPrint d(QStringLiteral("words"), D);
    d.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the state can be checked at once.
    QApplication::sendEvent(&d, &escape);
    // Rejected is also the result of a dialog nobody has answered, so it is the hidden window that
    // shows Escape took effect.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

} // namespace
