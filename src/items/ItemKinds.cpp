#include "items/ItemKinds.h"

#include "schema/ItemTypes.h"

namespace ItemKinds {

namespace {

constexpr Kind kKinds[] = {
    {ItemTypeCode::Objective, TreeNodeLetter::Goal, "Goals", "obj", true},
    {ItemTypeCode::Goal, TreeNodeLetter::Goal, "Goals", "goal", true},
    {ItemTypeCode::Task, TreeNodeLetter::Task, "Events", "task", true},
    {ItemTypeCode::Appointment, TreeNodeLetter::Appointment, "Events", "app", true},
    {ItemTypeCode::Creed, TreeNodeLetter::Creed, "Enhancements", "creed", false},
    {ItemTypeCode::Question, TreeNodeLetter::Question, "Enhancements", "question", true},
    {ItemTypeCode::Stimulant, TreeNodeLetter::Stimulant, "Enhancements", "stimulant", false},
    {ItemTypeCode::Routine, RootLetter, nullptr, nullptr, false},
    {ItemTypeCode::ImportFile, 0, nullptr, nullptr, false},
    {ItemTypeCode::JournalEntry, TreeNodeLetter::JournalEntry, "Journal", nullptr, false},
};

} // namespace

const Kind* OfType(short type)
{
    for (const Kind& kind : kKinds) {
        if (kind.Type == type)
            return &kind;
    }
    return nullptr;
}

short TypeOfLetter(QChar letter)
{
    if (letter == TreeNodeLetter::QuestionUnderParent)
        return ItemTypeCode::Question;
    if (letter == RootLetter)
        return ItemTypeCode::None;
    // The first row of a letter names its type: a goal's letter selects 2.
    for (const Kind& kind : kKinds) {
        if (kind.Letter != 0 && kind.Type != ItemTypeCode::Objective && letter == kind.Letter)
            return kind.Type;
    }
    return ItemTypeCode::None;
}

QChar LetterOf(short type)
{
    const Kind* kind = OfType(type);
    return kind ? QChar(kind->Letter) : QChar();
}

bool IsEventLetter(QChar letter)
{
    const short type = TypeOfLetter(letter);
    return type == ItemTypeCode::Task || type == ItemTypeCode::Appointment;
}

QString IconKey(short type, short status, bool archived)
{
    const Kind* kind = OfType(type);
    QString key = kind && kind->IconWord ? QLatin1String(kind->IconWord) : QString();
    if (kind && kind->IconShowsStatus) {
        if (status == ItemStatus::Completed)
            key += QStringLiteral("_comp");
        else if (status == ItemStatus::NotCompleted)
            key += QStringLiteral("_notcomp");
    }
    if (archived)
        key += QStringLiteral("_archived");
    return key;
}

} // namespace ItemKinds
