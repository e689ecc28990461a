// The resources, challenges and requirements of a goal, and the creeds,
// questions and stimulants of an edition-5 file.

#include "import/edition5/Edition5Import.h"

#include "import/edition5/Edition5MirrorQuery.h"
#include "import/edition5/Edition5Row.h"
#include "items/GoalListRow.h"
#include "items/cEnhancement.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

#include <array>

// The old id selects the rows and the new id is written into them: if goal 12 became goal 40, the
// rows with GoalId 12 are read and stored with GoalId 40.
void Edition5Import::ImportRORs(qint32 theVantrel5Id, qint32 theVantrel6Id)
{
    Trap("frmVantrel5Import - ImportRORs", [&] {
        // All three lists are read before anything is written.
        std::array<QStringList, 3> lists;
        {
            // The inner block ends the use of the mirror before the routine is opened for writing;
            // only the texts in the lists outlive it.
            db::Database mirror = db::Database::open(m_mirror, db::Access::ReadOnly);
            // The position is the only link between a table and its target: tables[i] fills
            // lists[i], which is stored through GoalListRow::AllLists[i]. Reordering one without
            // the other would put texts into the wrong list.
            const std::array<QString, 3> tables{QStringLiteral("Resources"), QStringLiteral("Challenges"),
                                                QStringLiteral("Requirements")};
            for (size_t i = 0; i < tables.size(); ++i) {
                // rowid: the order in which the edition-5 table gave its rows.
                db::Query q(mirror, QStringLiteral("SELECT Contents FROM %1 WHERE GoalId = ? ORDER BY rowid").arg(tables[i]),
                            {theVantrel5Id});
                while (q.next())
                    lists[i] << q.text(0);  // a Null is an empty text
            }
        }
        db::Database routine = db::Database::open(m_routine);
        // Stores list by list, each in the order read; a goal without rows in a table has an empty
        // list there and inserts nothing for it.
        for (size_t i = 0; i < lists.size(); ++i) {
            const auto& map = GoalListRow::Columns(GoalListRow::AllLists[i]);
            for (const QString& text : lists[i]) {
                GoalListRow row;
                row.GoalId = theVantrel6Id;
                row.Contents = text;
                GoOn();
                map.insert(routine, row);  // a text over the column's size fails here
            }
        }
    });
}

// Creeds are selected by type alone and get no parent from here, so the four zeros are never
// looked at.
void Edition5Import::ImportCreedItems()
{
    ImportEnhancements(EnhancementKind::Creed, 0, 0, 0, 0);
}

void Edition5Import::ImportStimulantItems()
{
    ImportEnhancements(EnhancementKind::Stimulant, 0, 0, 0, 0);
}

// The edition-5 pair picks the questions and the other pair is written into the copies. With zeros
// throughout, it takes the questions whose ParentId and ParentType are both 0. No Trap surrounds
// it, so callers must be ready for a failure.
void Edition5Import::ImportQuestionSupportItems(qint32 theVantrel5ParentId, qint16 theVantrel5ParentType,
                                                qint32 theVantrel6ParentId, qint16 theVantrel6ParentType)
{
    ImportEnhancements(EnhancementKind::Question, theVantrel5ParentId, theVantrel5ParentType, theVantrel6ParentId,
                       theVantrel6ParentType);
}

// Shared body of the three imports above. The kind decides the option to test, the type code, the
// query, whether parent and answers are filled, and who deals with a failure.
void Edition5Import::ImportEnhancements(EnhancementKind kind, qint32 theVantrel5ParentId,
                                        qint16 theVantrel5ParentType, qint32 theVantrel6ParentId,
                                        qint16 theVantrel6ParentType)
{
    const bool question = kind == EnhancementKind::Question;
    const bool ticked = kind == EnhancementKind::Creed    ? m_options.Creed
                        : kind == EnhancementKind::Stimulant ? m_options.Stimulant
                                                             : m_options.Question;
    // An option that is off ends here before the mirror is opened, so callers need not test it
    // themselves.
    if (!ticked)
        return;
    const qint16 type = kind == EnhancementKind::Creed    ? ItemTypeCode::Creed
                        : kind == EnhancementKind::Stimulant ? ItemTypeCode::Stimulant
                                                             : ItemTypeCode::Question;

    // Creeds and stimulants report a failure and leave; questions try a
    // failing step once more and then pass the failure to their caller.
    RetryOnce retry;
    // Hands back whatever the wrapped call returns, which lets the same wrapper serve the opening,
    // the filling and the loop condition.
    auto step = [&](auto&& f) -> decltype(auto) {
        if (question)
            return retry(f);
        return f();
    };
    // Kept as a lambda so that one body can run bare for questions and inside a Trap for the other
    // two kinds.
    auto steps = [&] {
        Edition5MirrorQuery q;
        step([&] {
            if (question)
                q.Open(m_mirror,
                       QStringLiteral("SELECT * FROM Enhancements WHERE EnhancementType = ? AND ParentId = ? "
                                      "AND ParentType = ? ORDER BY Id"),
                       {type, theVantrel5ParentId, theVantrel5ParentType});
            else
                q.Open(m_mirror, QStringLiteral("SELECT * FROM Enhancements WHERE EnhancementType = ? ORDER BY Id"),
                       {type});
        });
        while (step([&] { return q->next(); })) {
            cEnhancement item;
            // A repeated try refills the same item from SetDefaults on, so values of a broken
            // first try do not linger.
            step([&] {
                const Edition5Row row(*q);
                item.SetDefaults();
                item.FileName = m_routine;
                // Creeds and stimulants keep the parent that SetDefaults gave them.
                if (question) {
                    item.ParentId = theVantrel6ParentId;
                    item.ParentType = theVantrel6ParentType;
                }
                item.EnhancementType = type;
                item.Enhancement = row.Text("Enhancement");
                item.CreateDate = row.Number("CreateDate");
                // A Null counts as any value other than 3: a monthly review.
                item.ScheduleType = !row.IsNull("ScheduleType") && row.Number("ScheduleType") == 3 ? 2 : 3;
                item.Schedule = WithLastDayText(row.Text("Schedule"));
                item.AMReview = row.YesNo("AMReview");
                item.PMReview = row.YesNo("PMReview");
                item.WeekendReview = row.YesNo("WeekendReview");
                if (question)
                    item.Answers = row.TextOrEmpty("Answers");
                item.Image = row.Text("Image");
                item.Video = row.Text("Video");
                item.Sound = row.Text("Sound");
                item.Link = row.Text("Link");
                // The queries do not filter by status, so every selected row arrives as an active
                // item.
                item.Status = ItemStatus::Active;
            });
            // Reports its own failure; the next row goes on.
            GoOn();
            // Outside the retried step on purpose: repeating a store could leave the same item in
            // the routine twice.
            item.AddToDatabase();
        }
    };
    if (question)
        steps();
    else
        Trap(kind == EnhancementKind::Creed ? "frmVantrel5Import - ImportCreedItems"
                                            : "frmVantrel5Import - ImportStimulantItems",
             steps);
}
