#include "routine/PreferencesRow.h"

#include "journal/cScratchPad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/RoutineIdentity.h"
#include "routine/cGlobalSettings.h"
#include "schema/PreferenceFields.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "services/PasswordHash.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QHash>
#include <QStringList>
#include <optional>

using Prefs::Field;
using Kind = Prefs::FieldValue::Kind;

namespace {

const QString kTable = QStringLiteral("Preferences");

// The user's default term that a new routine takes for a term field.
QString UserTerm(const QString& fieldName)
{
    static const QHash<QString, QString cGlobalSettings::*> terms{
        {QStringLiteral("ObjectiveTerm"), &cGlobalSettings::ObjectiveTerm},
        {QStringLiteral("GoalTerm"), &cGlobalSettings::GoalTerm},
        {QStringLiteral("TaskTerm"), &cGlobalSettings::TaskTerm},
        {QStringLiteral("AppointmentTerm"), &cGlobalSettings::AppointmentTerm},
        {QStringLiteral("CreedTerm"), &cGlobalSettings::CreedTerm},
        {QStringLiteral("QuestionTerm"), &cGlobalSettings::QuestionTerm},
        {QStringLiteral("StimulantTerm"), &cGlobalSettings::StimulantTerm},
    };
    return cGlobalSettings::instance().*terms.value(fieldName);
}

// The reset value of a field; a term's is the interface text of its key.
QVariant ResetValue(const Field& f)
{
    switch (f.resetValue.kind) {
    case Kind::TermKey:
        return cTranslator().GetContents(f.resetValue.key);
    case Kind::Today:
        return ProgramState::current().TodayDate;
    default:
        return f.resetValue.literal;
    }
}

// Values that a Null column gives when a row is loaded, where they are not
// the reset values: the font of old routines.
QVariant NullFallback(const Field& f)
{
    if (f.name == QLatin1String("DefFontName"))
        return QStringLiteral("Times New Roman");
    if (f.name == QLatin1String("DefFontSize"))
        return 10;
    return ResetValue(f);
}

} // namespace

PreferencesRow::PreferencesRow(RoutinePreferences& preferences, QString file)
    : m_preferences(preferences)
    , m_file(std::move(file))
{
}

bool PreferencesRow::NewTable(db::Database& db)
{
    return Trap("cRoutine - NewPreferencesTable", [&] {
        db::TableDef def(kTable);
        for (const auto& f : Prefs::Fields())
            def.field(f.name, f.type, f.size);
        const db::FieldDef& identity = RoutineSchema::IdentityField();
        def.field(identity.name, identity.type, identity.size);
        db.appendTable(def);
    });
}

void PreferencesRow::StoreNew(const QString& theFirst, const QString& theLast, const QString& thePassword)
{
    RoutinePreferences& prefs = m_preferences;
    RetryOnce step;
    step([&] { prefs.First = theFirst.trimmed(); });
    step([&] { prefs.Last = theLast.trimmed(); });
    step([&] { prefs.Password = PasswordHash::Store(thePassword.trimmed()); });

    for (const auto& f : Prefs::Fields()) {
        switch (f.newValue.kind) {
        case Kind::Literal:
            step([&] { Prefs::Set(prefs, f, f.newValue.literal); });
            break;
        case Kind::Today:
            step([&] { Prefs::Set(prefs, f, ProgramState::current().TodayDate); });
            break;
        case Kind::UserTerm:
            step([&] { Prefs::Set(prefs, f, UserTerm(f.name)); });
            break;
        default:  // the names and password above; the kept ones keep their values
            break;
        }
    }

    {
        db::Database d;
        step([&] { d = db::Database::open(m_file); });
        std::optional<db::Recordset> rs;
        step([&] { rs.emplace(d.openRecordset(kTable)); });
        step([&] { rs->AddNew(); });
        // Every column gets a value: a Null would hand the next opening
        // whatever the properties held before.
        for (const auto& f : Prefs::Fields()) {
            step([&] {
                const QVariant value = f.newValue.kind == Kind::KeptStoreReset ? ResetValue(f)
                                                                              : Prefs::Get(prefs, f);
                rs->setValue(f.name, value);
            });
        }
        step([&] { rs->setValue(RoutineSchema::IdentityField().name, RoutineIdentity::Make()); });
        step([&] { rs->Update(); });
    }

    // The first scratch pad page; it reports its own failures and the
    // creation goes on.
    cScratchPad page;
    step([&] { page.SetDefaults(); });
    step([&] { page.FileName = m_file; });
    step([&] { page.Title = cTranslator().GetContents(QStringLiteral("InitialScratchPadTitle")); });
    step([&] { page.Contents = cTranslator().GetContents(QStringLiteral("InitialScratchPadNotice")); });
    step([&] { page.IsDefault = true; });
    step([&] { page.AddToDatabase(); });
}

