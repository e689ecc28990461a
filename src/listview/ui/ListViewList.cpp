/*
 * Keeps a whole listing in compact form and turns it into tree rows in batches. AppendEntries
 * stores the entries in m_entries, and AddEntries makes rows of the next ones, with m_added
 * marking the boundary between the two. The scroll bar's signal and each later append ask for more
 * rows when the view is near its end. A delegate draws the rows, reading the parent line from
 * column 0 and the colour from the list.
 */
#include "listview/ui/ListViewList.h"

#include "listview/ListRowRules.h"
#include "listview/ListViewReadBack.h"
#include "listview/ui/ListPictures.h"
#include "services/cTranslator.h"
#include "ui/BgrColor.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>

namespace {

// Blue, as the routine writes colours.
constexpr qint32 kPriorityColour = 0x00FF0000;

// Each entry on its first line, with its parent line under it and the
// entry's spacing below.
class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(ListViewList* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    // The height is made of the first line, the parent line if there is one, and the spacing;
    // paint takes the same parts off again, so the two must change together. The first line is at
    // least 16 + 2 = 18 pixels, which leaves room for the picture.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int line = qMax(size.height(), ListPictures::Size + 2);
        size.setHeight(line + ListEntry::Spacing + (HasSecondLine(index) ? option.fontMetrics.height() : 0));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem first(option);
        initStyleOption(&first, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The row's background and selection fill the whole entry.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &first, painter, widget);
        // Every column gives up the second line's height, though only the contents column draws
        // it. This keeps the pictures, priority and date level with the entry's first line.
        const int secondHeight = HasSecondLine(index) ? option.fontMetrics.height() : 0;
        first.rect.setHeight(option.rect.height() - ListEntry::Spacing - secondHeight);
        QStyledItemDelegate::paint(painter, first, index);
        if (secondHeight == 0 || index.column() != ListViewList::ContentsColumn)
            return;
        const QString text = index.siblingAtColumn(0).data(ListViewList::SecondLineRole).toString();
        // QRect's bottom() is its last row of pixels, so the parent line starts one below it. The
        // 4 pixels on the left and 8 off the width leave an equal margin on both sides.
        const QRect line(option.rect.left() + 4, first.rect.bottom() + 1, option.rect.width() - 8, secondHeight);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(m_list->ParentColour());
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, line.width()));
        painter->restore();
    }

private:
    static bool HasSecondLine(const QModelIndex& index)
    {
        return !index.siblingAtColumn(0).data(ListViewList::SecondLineRole).toString().isEmpty();
    }

    ListViewList* m_list;
};

} // namespace

ListViewList::ListViewList(QWidget* parent)
    : QTreeWidget(parent)
    , m_parentColour(ColorFromBgr(0x00808080))
    , m_texts(1)
{
    setColumnCount(6);
    setRootIsDecorated(false);
    // Rows with a parent line are taller than those without, so the view must ask for each height.
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(ListPictures::Size, ListPictures::Size));
    // The view does not take ownership of a delegate; the list deletes it as its parent.
    setItemDelegate(new EntryDelegate(this));
    // The keys and the wheel move the view; either brings the next entries
    // in before the last one comes into sight.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { AddEntriesNearTheEnd(); });

    cTranslator translator;
    QTreeWidgetItem* header = headerItem();
    // The picture columns carry no title.
    for (int column = ItemPictureColumn; column <= PerformanceColumn; ++column)
        header->setText(column, QString());
    header->setText(PriorityColumn, translator.GetContents(QStringLiteral("frmCalendar.ctListView.Priority")));
    header->setText(ContentsColumn, translator.GetContents(QStringLiteral("frmCalendar.ctListView.Contents")));
    header->setText(DateColumn, translator.GetContents(QStringLiteral("frmCalendar.ctListView.ADate")));
    header->setIcon(RecurrenceColumn, ListPictures::Picture(ListRowRules::RecurrenceHeaderPicture));
    header->setIcon(PerformanceColumn, ListPictures::Picture(ListRowRules::PerformanceHeaderPicture));
    for (int column = ItemPictureColumn; column <= PriorityColumn; ++column)
        header->setTextAlignment(column, Qt::AlignCenter);
    header->setTextAlignment(ContentsColumn, Qt::AlignLeft | Qt::AlignVCenter);
    header->setTextAlignment(DateColumn, Qt::AlignLeft | Qt::AlignVCenter);

    QHeaderView* columns = this->header();
    columns->setStretchLastSection(false);
    columns->setMinimumSectionSize(ListPictures::Size + 4);
    // The columns other than the contents take 20 + 20 + 20 + 60 + 100 = 220 pixels, within the
    // 240 of FixedWidth. The contents column's 100 is replaced by FitContentsColumn below.
    const int widths[] = {20, 20, 20, 60, 100, 100};
    for (int column = 0; column < 6; ++column) {
        // The user can drag only the contents column, and its width lasts until the next resize
        // fits it again.
        columns->setSectionResizeMode(column, column == ContentsColumn ? QHeaderView::Interactive : QHeaderView::Fixed);
        setColumnWidth(column, widths[column]);
    }
    FitContentsColumn();
}

