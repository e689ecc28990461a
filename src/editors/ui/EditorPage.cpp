#include "editors/ui/EditorPage.h"

#include "editors/ui/MessagePanel.h"
#include "services/ui/DialogSupport.h"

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

EditorParentPage BuildEditorParentPage(QWidget* tabs, int messageWidthTwips, int spacingTwips)
{
    EditorParentPage p;
    p.page = new QWidget(tabs);
    QVBoxLayout* layout = EditorPageLayout(p.page, spacingTwips);
    p.message = new MessagePanel(messageWidthTwips, p.page);
    p.frame = new QGroupBox(p.page);
    p.tree = new QTreeWidget(p.frame);
    p.tree->setHeaderHidden(true);
    p.tree->setColumnCount(1);
    p.tree->setMinimumHeight(DialogSupport::TwipsToPixels(900));
    p.viewParent = new QPushButton(p.frame);
    auto* inside = new QVBoxLayout(p.frame);
    inside->setSpacing(0);
    inside->addWidget(p.tree, 1);
    inside->addWidget(p.viewParent);
    layout->addWidget(p.message);
    layout->addWidget(p.frame, 1);
    return p;
}
