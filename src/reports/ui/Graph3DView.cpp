#include "reports/ui/Graph3DView.h"

#include "ui/LoadableModule.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace {

// Set while a test stands in for a display without OpenGL.
bool& Disabled()
{
    static bool disabled = false;
    return disabled;
}

// Qt Data Visualization draws with OpenGL 2.1 or OpenGL ES 2; without
// such a context its graph window cannot be made at all (under the
// offscreen platform, for one, it would crash).
bool ProbeOpenGL()
{
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    const QSurfaceFormat format = context.format();
    const bool recent = context.isOpenGLES() ? format.majorVersion() >= 2 : format.version() >= qMakePair(2, 1);
    context.doneCurrent();
    return recent;
}

using NewGraph3DView = Graph3DView* (*)(QWidget* parent);

NewGraph3DView Graph3DModule()
{
    static const LoadableModule module(VANTREL_GRAPH3D_MODULE, "VantrelNewGraph3DView", "The 3-D graphs are drawn flat");
    return module.Entry<NewGraph3DView>();
}

} // namespace

Graph3DView::Graph3DView(QWidget* parent)
    : QWidget(parent)
{
}

Graph3DView* Graph3DView::Make(QWidget* parent)
{
    Q_ASSERT(Renders());
    const NewGraph3DView make = Graph3DModule();
    return make ? make(parent) : nullptr;
}

QList<QColor> Graph3DView::SeriesColours(qsizetype count)
{
    static const QColor palette[] = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
                                     QColor(0x6d, 0x5f, 0xd5), QColor(0xbf, 0x59, 0x3e)};
    QList<QColor> colours;
    for (qsizetype i = 0; i < count; ++i)
        colours << palette[i % std::size(palette)];
    return colours;
}

bool Graph3DView::Renders()
{
    if (Disabled())
        return false;
    static const bool renders = ProbeOpenGL();
    return renders;
}

Graph3DView::NoRendering::NoRendering()
    : m_before(Disabled())
{
    Disabled() = true;
}

Graph3DView::NoRendering::~NoRendering()
{
    Disabled() = m_before;
}
