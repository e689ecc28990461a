#pragma once
// The nineteen pages of the preferences dialog, numbered once for every
// window that opens it on a page, with each page's node in the property
// tree, its page box, its title, coach text and help topic, and the 26
// nodes of the property tree in their order.

#include <QString>

#include <array>
#include <optional>

namespace OptionsPage {
enum : short {
    Name = 1,
    Password = 2,
    StartUp = 3,
    NumberDate = 4,
    Terminology = 5,
    IncludeInTree = 6,
    TreeIconSize = 7,
    Calendar = 8,
    Appointment = 9,
    Task = 10,
    Export = 11,
    IncludeInReports = 12,
    ReportFiltering = 13,
    ReportTimeFrame = 14,
    ColorsFonts = 15,
    Attachments = 16,
    Graphs = 17,
    ListView = 18,
    GlimmoraOptions = 19,
};
constexpr short First = Name;
constexpr short Last = GlimmoraOptions;
constexpr short Count = Last - First + 1;
} // namespace OptionsPage

struct OptionsPageInfo {
    short Page;
    const char* NodeKey;
    const char* PageBox;
    const char* TitleKey;
    const char* CoachKey;
    const char* HelpTopic;
};

// One node of the property tree: a group node (no parent, page 0) or the
// node of a page under the group before it.
struct PropertyTreeNode {
    const char* Key;
    const char* Parent;  // nullptr for a group node
    const char* CaptionKey;
    const char* ImageKey;
    short Page;          // 0 for a group node
};

namespace OptionsPages {

// The pages 1 to 19 in order.
const std::array<OptionsPageInfo, OptionsPage::Count>& All();
// The page's row; a number outside 1 to 19 gives page 1's, so the dialog
// never opens blank.
const OptionsPageInfo& Of(short page);
// The page whose node has exactly this key (letter case counting); none
// for a group node or an unknown key.
std::optional<short> PageOfNode(const QString& nodeKey);

// The 26 nodes of the property tree in the order they are added.
const std::array<PropertyTreeNode, 26>& TreeNodes();

// The how-to topics of the export page.
extern const char* const HowToOutlookTopic;
extern const char* const HowToPalmTopic;

} // namespace OptionsPages
