/*
 * Copies creeds, stimulants and questions from the Enhancements table of an edition-5 file into
 * the routine as cEnhancement items. The three public methods share one loop, and the kind decides
 * which rows it selects, whether a parent and answers are filled in, and how a failure is handled.
 * Rows are read from m_target.Mirror and stored under m_target.Routine.
 */
#include "import/edition5/Edition5Enhancements.h"

#include "import/edition5/Edition5LastDay.h"
#include "import/edition5/Edition5MirrorQuery.h"
#include "import/edition5/Edition5Row.h"
#include "items/cEnhancement.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

#include <utility>

Edition5Enhancements::Edition5Enhancements(Edition5Target target, const Edition5Options& options,
                                           Edition5LastDay& lastDay)
    : m_target(std::move(target)), m_options(options), m_lastDay(lastDay)
{
}

void Edition5Enhancements::ImportCreedItems()
{
    // The four zeros are never read for this kind: only a question is selected by its old parent
    // and given a new one.
    Import(Kind::Creed, 0, 0, 0, 0);
}

void Edition5Enhancements::ImportStimulantItems()
{
    Import(Kind::Stimulant, 0, 0, 0, 0);
}

void Edition5Enhancements::ImportQuestionSupportItems(qint32 theVantrel5ParentId, qint16 theVantrel5ParentType,
                                                      qint32 theVantrel6ParentId, qint16 theVantrel6ParentType)
{
    Import(Kind::Question, theVantrel5ParentId, theVantrel5ParentType, theVantrel6ParentId, theVantrel6ParentType);
}

void Edition5Enhancements::Import(Kind kind, qint32 theVantrel5ParentId, qint16 theVantrel5ParentType,
                                  qint32 theVantrel6ParentId, qint16 theVantrel6ParentType)
{
    const bool question = kind == Kind::Question;
    const bool ticked = kind == Kind::Creed       ? m_options.Creed
                        : kind == Kind::Stimulant ? m_options.Stimulant
                                                  : m_options.Question;
    // Leaves before the mirror is opened, so callers may ask for the questions of each task
    // without checking the box themselves.
    if (!ticked)
        return;
    const qint16 type = kind == Kind::Creed       ? ItemTypeCode::Creed
                        : kind == Kind::Stimulant ? ItemTypeCode::Stimulant
                                                  : ItemTypeCode::Question;

    // Creeds and stimulants report a failure and leave; questions try a
    // failing step once more and then pass the failure to their caller.
    RetryOnce retry;
    // A retry runs the whole lambda again, so a step must be repeatable from its start. The
    // decltype(auto) lets the same wrapper carry the result of next() and steps that return
    // nothing.
    auto step = [&](auto&& f) -> decltype(auto) {
        if (question)
            return retry(f);
        return f();
    };
    auto steps = [&] {
        Edition5MirrorQuery q;
        step([&] {
            if (question)
                q.Open(m_target.Mirror,
                       QStringLiteral("SELECT * FROM Enhancements WHERE EnhancementType = ? AND ParentId = ? "
                                      "AND ParentType = ? ORDER BY Id"),
                       {type, theVantrel5ParentId, theVantrel5ParentType});
            else
                q.Open(m_target.Mirror,
                       QStringLiteral("SELECT * FROM Enhancements WHERE EnhancementType = ? ORDER BY Id"), {type});
        });
        while (step([&] { return q->next(); })) {
            cEnhancement item;
            step([&] {
                const Edition5Row row(*q);
                // Defaults are set inside the step, so a second try starts from a fresh item and
                // not from one half filled by the first.
                item.SetDefaults();
                item.FileName = m_target.Routine;
                if (question) {
                    item.ParentId = theVantrel6ParentId;
                    item.ParentType = theVantrel6ParentType;
                }
                item.EnhancementType = type;
                item.Enhancement = row.Text("Enhancement");
                item.CreateDate = row.Number("CreateDate");
                // A Null counts as any value other than 3: a monthly review.
                item.ScheduleType = !row.IsNull("ScheduleType") && row.Number("ScheduleType") == 3 ? 2 : 3;
                item.Schedule = m_lastDay.WithLastDayText(row.Text("Schedule"));
                item.AMReview = row.YesNo("AMReview");
                item.PMReview = row.YesNo("PMReview");
                item.WeekendReview = row.YesNo("WeekendReview");
                // Answers are copied for questions alone; a creed or stimulant keeps what
                // SetDefaults gave it.
                if (question)
                    item.Answers = row.TextOrEmpty("Answers");
                item.Image = row.Text("Image");
                item.Video = row.Text("Video");
                item.Sound = row.Text("Sound");
                item.Link = row.Text("Link");
                item.Status = ItemStatus::Active;
            });
            // Reports its own failure; the next row goes on.
            m_target.GoOn();
            // Stands outside step, so a retry cannot store the same question twice.
            item.AddToDatabase();
        }
    };
    // Questions run without a Trap of their own, which lets a second failure reach the caller.
    if (question)
        steps();
    else
        Trap(kind == Kind::Creed ? "frmVantrel5Import - ImportCreedItems" : "frmVantrel5Import - ImportStimulantItems",
             steps);
}
