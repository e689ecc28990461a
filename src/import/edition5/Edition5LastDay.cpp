#include "import/edition5/Edition5LastDay.h"

#include "services/cTranslator.h"

QString Edition5LastDay::WithLastDayText(QString schedule)
{
    const QString lastDay = QStringLiteral("Last Day");
    if (!schedule.contains(lastDay))
        return schedule;
    if (!m_haveText) {
        // The lookup retries once itself and then fails to the caller.
        m_text = cTranslator().GetContents(QStringLiteral("frmMonth.btnLastDay"));
        m_haveText = true;
    }
    return schedule.replace(lastDay, m_text);
}
