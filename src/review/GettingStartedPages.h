#pragma once
// The pages of the getting-started wizard: 67 tutorial pages in seven
// sections and the menu page, each with its text keys, side picture,
// contents height and the panel or button it carries, and the way Next and
// Back lead from page to page. Screen-free, so the page rules are tested
// without the window.

#include <QString>

#include <vector>

namespace GettingStarted {

inline constexpr short kMenuPage = 100;
inline constexpr short kLastPage = 67;

struct Section {
    const char* Key;               // "gsIntro"
    short FirstPage;
    short LastPage;
    int SidePicture;               // 2 to 8; the menu's is 1
    const char* MenuButton;        // the menu button's name
    const char* MenuCaptionKey;    // its caption's key
    std::vector<const char*> PageNames;
};

// The seven sections in page order.
const std::vector<Section>& Sections();

// What a page carries below its texts.
enum class Extra { None, Menu, SampleObjectives, SampleList, SupportWizardButton };

struct Page {
    short Number = 0;
    QString TitleKey;
    QString ContentsKey;
    int SidePicture = 0;
    int ContentsHeight = 2000;  // twips
    Extra Carries = Extra::None;
    qint32 ListKind = 0;        // the ItemTypeCode of a sample list page
};

// The page pubCurStep names: 1 to 67 or the menu. Any other number
// answers a page numbered 0, which draws nothing.
Page PageOf(short step);

// The page Next and Back lead to: the menu after the last page of a
// section and before the first.
short Next(short step);
short Back(short step);

} // namespace GettingStarted
