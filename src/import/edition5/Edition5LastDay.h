#pragma once
// The words an edition-5 schedule's "Last Day" becomes in this edition,
// looked up at their first use in a run and kept for the rest of it.

#include <QString>

class Edition5LastDay {
public:
    // The schedule with every "Last Day" (case counts) replaced by the text
    // of "frmMonth.btnLastDay".
    QString WithLastDayText(QString schedule);

private:
    QString m_text;
    bool m_haveText = false;
};
