/*
 * Fetches each text by its key into the caller's field, then hands that field's text to the
 * control.
 */
#include "ui/ToolTips.h"

#include "services/cTranslator.h"

#include <QWidget>

void SetToolTips(cTranslator& words, std::initializer_list<ToolTip> tips)
{
    for (const ToolTip& tip : tips) {
        Q_ASSERT(tip.Tip && tip.Control && tip.Key);
        *tip.Tip = words.GetContents(QString::fromLatin1(tip.Key));
        tip.Control->setToolTip(*tip.Tip);
        tip.Control->setAccessibleName(*tip.Tip);
    }
}
