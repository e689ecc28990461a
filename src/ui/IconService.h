#pragma once
// Where the program's pictures come from. Item icons are the program's own
// SVG glyphs (compiled in under ":/icons/tree/"), one per kind word of the
// tree image keys, with the state parts drawn over them at run time: a
// green tick for "_comp", a red cross for "_notcomp", greyed with a box
// badge for "_archived", a magnifier for "_search". Command icons come from
// the icon theme by their freedesktop names, with Adwaita as the fallback
// theme and a drawn glyph where no theme has the name. The item and state
// pictures of the calendar, the task list, the list view and the reports
// are the program's own SVG glyphs too (":/icons/pictures/"), each drawn
// once and named in one table here. Windows add their own drawn pictures
// under a name of their choice.

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QStringList>

class IconService {
public:
    static IconService& instance();
    // Makes the program's own pictures (":/icons/...") available.
    static void LoadProgramPictures();

    // The two sizes of the tree's image lists, in pixels.
    static constexpr int SmallTreeIcon = 16;  // ilstSmlGoalTree
    static constexpr int LargeTreeIcon = 32;  // ilstGoalTree

    // Every tree image key the program uses: the seven item kinds plain and
    // with each state part, "root", "journal", "journal_search", "search"
    // and "lt".
    static const QStringList& TreeImageKeys();

    // The picture of a tree image key at a size; a null pixmap for a key
    // that is not one of TreeImageKeys(), never a failure.
    QPixmap TreePixmap(const QString& imageKey, int size) const;
    QIcon TreeIcon(const QString& imageKey, int size) const;

    // A command's icon by its freedesktop name; a name no theme has gives
    // the picture added under that name, else the fallback given, else a
    // plain drawn square.
    QIcon CommandIcon(const QString& themeName, const QIcon& fallback = QIcon()) const;
    // The same with one of the style's standard icons as the fallback,
    // which is made only when it is the one shown, and once for the style:
    // a standard icon reads its pictures afresh each time it is asked for.
    QIcon CommandIcon(const QString& themeName, const QStyle& style, QStyle::StandardPixmap fallback) const;

    // The program's drawn pictures: "active", "completed",
    // "not-completed", "recurring", "exception" and "performance" (an item
    // and its occurrence); "status-header", "recurring-header" and
    // "performance-header" (the grey looks of the picture columns'
    // headers); "mark-clear", "mark-ticked" and "mark-crossed" (a task's
    // tick mark); the report rows' attachment markers "picSound",
    // "picVideo", "picLink" and "hypWebLink"; and the main window's
    // pictures 17 and 18, "ctImageList1-17" and "ctImageList1-18" (a
    // performance record's empty and ticked box). Each icon holds the
    // picture at its size and at twice and four times that, for print.
    static const QStringList& ProgramPictureNames();
    // The size in pixels a program picture is drawn for on the screen, 0
    // for a name that names none.
    static int PictureSize(const QString& name);

    // Pictures that windows draw themselves (the list bar, the coach).
    void AddPicture(const QString& name, const QIcon& icon);
    // The picture a window added under the name, else the program's drawn
    // picture of that name, else a null icon.
    QIcon Picture(const QString& name) const;

    // Makes the program's own pictures available and sets the fallback
    // icon theme; the application calls it at start-up, the first use of
    // the service does it too.
    static void Prepare();

private:
    friend class ProgramObjects;
    IconService();
    // The theme's icon of the name, else the picture added under it.
    QIcon NamedIcon(const QString& themeName) const;
    QPixmap Render(const QString& imageKey, int size) const;
    QIcon StandardIcon(const QStyle& style, QStyle::StandardPixmap pixmap) const;

    mutable QHash<QString, QPixmap> m_cache;
    mutable QHash<QString, QIcon> m_iconCache;
    QHash<QString, QIcon> m_pictures;
    mutable QHash<QString, QIcon> m_drawnPictures;
    // The standard icons made, each with the style that made it: a style
    // gone (and one made since at its address) makes its own again.
    struct KeptStandardIcon {
        QPointer<const QStyle> Style;
        QIcon Icon;
    };
    mutable QHash<int, KeptStandardIcon> m_standardIcons;
};
