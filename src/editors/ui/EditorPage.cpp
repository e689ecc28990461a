/*
 * Lays out editor tab pages and builds the parent tab, whose tree is filled through a
 * TreeWidgetSink. BuildParentControls has to run before selectedParentKey, since the control
 * pointers are null until then.
 */
#include "editors/ui/EditorPage.h"

#include "editors/ui/MessagePanel.h"
#include "ui/DialogSupport.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QVBoxLayout* EditorPageLayout(QWidget* page, int spacingTwips)
{
    using DialogSupport::TwipsToPixels;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(TwipsToPixels(180), TwipsToPixels(120), TwipsToPixels(180), TwipsToPixels(150));
    layout->setSpacing(TwipsToPixels(spacingTwips));
    return layout;
}

// Both are defined here, where TreeWidgetSink is a complete type; the header only declares it, and
// the unique_ptr cannot delete an incomplete type.
EditorParentPage::EditorParentPage() = default;
EditorParentPage::~EditorParentPage() = default;

QWidget* EditorParentPage::BuildParentControls(QWidget* tabs, int messageWidthTwips, int spacingTwips)
{
    auto* page = new QWidget(tabs);
    QVBoxLayout* layout = EditorPageLayout(page, spacingTwips);
    lblParentMessage = new MessagePanel(messageWidthTwips, page);
    fraParent = new QGroupBox(page);
    tvwParents = new QTreeWidget(fraParent);
    tvwParents->setHeaderHidden(true);
    tvwParents->setColumnCount(1);
    tvwParents->setMinimumHeight(DialogSupport::TwipsToPixels(900));
    btnViewParent = new QPushButton(fraParent);
    auto* inside = new QVBoxLayout(fraParent);
    inside->setSpacing(0);
    inside->addWidget(tvwParents, 1);
    inside->addWidget(btnViewParent);
    layout->addWidget(lblParentMessage);
    layout->addWidget(fraParent, 1);
    // The sink works on the tree just made, so it can only be created after it.
    m_parentSink = std::make_unique<TreeWidgetSink>(tvwParents, IconService::LargeTreeIcon);
    return page;
}

QString EditorParentPage::selectedParentKey() const
{
    // Only the first selected node counts. Its key is read from column 0 under the sink's KeyRole,
    // so nodes must carry their key there.
    const QList<QTreeWidgetItem*> selected = tvwParents->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(0, TreeWidgetSink::KeyRole).toString();
}
