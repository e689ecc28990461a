/*
 * Walks the weekdays once, pairing each command name with a caption built from the translated
 * weekday and its target date.
 */
#include "mainwindow/RollOverCaptions.h"

#include "items/RollOverDate.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

std::array<RollOverCaption, 7> UpdateRollOverMenu(DayNumber theItemDate, DayNumber today)
{
    static const char* const weekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    cTranslator translator;
    std::array<RollOverCaption, 7> captions;
    for (int weekday = Days::Sunday; weekday <= Days::Saturday; ++weekday) {
        const QString name = QString::fromLatin1(weekdays[weekday - 1]);
        RollOverCaption& item = captions[weekday - 1];
        // The English name serves as both command suffix and lookup key, so it must stay
        // untranslated here or the command would change with the language.
        item.command = QStringLiteral("mnuOccurrencesRollOverTo") + name;
        item.caption = translator.GetContents(name) + QStringLiteral(" -> ")
                     + modFuncs::FormatShortDate(*RollOverDate(theItemDate, weekday, today));
    }
    return captions;
}
