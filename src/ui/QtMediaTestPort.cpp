#include "ui/QtMediaTestPort.h"

#include <QWidget>

QtMediaTestPort::QtMediaTestPort() = default;

QtMediaTestPort::~QtMediaTestPort() = default;

void QtMediaTestPort::close()
{
    m_own.close();
}

void QtMediaTestPort::open(const QString& path, MediaKind kind)
{
    m_own.open(path, kind);
}

void QtMediaTestPort::play()
{
    m_own.play();
}

std::unique_ptr<MediaPlayback> QtMediaTestPort::newPlayback(QObject* host)
{
    return std::make_unique<QtMediaPlayback>(qobject_cast<QWidget*>(host));
}
