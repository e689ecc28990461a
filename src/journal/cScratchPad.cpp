#include "journal/cScratchPad.h"

#include "journal/ScratchPadTitlePort.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/RecordSteps.h"

const db::RowMap<cScratchPad>& cScratchPad::Columns()
{
    static const db::RowMap<cScratchPad> map(RoutineSchema::ScratchPad().def, {
        VANTREL_COLUMN(cScratchPad, Title),
        VANTREL_COLUMN(cScratchPad, Contents),
        VANTREL_COLUMN(cScratchPad, IsDefault),
    });
    return map;
}

void cScratchPad::GetDefaultId()
{
    Trap("cScratchPad - GetDefaultId", [&] {
        db::Database d = db::Database::open(FileName);
        // Only one page should carry the mark; should more, the oldest wins,
        // the same one every time.
        const QVariant marked =
            d.scalar(QStringLiteral("SELECT Id FROM ScratchPad WHERE IsDefault <> 0 ORDER BY Id LIMIT 1"));
        if (!marked.isNull() && marked.isValid()) {
            Id = marked.toInt();
            return;
        }
        const QVariant lowest = d.scalar(QStringLiteral("SELECT Id FROM ScratchPad ORDER BY Id LIMIT 1"));
        if (lowest.isNull() || !lowest.isValid()) {
            FeedbackPort::current().beep();
            Id = -1;
            return;
        }
        Id = lowest.toInt();
        // Marked in the file, not only here, so every later opening finds
        // the same page by the mark. A mark that cannot be stored (a full
        // disk) costs nothing: the next opening finds the same lowest page
        // and tries again.
        try {
            d.execute(QStringLiteral("UPDATE ScratchPad SET IsDefault = -1 WHERE Id = ?"), {Id});
            d.close();
        } catch (const db::DbError&) {
        }
    });
}

void cScratchPad::Delete()
{
    Trap("cScratchPad - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        Columns().remove(d, Id);
        d.close();
    });
}

bool cScratchPad::Add()
{
    return RunDialog(EditorMode::Add);
}

bool cScratchPad::Edit()
{
    return RunDialog(EditorMode::Edit);
}

bool cScratchPad::RunDialog(EditorMode mode)
{
    ScratchPadTitlePort::current().Show(*this, mode);
    return !WasCancelled;
}

void cScratchPad::SetAllDefaultOff()
{
    Trap("cScratchPad - SetAllDefaultOff", [&] {
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("UPDATE ScratchPad SET IsDefault = 0 WHERE Id > 0"));
        d.close();
    });
}

bool cScratchPad::TitleFits() const
{
    // The column counts characters, as the user does, not UTF-16 units.
    if (Title.toUcs4().size() <= TitleLength)
        return true;
    cTranslator t;
    modFuncs::ShowInfoMessage(t.GetContents(QStringLiteral("cScratchPad.TitleTooLongMsg")).arg(TitleLength),
                              t.GetContents(QStringLiteral("cScratchPad.TitleTooLongTitle")));
    return false;
}

bool cScratchPad::Update()
{
    if (!TitleFits())
        return false;
    return RecordSteps::Update("cScratchPad - Update", FileName, *this, Id);
}

bool cScratchPad::AddToDatabase()
{
    if (!TitleFits())
        return false;
    return RecordSteps::Insert("cScratchPadTitle - AddToDatabase", FileName, *this, Id);
}

void cScratchPad::LoadFromId()
{
    RecordSteps::Load("cScratchPad - Load", *this);
}

void cScratchPad::SetDefaults()
{
    Title.clear();
    Contents.clear();
    IsDefault = false;
    Id = -1;
}
