#include "editors/ui/EditorPage.h"

#include "services/ui/DialogSupport.h"

#include <QVBoxLayout>

QVBoxLayout* EditorPageLayout(QWidget* page, int spacingTwips)
{
    using DialogSupport::TwipsToPixels;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(TwipsToPixels(180), TwipsToPixels(120), TwipsToPixels(180), TwipsToPixels(150));
    layout->setSpacing(TwipsToPixels(spacingTwips));
    return layout;
}
