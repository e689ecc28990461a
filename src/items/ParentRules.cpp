#include "items/ParentRules.h"

#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "services/OpenRoutinePort.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace ParentRules {

namespace {

QString keyOf(const Asking& asking, const char* rule, const char* part)
{
    return QLatin1String(asking.keyStem) + QLatin1String(rule) + QLatin1String(part);
}

// The two branch questions put the routine's terms into their text only;
// the date-sequence question is shown as stored.
enum class Terms { InText, None };

// An item as a date question names it, on one line.
QString nameOf(const std::function<QString()>& name)
{
    return name ? modFuncs::MakeSingleLine(name()) : QString();
}

QString dateOf(DayNumber date)
{
    return modFuncs::FormatShortDate(date);
}

// A date question. Its text, as the strings database holds it, speaks of
// "this item" and "the item it is to support"; the detail under it names
// them and their dates, so the user sees what an answer would move. Yes and
// No both move stored dates (No the item's own, which the user has just
// typed), so, as every question that changes stored data, it defaults to
// Cancel, which changes nothing: a hasty Enter, like closing the box,
// leaves every date as it was. For OK/Cancel, OK stands for Yes and there
// is no No.
MsgAnswer askDates(const Asking& asking, const char* rule, Terms terms, const QString& detail)
{
    cTranslator t;
    const QString title = t.GetContents(keyOf(asking, rule, "Title"));
    QString prompt = t.GetContents(keyOf(asking, rule, "Msg"));
    if (terms == Terms::InText)
        prompt = OpenRoutinePort::current().Terms().Replace(prompt);
    // Put after the terms, so that a title is shown as the user wrote it.
    prompt += QStringLiteral("\n\n") + detail;
    if (asking.okCancelOnly) {
        const MsgAnswer a =
            MessagePort::current().ask(MsgIcon::None, prompt, title, MsgButtons::OkCancel, MsgAnswer::Cancel);
        return a == MsgAnswer::Ok ? MsgAnswer::Yes : MsgAnswer::Cancel;
    }
    return MessagePort::current().ask(MsgIcon::None, prompt, title, MsgButtons::YesNoCancel, MsgAnswer::Cancel);
}

// The details of the three situations: the item later than its parent
// allows; its branch later than the item; its branch later than the parent
// allows.
QString itemAfterParent(const Item& item, const ParentFacts& parent)
{
    return cTranslator().GetContents(QStringLiteral("ParentRules.ItemAfterParentDetail"))
        .arg(nameOf(item.Name), dateOf(item.ADate), nameOf(parent.Name), dateOf(parent.maximum));
}

QString branchAfterItem(const Item& item, DayNumber longest)
{
    return cTranslator().GetContents(QStringLiteral("ParentRules.BranchAfterItemDetail"))
        .arg(nameOf(item.Name), dateOf(item.ADate), dateOf(longest));
}

QString branchAfterParent(const Item& item, const ParentFacts& parent, DayNumber longest)
{
    return cTranslator().GetContents(QStringLiteral("ParentRules.BranchAfterParentDetail"))
        .arg(nameOf(item.Name), dateOf(longest), nameOf(parent.Name), dateOf(parent.maximum));
}

void showStateError(const Asking& asking, const char* rule)
{
    cTranslator t;
    const QString title = t.GetTranslatedContents(keyOf(asking, rule, "Title"));
    const QString prompt = t.GetTranslatedContents(keyOf(asking, rule, "Msg"));
    modFuncs::ShowErrorMessage(prompt, title);
}

// Yes keeps the item's date and pulls its branch in to it (2); No moves the
// item out to its branch's latest date (3).
ParentCheckResult branchLaterThanItem(const Asking& asking, const char* rule, Item& item, DayNumber longest,
                                      const QString& detail)
{
    switch (askDates(asking, rule, Terms::InText, detail)) {
    case MsgAnswer::Yes: return ParentCheckResult::ShortenBelow;
    case MsgAnswer::No: item.ADate = longest; return ParentCheckResult::ExtendAbove;
    default: return ParentCheckResult::Refused;
    }
}

} // namespace

ParentCheckResult Check(const Asking& asking, Item item, int theParentId, bool isCopyMode, const Reading& reading)
{
    using R = ParentCheckResult;

    if (theParentId < 1) {
        // A copy asks nothing about dates, so its branch is not read.
        if (item.Id < 1 || !item.dated || isCopyMode)
            return R::Accepted;
        const DayNumber longest = reading.branchLatest();
        if (item.ADate >= longest)
            return R::Accepted;
        return branchLaterThanItem(asking, "ChildsLongestADateTooLong", item, longest,
                                   branchAfterItem(item, longest));
    }

    const ParentFacts parent = reading.parent();
    if (!isCopyMode && item.Id > 0 && reading.parentInBranch()) {
        FeedbackPort::current().beep();
        return R::Refused;
    }

    // The state rules hold in copy mode too, and come before the dates.
    if (item.Status == ItemStatus::Active && parent.Status != ItemStatus::Active) {
        showStateError(asking, "InvalidParentStatus");
        return R::Refused;
    }
    if (!item.IsArchived && parent.IsArchived) {
        showStateError(asking, "InvalidParentArchive");
        return R::Refused;
    }
    if (isCopyMode)
        return R::Accepted;
    const DayNumber longest = reading.branchLatest();

    // At most one question, in this order. Equal dates ask nothing.
    if (item.dated && parent.maximum < item.ADate) {
        // Yes pushes the ancestors out to the item's date; No pulls the item
        // and its branch in to the parent's limit.
        switch (askDates(asking, "InvalidDateSequence", Terms::None, itemAfterParent(item, parent))) {
        case MsgAnswer::Yes: return R::ExtendAbove;
        case MsgAnswer::No: item.ADate = parent.maximum; return R::ShortenBelow;
        default: return R::Refused;
        }
    }
    if (item.dated && item.ADate < longest)
        return branchLaterThanItem(asking, "ChildsLongestADateTooLong", item, longest, branchAfterItem(item, longest));
    if (!item.dated && parent.maximum < longest && !asking.okCancelOnly)
        return branchLaterThanItem(asking, "ChildsLongestADateTooLongForParent", item, longest,
                                   branchAfterParent(item, parent, longest));
    return R::Accepted;
}

} // namespace ParentRules
