#include "reports/ui/Graph2DView.h"

#include "ui/LoadableModule.h"

namespace {

// Set while a test stands in for a missing module: the reason given.
QString& Refused()
{
    static QString reason;
    return reason;
}

using NewGraph2DView = Graph2DView* (*)(QWidget* parent);

const LoadableModule& Graph2DModule()
{
    static const LoadableModule module(VANTREL_CHARTS_MODULE, "VantrelNewGraph2DView", "The 2-D graphs are not drawn");
    return module;
}

} // namespace

Graph2DView* Graph2DView::Make(QWidget* parent)
{
    if (!Refused().isEmpty())
        return nullptr;
    const NewGraph2DView make = Graph2DModule().Entry<NewGraph2DView>();
    return make ? make(parent) : nullptr;
}

QString Graph2DView::Unavailable()
{
    if (!Refused().isEmpty())
        return Refused();
    return Graph2DModule().Error();
}

// Saves the earlier reason for the destructor to put back, so nested objects must end in reverse
// order.
Graph2DView::NoModule::NoModule(const QString& reason)
    : m_before(Refused())
{
    Q_ASSERT(!reason.isEmpty());
    Refused() = reason;
}

Graph2DView::NoModule::~NoModule()
{
    Refused() = m_before;
}
