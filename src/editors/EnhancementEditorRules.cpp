/*
 * Moves an enhancement between its item and the editors' fields, and checks, stores and looks up
 * around that. EntriesOf fills the entries from the item; on OK, Check has to pass before
 * ApplyEntries writes them back and Store puts the item in its file, since neither of the later
 * two repeats the checks. The parent travels as a picker node key, which ParentNodeKey builds and
 * ParentOf reads. Nothing is kept between calls: the item, the entries and the ticket belong to
 * the caller.
 */
#include "editors/EnhancementEditorRules.h"

#include "items/TreeNodeKey.h"
#include "items/cEnhancement.h"
#include "items/cMonthly.h"
#include "items/cWeekly.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "items/ItemAction.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace EnhancementEditorRules {

namespace {

const QString kCreedTopic = QStringLiteral("Vantrel6/What_is_a_Success_Creed.htm");
const QString kStimulantTopic = QStringLiteral("Vantrel6/What_is_a_Success_Stimulant.htm");
const QString kQuestionTopic = QStringLiteral("Vantrel6/What_is_a_Success_Question_.htm");

// With messageTerms set, the message goes through GetTranslatedContents, which puts in the
// routine's terms; otherwise it is shown as stored.
void ShowError(const QString& messageKey, bool messageTerms, const QString& titleKey)
{
    cTranslator words;
    const QString message = messageTerms ? words.GetTranslatedContents(messageKey) : words.GetContents(messageKey);
    // Titles are shown as stored, without the routine's terms.
    modFuncs::ShowErrorMessage(message, words.GetContents(titleKey));
}

// The question editor's parents by their node's letter; the root and any
// letter not listed stand for no parent item.
qint16 ParentTypeOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case TreeNodeLetter::Goal: return ItemTypeCode::Goal;
    case TreeNodeLetter::Task: return ItemTypeCode::Task;
    case TreeNodeLetter::Appointment: return ItemTypeCode::Appointment;
    default: return ItemTypeCode::None;
    }
}

// The inverse of ParentTypeOfLetter for the three listed types. Any other type gives a null QChar,
// which ParentNodeKey tests for, so a new parent type has to be added to both switches.
QChar LetterOfParentType(qint16 type)
{
    switch (type) {
    case ItemTypeCode::Goal: return QChar(TreeNodeLetter::Goal);
    case ItemTypeCode::Task: return QChar(TreeNodeLetter::Task);
    case ItemTypeCode::Appointment: return QChar(TreeNodeLetter::Appointment);
    default: return QChar();
    }
}

} // namespace

EnhancementEntries EntriesOf(const cEnhancement& item)
{
    EnhancementEntries e;
    e.Text = item.Enhancement;
    e.PriorityId = item.PriorityId;
    e.ItemColor = item.ItemColor;
    e.Schedule = item.Schedule;
    // A schedule type other than weekly or monthly leaves the design's
    // weekly choice.
    e.Weekly = item.ScheduleType != 3;
    e.AMReview = item.AMReview;
    e.PMReview = item.PMReview;
    e.WeekendReview = item.WeekendReview;
    // Sunday comes first. ApplyEntries reads the days back by index, 0 for Sunday to 6 for
    // Saturday, so the two orders must stay the same.
    e.Days = {item.DoSun, item.DoMon, item.DoTue, item.DoWed, item.DoThu, item.DoFri, item.DoSat};
    e.Image = item.Image;
    e.Sound = item.Sound;
    e.Video = item.Video;
    e.Link = item.Link;
    e.Answers = item.Answers;
    // Filled for either editor, but Check and ApplyEntries use the key only for the question
    // editor.
    e.ParentKey = ParentNodeKey(item.ParentId, item.ParentType);
    return e;
}

std::optional<CheckFailure> Check(const EnhancementEntries& entries, EnhancementEditorKind editor, qint16 type)
{
    const bool question = editor == EnhancementEditorKind::Question;
    const QString missing = QStringLiteral("InformationMissing");
    // Tests the trimmed text because ApplyEntries stores it trimmed: text of blanks alone would be
    // stored empty.
    if (entries.Text.trimmed().isEmpty()) {
        const QString key = question                        ? QStringLiteral("frmQuestion.VerifyMsgNoContents")
                            : type == ItemTypeCode::Creed ? QStringLiteral("frmEnhancement.VerifyMsgNoContents")
                                                          : QStringLiteral("frmEnhancement.VerifyMsgNoStimContents");
        ShowError(key, true, missing);
        return CheckFailure{question ? QuestionTab::Item : CreedTab::Item, Field::Text};
    }
    // The same page has a different index in each editor: Review is 2 for questions and 1 for
    // creeds and stimulants, so the tab must be picked by editor.
    const int review = question ? QuestionTab::Review : CreedTab::Review;
    if (!entries.AMReview && !entries.PMReview && !entries.WeekendReview) {
        ShowError(QStringLiteral("VerifyMsgNoSession"), false, missing);
        return CheckFailure{review, Field::AMSession};
    }
    // Only a monthly choice needs a schedule; a weekly one passes with the caption empty.
    if (!entries.Weekly && entries.Schedule.trimmed().isEmpty()) {
        ShowError(QStringLiteral("VerifyMsgNoSchedule"), false, missing);
        return CheckFailure{review, Field::Schedule};
    }
    // Only an empty key, meaning no selected node, fails. The root's key isn't empty, so a
    // question without a parent item passes once the root is selected.
    if (question && entries.ParentKey.isEmpty()) {
        ShowError(QStringLiteral("frmEnhancement.VerifyNoParentMsg"), true,
                  QStringLiteral("frmEnhancement.VerifyNoParentTitle"));
        return CheckFailure{QuestionTab::Parent, Field::ParentTree};
    }
    return std::nullopt;
}

