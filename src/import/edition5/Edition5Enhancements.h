#pragma once
// The creeds, questions and stimulants of an edition-5 file, each kind
// copied only when its check box is ticked. Goals and tasks bring their
// questions along through ImportQuestionSupportItems.

#include "import/edition5/Edition5Options.h"
#include "import/edition5/Edition5Target.h"

#include <QtGlobal>

class Edition5LastDay;

class Edition5Enhancements {
public:
    Edition5Enhancements(Edition5Target target, const Edition5Options& options, Edition5LastDay& lastDay);

    // Every creed, by Id. Reports a failure and leaves.
    void ImportCreedItems();
    // Every stimulant, by Id. Reports a failure and leaves.
    void ImportStimulantItems();
    // The questions under one edition-5 parent, by Id, under the new
    // parent (0 and 0: the top-level ones). Retries a failing step once; a
    // second failure passes up.
    void ImportQuestionSupportItems(qint32 theVantrel5ParentId, qint16 theVantrel5ParentType,
                                    qint32 theVantrel6ParentId, qint16 theVantrel6ParentType);

private:
    enum class Kind { Creed, Question, Stimulant };
    void Import(Kind kind, qint32 theVantrel5ParentId, qint16 theVantrel5ParentType, qint32 theVantrel6ParentId,
                qint16 theVantrel6ParentType);

    Edition5Target m_target;
    Edition5Options m_options;
    Edition5LastDay& m_lastDay;
};
