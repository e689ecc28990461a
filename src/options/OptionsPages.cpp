/*
 * Ties the nodes of the property tree to the dialog's pages and their help topics through two
 * fixed tables. A node's key goes through PageOfNode to a page number, and Of turns that number
 * into the page's row. The tables are joined by the key's text and repeat the page numbers, so a
 * page that is added, renamed or renumbered has to be changed in both.
 */
#include "options/OptionsPages.h"

namespace OptionsPages {

// These two topics stand apart from the page table, whose export row has a help topic of its own.
const char* const HowToOutlookTopic = "Vantrel6/How_To_Export_To_Microsoft_Outlook.htm";
const char* const HowToPalmTopic = "Vantrel6/How_To_Export_To_Palm.htm";

// Rows stand in page order because Of finds them by position and not by search. A row too many
// does not compile, but one too few does: the array is then filled up with a zeroed row, whose
// page number 0 fails the assertion in Of.
const std::array<OptionsPageInfo, OptionsPage::Count>& All()
{
    // The outer braces are for std::array and the inner ones for the plain array it holds.
    static const std::array<OptionsPageInfo, OptionsPage::Count> pages = {{
        {1, "name", "picName", "frmOptions.lblProperty.Name", "frmOptions.lblCoach.Name",
         "Vantrel6/Vantrel_Properties_-_Name_Settings.htm"},
        {2, "password", "picPassword", "frmOptions.lblProperty.Password", "frmOptions.lblCoach.Password",
         "Vantrel6/Vantrel_Properties_-_Password_Settings.htm"},
        {3, "startup", "picStartUp", "frmOptions.lblProperty.StartUp", "frmOptions.lblCoach.StartUp",
         "Vantrel6/Vantrel_Properties_-_Start-Up_Window_Settings.htm"},
        {4, "numberdate", "picNumberDate", "frmOptions.lblProperty.NumberDate", "frmOptions.lblCoach.NumberDate",
         "Vantrel6/Vantrel_Properties_-_Number_and_Date_Settings.htm"},
        {5, "terminology", "picTerminology", "frmOptions.lblProperty.Terminology",
         "frmOptions.lblCoach.Terminology", "Vantrel6/Vantrel_Properties_-_Terminology_Settings.htm"},
        {6, "includeintree", "picIncludeInTree", "frmOptions.lblProperty.IncludeInTree",
         "frmOptions.lblCoach.IncludeInTree", "Vantrel6/Vantrel_Properties_-_Success_Tree_Settings.htm"},
        {7, "iconsize", "picTreeIconSize", "frmOptions.lblProperty.TreeIconSize", "frmOptions.lblCoach.TreeIconSize",
         "Vantrel6/Vantrel_Properties_-_Success_Tree_Icon_Size_Settings.htm"},
        {8, "general", "picCalendar", "frmOptions.lblProperty.Calendar", "frmOptions.lblCoach.Calendar",
         "Vantrel6/Vantrel_Properties_-_Calendar_Settings.htm"},
        {9, "appointment", "picAppointment", "frmOptions.lblProperty.Appointment", "frmOptions.lblCoach.Appointment",
         "Vantrel6/Vantrel_Properties_-_Appointment_Settings.htm"},
        {10, "task", "picTask", "frmOptions.lblProperty.Task", "frmOptions.lblCoach.Task",
         "Vantrel6/Vantrel_Properties_-_Task_Settings.htm"},
        {11, "export", "picExport", "frmOptions.lblProperty.Export", "frmOptions.lblCoach.Export",
         "Vantrel6/Vantrel_Properties_-_Export_Settings.htm"},
        {12, "includeinreports", "picIncludeInReports", "frmOptions.lblProperty.IncludeInReports",
         "frmOptions.lblCoach.IncludeInReports", "Vantrel6/Vantrel_Properties_-_Report_Settings.htm"},
        {13, "reportfiltering", "picReportFiltering", "frmOptions.lblProperty.ReportFiltering",
         "frmOptions.lblCoach.ReportFiltering", "Vantrel6/Vantrel_Properties_-_Report_Filter_Settings.htm"},
        {14, "reporttimeframe", "picReportTimeFrame", "frmOptions.lblProperty.ReportTimeFrame",
         "frmOptions.lblCoach.ReportTimeFrame", "Vantrel6/Vantrel_Properties_-_Report_Time-Frame_Settings.htm"},
        {15, "colorsfonts", "picColorsFonts", "frmOptions.lblProperty.ColorsFonts", "frmOptions.lblCoach.ColorsFonts",
         "Vantrel6/Vantrel_Properties_-_Report_Colors_and_Fonts.htm"},
        {16, "attachments", "picAttachments", "frmOptions.lblProperty.Attachments", "frmOptions.lblCoach.Attachments",
         "Vantrel6/Vantrel_Properties_-_Report_Attachment_Settings.htm"},
        {17, "3dgraphs", "picGraphs", "frmOptions.lblProperty.Graphs", "frmOptions.lblCoach.Graphs",
         "Vantrel6/Vantrel_Properties_-_Graph_Settings.htm"},
        {18, "listviewoptions", "picListView", "frmOptions.lblProperty.ListView", "frmOptions.lblCoach.ListView",
         "Vantrel6/Vantrel_Properties_-_List_View_Settings.htm"},
        {19, "imagesizebgcolor", "picGlimmoraOptions", "frmOptions.lblProperty.GlimmoraOptions",
         "frmOptions.lblCoach.GlimmoraOptions", "Vantrel6/Vantrel_Properties_-_Glimmora_Image_Settings.htm"},
    }};
    return pages;
}

const OptionsPageInfo& Of(short page)
{
    // A number outside the range becomes the first page, not the nearest one. The 0 that group
    // nodes carry in TreeNodes therefore gives the name page, and so does a number past the last
    // page.
    if (page < OptionsPage::First || page > OptionsPage::Last)
        page = OptionsPage::First;
    // Page numbers start at 1 and indexes at 0: page 8 is read from index 7, the row with the key
    // "general".
    const OptionsPageInfo& info = All()[std::size_t(page - OptionsPage::First)];
    // Catches a row out of order in debug builds; a release build would return the wrong page's
    // row.
    Q_ASSERT(info.Page == page);
    return info;
}

// The comparison is exact, letter case included. Group keys such as "PS0" appear in no page row,
// so they give nullopt, and a caller can tell a heading from a page by that.
std::optional<short> PageOfNode(const QString& nodeKey)
{
    for (const OptionsPageInfo& info : All())
        if (nodeKey == QLatin1String(info.NodeKey))
            return info.Page;
    return std::nullopt;
}

// The size is 7 groups plus 19 pages. As with the page table, raising it without adding a row
// leaves a zeroed node at the end.
const std::array<PropertyTreeNode, 26>& TreeNodes()
{
    // Each group stands before the nodes that name it as parent, so a tree can be filled in one
    // pass with the parent already there. Groups have a null parent and page 0. A page's key must
    // be spelled as in All, or PageOfNode will not find it: "general" under "CS0" leads to page 8,
    // whose row names picCalendar, so the key and the panel's name need not resemble each other.
    static const std::array<PropertyTreeNode, 26> nodes = {{
        {"PS0", nullptr, "frmOptions.PropTreeProgramSettings", "programsettings", 0},
        {"name", "PS0", "frmOptions.PropTreeName", "gears", 1},
        {"password", "PS0", "frmOptions.PropTreePassword", "gears", 2},
        {"startup", "PS0", "frmOptions.PropTreeStartUp", "gears", 3},
        {"numberdate", "PS0", "frmOptions.PropTreeNumberDate", "gears", 4},
        {"terminology", "PS0", "frmOptions.PropTreeTerminology", "gears", 5},
        {"ST0", nullptr, "frmOptions.PropTreeSuccessTree", "successtree", 0},
        {"includeintree", "ST0", "frmOptions.PropTreeIncludeInTree", "gears", 6},
        {"iconsize", "ST0", "frmOptions.PropTreeIconSize", "gears", 7},
        {"CS0", nullptr, "frmOptions.PropTreeCalendar", "calendar", 0},
        {"general", "CS0", "frmOptions.PropTreeCalendarGeneral", "gears", 8},
        {"appointment", "CS0", "frmOptions.PropTreeCalendarAppointment", "gears", 9},
        {"task", "CS0", "frmOptions.PropTreeCalendarTask", "gears", 10},
        {"export", "CS0", "frmOptions.PropTreeCalendarExport", "gears", 11},
        {"RS0", nullptr, "frmOptions.PropTreeReports", "report", 0},
        {"includeinreports", "RS0", "frmOptions.PropTreeIncludeInReports", "gears", 12},
        {"reportfiltering", "RS0", "frmOptions.PropTreeReportFiltering", "gears", 13},
        {"reporttimeframe", "RS0", "frmOptions.PropTreeReportTimeFrame", "gears", 14},
        {"colorsfonts", "RS0", "frmOptions.PropTreeColorsFonts", "gears", 15},
        {"attachments", "RS0", "frmOptions.PropTreeAttachments", "gears", 16},
        {"GPH0", nullptr, "frmOptions.PropTreeGraphs", "graph", 0},
        {"3dgraphs", "GPH0", "frmOptions.PropTreeGraphs3D", "gears", 17},
        {"LV0", nullptr, "frmOptions.PropTreeListView", "listview", 0},
        {"listviewoptions", "LV0", "frmOptions.PropTreeListViewOptions", "gears", 18},
        {"GLM0", nullptr, "frmOptions.PropTreeGlimmora", "glimmora", 0},
        {"imagesizebgcolor", "GLM0", "frmOptions.PropTreeImageSizeBGColor", "gears", 19},
    }};
    return nodes;
}

} // namespace OptionsPages
