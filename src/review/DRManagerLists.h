#pragma once
// The daily-review manager's logic that needs no screen: the reports a
// session may run, the names its lists show for report types, and what OK
// stores. frmDRManager wires its controls to these.

#include <QString>

#include <array>
#include <vector>

class cDRManager;
class cTranslator;

namespace DRManagerLists {

struct AvailableReport {
    qint32 type;      // the report type a step stores
    QString key;  // the key of its name, shown with the routine's terms
};

// The 14 reports a session may run, in the order the list offers them.
// The insufficient-support report (6), the session itself (15) and the
// individual item report (17) are not offered.
const std::array<AvailableReport, 14>& AvailableReports();

// The name shown for a report type: the offered reports' names, the
// reports window's names for 6, 15 and 17, and the number for any other.
QString ReportName(qint32 type, cTranslator& words);

enum class Confirmation {
    Refused,    // beeped: no steps, or no session 1 to 3 shown
    Stored,     // the steps replace the session's, NumSteps is their number
    NotStored,  // a write failed and one message said so; the old steps stay
};

// OK: replaces the steps of the session shown with these, in their order.
// Nothing is written for an empty list or a session object that holds no
// session 1 to 3 (steps stored under any other Id would belong to no
// session).
Confirmation ConfirmSteps(cDRManager& session, const std::vector<qint32>& steps);

} // namespace DRManagerLists
