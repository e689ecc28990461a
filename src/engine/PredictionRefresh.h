#pragma once
// One refresh of the calendar's predictions: while one lives, the prediction
// frame takes the patterns of the open routine's recurring tasks and
// appointments once, at its first run, and every later run of the refresh
// (the views, the task list, the busy days) walks the same ones. A refresh
// on a window's keep takes the patterns the window kept, those of the
// events written since read again; one without reads them for itself. A
// refresh opened inside another leaves the outer one in charge.
//
// The patterns are not looked at again while it lives, so it spans reads
// only: nothing may store, change or remove an event or a recurrence
// meanwhile.

#include "engine/PredictionPatternKeep.h"

#include <optional>
#include <vector>

class PredictionRefresh {
public:
    PredictionRefresh();
    explicit PredictionRefresh(PredictionPatternKeep& keep);
    ~PredictionRefresh();
    PredictionRefresh(const PredictionRefresh&) = delete;
    PredictionRefresh& operator=(const PredictionRefresh&) = delete;

    // The patterns of file for the styles from the refresh in progress,
    // taken at the first call; null while no refresh is in progress. Throws
    // as PredictionPatterns::Read does.
    static PredictionPatterns* Patterns(db::Database& routine, const QString& file,
                                        const std::vector<short>& eventStyles);

private:
    bool m_outermost = false;
    PredictionPatternKeep* m_keep = nullptr;
    std::optional<PredictionPatternKeep> m_own;
    PredictionPatterns* m_patterns = nullptr;
};