ParentChoice ParentOf(const QString& nodeKey)
{
    const TreeNodeKey key = TreeNodeKey::Read(nodeKey);
    return {key.Id(), ParentTypeOfLetter(key.Letter())};
}

QString ParentNodeKey(qint32 parentId, qint16 parentType)
{
    // The id decides first: with id 0 the root is shown whatever the parent type says.
    if (parentId == 0)
        return TreeNodeKey::PickerRoot;
    const QChar letter = LetterOfParentType(parentType);
    return letter.isNull() ? QString() : TreeNodeKey::Of(letter, parentId);
}

// Changes the item in memory only; Store does the writing. The parent and the answers are left
// untouched for creeds and stimulants, so whatever the item held there stays.
void ApplyEntries(const EnhancementEntries& entries, cEnhancement& item, EnhancementEditorKind editor)
{
    const bool question = editor == EnhancementEditorKind::Question;
    if (question) {
        const ParentChoice parent = ParentOf(entries.ParentKey);
        item.ParentId = parent.ParentId;
        item.ParentType = parent.ParentType;
    }
    item.Enhancement = entries.Text.trimmed();
    if (entries.PriorityId)
        item.PriorityId = *entries.PriorityId;
    item.ItemColor = entries.ItemColor;
    item.Schedule = entries.Schedule;
    // 2 is weekly and 3 monthly. EntriesOf tests only for 3, so an item loaded with another type
    // is written back as 2 unless the user picks monthly.
    item.ScheduleType = entries.Weekly ? 2 : 3;
    item.AMReview = entries.AMReview;
    item.PMReview = entries.PMReview;
    item.WeekendReview = entries.WeekendReview;
    item.DoSun = entries.Days[0];
    item.DoMon = entries.Days[1];
    item.DoTue = entries.Days[2];
    item.DoWed = entries.Days[3];
    item.DoThu = entries.Days[4];
    item.DoFri = entries.Days[5];
    item.DoSat = entries.Days[6];
    item.Image = entries.Image.trimmed();
    item.Sound = entries.Sound.trimmed();
    item.Video = entries.Video.trimmed();
    item.Link = entries.Link.trimmed();
    if (question)
        item.Answers = entries.Answers.trimmed();
}

StoreOutcome Store(UnsureAction& ticket, cEnhancement& item, EditorMode mode, DayNumber today)
{
    // Leaves before an action is opened, so in other modes neither the ticket nor the item is
    // touched.
    if (mode != EditorMode::Add && mode != EditorMode::Edit)
        return StoreOutcome::NotStored;
    // Copied before the add sets the creation date and status, so that a failure undoes these too.
    // The copy already holds what ApplyEntries wrote, so the user's changes survive a failed
    // store.
    const cEnhancement before = item;
    UserAction action(ticket, item.FileName, ItemAction::Name(item));
    if (mode == EditorMode::Add) {
        item.CreateDate = today;
        item.Status = ItemStatus::Active;
        // The first function adds the row; the second writes over the row of an earlier add that
        // turns out to be in the file, and its result goes back to the action.
        action.AddItem(item, [&] { item.AddToDatabase(); }, [&] { return item.Update(); });
    } else {
        action.Run([&] { item.Update(); });
    }
    // Finish decides the outcome for both modes. On failure the whole item is put back, including
    // anything the add changed in it, so a retry starts from the same state.
    if (!action.Finish()) {
        item = before;
        return StoreOutcome::Failed;
    }
    return StoreOutcome::Stored;
}

QString HelpTopic(EnhancementEditorKind editor, qint16 type)
{
    if (editor == EnhancementEditorKind::Question)
        return kQuestionTopic;
    if (type == ItemTypeCode::Creed)
        return kCreedTopic;
    if (type == ItemTypeCode::Stimulant)
        return kStimulantTopic;
    return QString();
}

ParentView ParentViewOf(const QString& nodeKey)
{
    // No selection and the root both answer Beep, while a letter unknown to the switch below
    // answers Nothing. The test also keeps an empty key from reaching TreeNodeKey::Read.
    if (nodeKey.isEmpty() || nodeKey.startsWith(QLatin1Char('H')))
        return {ParentEditor::Beep, 0};
    const TreeNodeKey key = TreeNodeKey::Read(nodeKey);
    switch (key.Letter().unicode()) {
    case TreeNodeLetter::Goal: return {ParentEditor::Goal, key.Id()};
    case TreeNodeLetter::Task:
    case TreeNodeLetter::Appointment:
    case u'P':  // an event node of neither style
        return {ParentEditor::Event, key.Id()};
    default: return {ParentEditor::Nothing, 0};
    }
}

std::optional<QString> PickSchedule(bool weekly, bool monthly, const QString& caption)
{
    const QString start = caption.trimmed();
    // Weekly is tested first, so it wins if both flags are set. The picker lives only for this
    // call, and its answer is returned as it is.
    if (weekly) {
        cWeekly picker;
        picker.OriginalSchedule = start;
        return picker.GetSchedule();
    }
    if (monthly) {
        cMonthly picker;
        picker.OriginalSchedule = start;
        return picker.GetSchedule();
    }
    return std::nullopt;
}

} // namespace EnhancementEditorRules
