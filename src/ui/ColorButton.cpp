/*
 * Shows the current colour as the button's icon and opens a menu of swatches with one more entry
 * for another colour. Swatch clicks and an accepted picker result both end in setColor, which
 * stores the colour, redraws the icon and only then signals. The last entry has no caption until
 * setPalButtonText gives it one.
 */
#include "ui/ColorButton.h"

#include "platform/ColorPickerPort.h"
#include "services/TrappedSlot.h"
#include "ui/BgrColor.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace {

QIcon swatch(qint32 bgr, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(Qt::darkGray));
    painter.setBrush(ColorFromBgr(bgr));
    // A one-pixel outline reaches one pixel past the rectangle on the right and bottom, so a 16 by
    // 16 pixmap gets a 15 by 15 rectangle.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return QIcon(pixmap);
}

} // namespace

const QList<qint32>& ColorButton::PaletteColors()
{
    // Black, white, the greys and the primary and secondary colours in
    // their full and dark shades.
    static const QList<qint32> colors{0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000080, 0x0000FF,
                                      0x008080, 0x00FFFF, 0x008000, 0x00FF00, 0x808000, 0xFFFF00,
                                      0x800000, 0xFF0000, 0x800080, 0xFF00FF};
    return colors;
}

ColorButton::ColorButton(QWidget* parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto* menu = new QMenu(this);
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    const QList<qint32>& colors = PaletteColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto* cell = new QToolButton(grid);
        cell->setAutoRaise(true);
        cell->setIcon(swatch(colors[i], QSize(16, 16)));
        cell->setIconSize(QSize(16, 16));
        cell->setAccessibleName(ColorFromBgr(colors[i]).name());
        const qint32 bgr = colors[i];
        connect(cell, &QToolButton::clicked, this, [this, menu, bgr] {
            // A click on a widget inside a QWidgetAction does not close the menu by itself.
            menu->close();
            setColor(bgr);
        });
        // Eight cells to a row: entry 10 lands in row 1, column 2.
        layout->addWidget(cell, i / 8, i % 8);
    }
    auto* cells = new QWidgetAction(menu);
    cells->setDefaultWidget(grid);
    menu->addAction(cells);
    menu->addSeparator();
    m_other = menu->addAction(QString());
    connect(m_other, &QAction::triggered, this,
            TrappedSlot("ColorButton - PickOtherColor", [this] { PickOtherColor(); }));
    setMenu(menu);
    showSwatch();
}

void ColorButton::setColor(qint32 bgr)
{
    // Compared before m_color is overwritten; setting the same colour again emits nothing, which
    // stops two bound objects from calling each other endlessly.
    const bool changed = bgr != m_color;
    m_color = bgr;
    showSwatch();
    if (changed)
        emit colorChanged(bgr);
}

void ColorButton::PickOtherColor()
{
    ColorPickerPort& picker = ColorPickerPort::current();
    // CurrentColor carries the colour both ways, in before Show and out after it; when Show
    // returns false the button keeps its colour.
    picker.CurrentColor = m_color;
    if (picker.Show())
        setColor(picker.CurrentColor);
}

void ColorButton::setPalButtonText(const QString& text)
{
    m_other->setText(text);
}

void ColorButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    showSwatch();
}

void ColorButton::showSwatch()
{
    // The swatch fills the button but for its frame and the menu arrow.
    const QSize size(std::max(8, width() - 22), std::max(6, height() - 8));
    // The lower limits keep the pixmap size positive: a button 20 wide would otherwise give -2 and
    // gets 8.
    setIconSize(size);
    setIcon(swatch(m_color, size));
    setToolTip(ColorFromBgr(m_color).name());
}
