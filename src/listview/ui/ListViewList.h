#pragma once
// The list of the list view: six columns (the item's picture, the
// recurrence and performance pictures, the priority in blue, the text and
// the date), one entry a row with its hidden key and its text colour, and
// each entry's parent line drawn as a second line under its text in the
// routine's parent-line colour, with a little room below every entry. A
// listing enters the list a few screens at a time: the first at once, the
// next as the list is scrolled towards its end, so a listing of 100,000
// entries shows as fast as one of a hundred.

#include <QHash>
#include <QTreeWidget>

#include "listview/ListViewReadBack.h"

#include <deque>
#include <vector>

class ListViewList : public QTreeWidget {
    Q_OBJECT
public:
    // What an entry's cells hold besides their text and picture.
    enum Role {
        KeyRole = Qt::UserRole + 1,  // the entry's hidden key (column 0)
        PictureRole,                 // the number of the cell's picture (columns 0 to 2)
        SecondLineRole,              // the parent line (column 0); empty for none
    };
    enum Column { ItemPictureColumn, RecurrenceColumn, PerformanceColumn, PriorityColumn, ContentsColumn, DateColumn };

    explicit ListViewList(QWidget* parent = nullptr);

    // Replaces the entries; the first FirstEntries of them are in the list
    // when it returns.
    void SetEntries(std::vector<ListEntry> entries);
    // Adds entries after those of the listing, as a listing built in steps
    // brings them; the entries already in the list, and the one
    // highlighted, stay as they are.
    void AppendEntries(std::vector<ListEntry> entries);
    // Puts the entries not yet in the list into it (printing shows all).
    void FillAll();
    // The entries of the listing, in the list or still to come.
    int EntryCount() const { return int(m_entries.size()); }

    // How many entries a listing puts in the list at once, and how many
    // more each time the list is scrolled near its last entry.
    static constexpr int FirstEntries = 500;
    static constexpr int MoreEntries = 1000;
    // The entries that fill the first screen of a tall window.
    static constexpr int ScreenEntries = 100;
    // The colour of every parent line, 0x00BBGGRR.
    void SetParentColour(qint32 bgr);
    QColor ParentColour() const { return m_parentColour; }

    // The entry's hidden key, and its parent line.
    static QString Key(const QTreeWidgetItem& entry);
    static QString SecondLine(const QTreeWidgetItem& entry);

    // The column of the text takes what the others leave.
    static constexpr int FixedWidth = 240;
    static constexpr int NarrowContentsWidth = 80;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitContentsColumn();
    // Puts up to `count` further entries of the listing into the list.
    void AddEntries(size_t count);
    void AddEntriesNearTheEnd();

    // An entry as the list keeps it until it is put in: its own texts, and
    // the texts that many entries repeat (the priority, the date, the
    // parent line) by their place in m_texts, kept once for the listing
    // where a ListEntry would hold three texts of its own.
    struct Kept {
        QString Key;
        QString Contents;
        quint32 Priority = 0;
        quint32 Date = 0;
        quint32 SecondLine = 0;
        qint32 TextColour = 0;
        short Pictures[3] = {0, 0, 0};
    };
    quint32 Place(const QString& text);

    QColor m_parentColour;
    // Grows a block at a time as a listing comes, never copied whole.
    std::deque<Kept> m_entries;
    size_t m_added = 0;  // the first m_added of m_entries are in the list
    std::vector<QString> m_texts;  // the first is the empty text
    QHash<QString, quint32> m_places;
};
