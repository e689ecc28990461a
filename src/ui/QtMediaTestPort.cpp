#include "ui/QtMediaTestPort.h"

#include "platform/MessagePort.h"
#include "services/cTranslator.h"
#include "ui/LoadableModule.h"

#include <QFileInfo>
#include <QWidget>

namespace {

using NewPlayback = MediaPlayback* (*)(QWidget* host);

// Without a failure text: each file played tells the reason (below).
const LoadableModule& mediaModule()
{
    static const LoadableModule module(VANTREL_MEDIA_MODULE, "VantrelNewMediaPlayback");
    return module;
}

// Without the module nothing can play: each file played says so, as a file
// the player cannot play does.
class Unplayable : public MediaPlayback {
public:
    explicit Unplayable(QString why)
        : m_why(std::move(why))
    {
    }
    void close() override { m_path.clear(); }
    void open(const QString& path, MediaKind) override { m_path = path; }
    void play() override
    {
        if (m_path.isEmpty())
            return;
        cTranslator words;
        MessagePort::current().show(
            MsgIcon::Exclamation,
            words.GetContents(QStringLiteral("MediaTestFailedMsg")).arg(QFileInfo(m_path).fileName(), m_why),
            words.GetContents(QStringLiteral("MediaTestFailedTitle")));
    }

private:
    QString m_why;
    QString m_path;
};

std::unique_ptr<MediaPlayback> newPlaybackFor(QWidget* host)
{
    const LoadableModule& module = mediaModule();
    const NewPlayback make = module.Entry<NewPlayback>();
    if (!make)
        return std::make_unique<Unplayable>(module.Error());
    return std::unique_ptr<MediaPlayback>(make(host));
}

} // namespace

QtMediaTestPort::QtMediaTestPort() = default;

QtMediaTestPort::~QtMediaTestPort() = default;

MediaPlayback& QtMediaTestPort::own()
{
    if (!m_own)
        m_own = newPlaybackFor(nullptr);
    return *m_own;
}

void QtMediaTestPort::close()
{
    // Nothing has played while the playback is not made.
    if (m_own)
        m_own->close();
}

void QtMediaTestPort::open(const QString& path, MediaKind kind)
{
    own().open(path, kind);
}

void QtMediaTestPort::play()
{
    own().play();
}

std::unique_ptr<MediaPlayback> QtMediaTestPort::newPlayback(QObject* host)
{
    return newPlaybackFor(qobject_cast<QWidget*>(host));
}
