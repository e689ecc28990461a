#pragma once
// Where the main window's translated texts come from: the key of every menu
// item and pop-up item, whether the routine's terms are put into it, the
// keys of the add buttons' texts, and the term each Add New and Create
// Supporting item shows while terms apply. The window's translation walks
// these tables in order; the toolbar's tips come with the toolbar's rows
// (MainMenuTable).

#include "services/RoutineTerms.h"

#include <QString>

#include <vector>

namespace MainWindowTexts {

struct MenuText {
    const char* control;  // the menu item's control name
    QString key;
    bool terms;  // the routine's terms are put in
};

// The menu bar's menus and items, then the pop-ups' items, in the order
// they are translated. Items of the pop-ups take shared words ("Completed",
// "CopyBranch") where the same command stands in several menus. The items
// left out keep their design captions: the goals pop-up's Priority, the
// journal's edit items and the hidden string options.
const std::vector<MenuText>& Menus();

struct ButtonText {
    int position;  // on the toolbar
    QString key;
};
// The texts of the seven add buttons (8 to 11, 13 to 15), with the
// routine's terms put in, while a routine is open.
const std::vector<ButtonText>& AddButtonTexts();

// The seven Add New items and the four Create Supporting items, with the
// term each shows as its caption.
struct TermItem {
    const char* control;
    QString RoutineTerms::*term;
};
const std::vector<TermItem>& TermItems();

// The key of the routine pop-up's close item, which names what it closes:
// the routine, or the import file when the selection lies in one
// (filetype 2).
QString RoutineCloseKey(short filetype);

} // namespace MainWindowTexts