void ListViewList::SetEntries(std::vector<ListEntry> entries)
{
    clear();
    m_entries.clear();
    m_added = 0;
    // Place 0 must hold the empty text before any entry is stored, since Place answers 0 for empty
    // texts. m_places is emptied along with m_texts because its values are positions in it.
    m_texts.assign(1, QString());
    m_places.clear();
    AppendEntries(std::move(entries));
}

// Returns the text's position in m_texts, adding it on first sight. After a reset, "A", "B", "A"
// give 1, 2, 1. The positions stay valid because m_texts only grows until the next SetEntries.
quint32 ListViewList::Place(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const auto found = m_places.constFind(text);
    if (found != m_places.cend())
        return *found;
    const auto place = quint32(m_texts.size());
    m_texts.push_back(text);
    m_places.insert(text, place);
    return place;
}

void ListViewList::AppendEntries(std::vector<ListEntry> entries)
{
    // The list takes its first entries at once; past them only what the
    // view nears, as a scroll would bring it in.
    const bool filled = m_added >= FirstEntries;
    for (ListEntry& e : entries) {
        Kept& kept = m_entries.emplace_back();
        kept.Key = std::move(e.Key);
        kept.Contents = std::move(e.Contents);
        kept.Priority = Place(e.Priority);
        kept.Date = Place(e.Date);
        kept.SecondLine = Place(e.SecondLine);
        kept.TextColour = e.TextColour;
        std::copy(std::begin(e.Pictures), std::end(e.Pictures), std::begin(kept.Pictures));
    }
    // Pieces of a listing top up the same first batch: with 100 rows in and 5,000 entries
    // arriving, 500 - 100 = 400 are added. The subtraction is unsigned and relies on m_added being
    // below FirstEntries here.
    if (!filled)
        AddEntries(FirstEntries - m_added);
    else
        AddEntriesNearTheEnd();
}

void ListViewList::FillAll()
{
    AddEntries(m_entries.size() - m_added);
}

void ListViewList::AddEntriesNearTheEnd()
{
    const QScrollBar* bar = verticalScrollBar();
    // Near means within one page of the bottom: with a maximum of 900 and a page step of 100, from
    // 800 on. A list too short to scroll has value and maximum 0 and so counts as near.
    if (m_added < m_entries.size() && bar->value() >= bar->maximum() - bar->pageStep())
        AddEntries(MoreEntries);
}

void ListViewList::AddEntries(size_t count)
{
    // The count may exceed what is left: with 1,200 entries, 500 of them in, a request for 1,000
    // ends at 1,200.
    const size_t end = std::min(m_entries.size(), m_added + count);
    if (end == m_added)
        return;
    const QColor priorityColour = ColorFromBgr(kPriorityColour);
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(end - m_added));
    for (size_t i = m_added; i < end; ++i) {
        const Kept& e = m_entries[i];
        // The items have no owner until addTopLevelItems hands them to the list, which deletes
        // them on clear().
        auto* item = new QTreeWidgetItem;
        item->setData(ItemPictureColumn, KeyRole, e.Key);
        item->setData(ItemPictureColumn, SecondLineRole, m_texts[e.SecondLine]);
        for (int slot = 0; slot < 3; ++slot) {
            // The slots match columns 0 to 2. The number is stored even when it is 0, while the
            // icon is left unset.
            item->setData(slot, PictureRole, int(e.Pictures[slot]));
            if (e.Pictures[slot] != 0)
                item->setIcon(slot, ListPictures::Picture(e.Pictures[slot]));
        }
        // Each cell on its own: a ";" in a text stays in its cell.
        item->setText(PriorityColumn, m_texts[e.Priority]);
        item->setText(ContentsColumn, e.Contents);
        item->setText(DateColumn, m_texts[e.Date]);
        const QColor colour = ColorFromBgr(e.TextColour);
        for (int column = PriorityColumn; column <= DateColumn; ++column)
            item->setForeground(column, column == PriorityColumn ? priorityColour : colour);
        item->setTextAlignment(PriorityColumn, Qt::AlignCenter);
        items << item;
    }
    // Moved on before the rows go in: if inserting them changes the scroll bar, its slot starts
    // after this batch instead of adding it twice.
    m_added = end;
    addTopLevelItems(items);
}

// The delegate asks for the colour at each paint, so repainting is enough and no row needs
// changing.
void ListViewList::SetParentColour(qint32 bgr)
{
    m_parentColour = ColorFromBgr(bgr);
    viewport()->update();
}

QString ListViewList::Key(const QTreeWidgetItem& entry)
{
    return entry.data(ItemPictureColumn, KeyRole).toString();
}

QString ListViewList::SecondLine(const QTreeWidgetItem& entry)
{
    return entry.data(ItemPictureColumn, SecondLineRole).toString();
}

// Also runs when a scroll bar appears or goes, as that changes the viewport's width.
void ListViewList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    FitContentsColumn();
}

void ListViewList::FitContentsColumn()
{
    const int width = viewport()->width();
    // A viewport 640 pixels wide gives the text 640 - 240 = 400. Below 240 the difference would be
    // negative, so the fixed 80 is used and the columns may run past the view.
    setColumnWidth(ContentsColumn, width < FixedWidth ? NarrowContentsWidth : width - FixedWidth);
}