void PreferencesRow::Reset(RoutinePreferences& preferences)
{
    for (const auto& f : Prefs::Fields())
        Prefs::Set(preferences, f, ResetValue(f));
}

void PreferencesRow::Load()
{
    Trap("cRoutine.Load", [&] {
        const QString path = m_file.trimmed();
        if (path.isEmpty() || !modFuncs::FileExists(m_file))
            return;
        db::Database d = db::Database::open(m_file);
        db::Recordset rs = d.openRecordset(kTable);
        rs.MoveFirst();
        QStringList missing;
        for (const Field* f : Prefs::FieldsInReadOrder()) {
            if (!rs.hasField(f->name)) {
                missing << f->name;
                Prefs::Set(m_preferences, *f, ResetValue(*f));
                continue;
            }
            const QVariant value = rs.value(f->name);
            Prefs::Set(m_preferences, *f, value.isValid() ? value : NullFallback(*f));
        }
        // Every column that is there is loaded; the missing ones are
        // reported together, once.
        if (!missing.isEmpty())
            throw db::DbError(db::ErrMissingField, QStringLiteral("Item not found in this collection: %1.")
                                                       .arg(missing.join(QStringLiteral(", "))));
    });
}

// Writes the fields that pass the filter into the first row of the
// routine's Preferences table. Only the fields whose values differ from the
// stored ones are written, and a row that holds them all is not written at
// all (the panel layout is saved on every opening). The edit is dropped
// unless the update stores it, so a failure leaves the stored row as it was.
template <typename Filter>
void PreferencesRow::StoreRow(Filter&& writes)
{
    db::Database d = db::Database::open(m_file);
    db::Recordset rs = d.openRecordset(kTable);
    if (rs.RecordCount() <= 0)
        return;
    rs.MoveFirst();
    bool editing = false;
    for (const auto& f : Prefs::Fields()) {
        if (!writes(f))
            continue;
        const QVariant value = Prefs::Get(m_preferences, f);
        if (rs.hasField(f.name) && rs.holds(f.name, value))
            continue;
        if (!editing)
            rs.Edit();
        editing = true;
        rs.setValue(f.name, value);
    }
    if (editing)
        rs.Update();
}

template <typename Filter>
bool PreferencesRow::WriteRow(const char* traceLabel, Filter&& writes)
{
    return Trap(traceLabel, [&] { StoreRow(writes); });
}

bool PreferencesRow::Save()
{
    return WriteRow("cRoutine - Save", [](const Field&) { return true; });
}

bool PreferencesRow::SavePreferredSizes()
{
    return WriteRow("cRoutine - SavePreferredSizes", [](const Field& f) { return f.saver == Prefs::SavesSizes; });
}

bool PreferencesRow::SaveColorSettings()
{
    return WriteRow("cRoutine - SaveColorSettings", [](const Field& f) { return f.saver == Prefs::SavesColors; });
}

bool PreferencesRow::SaveInterfaceSettings()
{
    return WriteRow("cRoutine - SaveInterfaceSettings",
                    [](const Field& f) { return f.saver == Prefs::SavesInterface; });
}

void PreferencesRow::StoreInterfaceSettings()
{
    StoreRow([](const Field& f) { return f.saver == Prefs::SavesInterface; });
}
