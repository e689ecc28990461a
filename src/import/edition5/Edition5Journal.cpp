#include "import/edition5/Edition5Journal.h"

#include "import/edition5/Edition5MirrorQuery.h"
#include "import/edition5/Edition5RichText.h"
#include "import/edition5/Edition5Row.h"
#include "import/edition5/Edition5Target.h"
#include "journal/cJournal.h"
#include "journal/cScratchPad.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <optional>

namespace {

// The entry's words: its plain text, or where the edition-5 file kept none
// (an empty or Null SearchText) the words of its formatted text.
QString PlainTextOf(const Edition5Row& row)
{
    const QString search = row.TextOrEmpty("SearchText");
    if (!search.isEmpty())
        return search;
    const QString formatted = row.TextOrEmpty("JournalEntry");
    if (!Edition5RichText::IsRtf(formatted))
        return formatted;
    // Line breaks as the edition-5 plain text writes them.
    return Edition5RichText::RtfToPlainText(formatted).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

namespace Edition5Journal {

void ImportJournalEntries(const Edition5Target& target)
{
    RetryOnce step;
    Edition5MirrorQuery q;
    step([&] { q.Open(target.Mirror, QStringLiteral("SELECT * FROM Journal ORDER BY EntryDate, rowid")); });
    while (step([&] { return q->next(); })) {
        // Each row is stored before the next is read, so a later row of the
        // same date is merged into the entry an earlier one made.
        step([&] {
            const Edition5Row row(*q);
            cJournal entry;
            entry.SetDefaults();
            entry.FileName = target.Routine;
            entry.EntryDate = row.Number("EntryDate");
            const QString text = PlainTextOf(row);
            entry.LoadFromDate();
            target.GoOn();
            entry.Contents = entry.Contents + QStringLiteral("\r\n") + text;
            // The edition-5 formatted text is RTF, which the journal cannot
            // show; the entry's rich text is made from the plain text, and a
            // merged entry keeps the user's formatting above it.
            if (entry.Id > 0) {
                entry.FContents = Edition5RichText::AppendParagraphs(entry.FContents, text);
                entry.Update();
            } else {
                entry.FContents = Edition5RichText::FromPlainText(text);
                entry.AddToDatabase();
            }
        });
    }
}

void ImportScratchPadContents(const Edition5Target& target)
{
    RetryOnce step;
    const std::optional<QString> text = step([&]() -> std::optional<QString> {
        db::Database mirror = db::Database::open(target.Mirror, db::Access::ReadOnly);
        db::Query q(mirror, QStringLiteral("SELECT * FROM Settings ORDER BY rowid LIMIT 1"));
        if (!q.next())
            return std::nullopt;
        return Edition5Row(q).Text("ScratchPad");
    });
    if (!text)
        return;
    const QString title = step([&] {
        return cTranslator().GetContents(QStringLiteral("frmVantrel5Import.ImportScratchPadContents.DefaultScratchPadTitle"));
    });
    cScratchPad page;
    page.SetDefaults();
    page.FileName = target.Routine;
    page.Title = title;
    page.Contents = Edition5RichText::FromPlainText(Edition5RichText::IsRtf(*text) ? Edition5RichText::RtfToPlainText(*text)
                                                                                   : *text);
    page.IsDefault = false;
    target.GoOn();
    page.AddToDatabase();
}

} // namespace Edition5Journal
