// The font list of the module Goal: the system's fonts are read once into
// the program state's FontNameCache, and every font-name list of the program is filled from it.

#include "services/Goal.h"

#include "platform/FontPort.h"

namespace Goal {

void LoadFontList(short command, FontNameList* list, FontLoadProgress* progress)
{
    switch (command) {
    case FontListFillCache: {
        // Reading the fonts is the slow step of the start-up, hence the progress.
        const QStringList names = FontPort::current().families();
        if (progress)
            progress->begin(int(names.size()) - 1);
        QStringList& cache = ProgramState::current().FontNameCache;
        cache.clear();
        cache.reserve(names.size());
        for (int i = 0; i < names.size(); ++i) {
            cache.append(names[i]);
            if (progress)
                progress->step(i);
        }
        if (progress)
            progress->end();
        break;
    }
    case FontListFillList:
        if (!list)
            return;
        list->ClearList();
        for (const QString& name : std::as_const(ProgramState::current().FontNameCache))
            list->AddItem(name);
        break;
    default:
        break;
    }
}

} // namespace Goal
