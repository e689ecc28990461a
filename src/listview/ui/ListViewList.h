#pragma once
// The list of the list view: six columns (the item's picture, the
// recurrence and performance pictures, the priority in blue, the text and
// the date), one entry a row with its hidden key and its text colour, and
// each entry's parent line drawn as a second line under its text in the
// routine's parent-line colour, with a little room below every entry.

#include <QTreeWidget>

#include <vector>

struct ListEntry;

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

    // Replaces the entries.
    void SetEntries(const std::vector<ListEntry>& entries);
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

    QColor m_parentColour;
};
