#pragma once
// Tells whether a file was opened or read since it was last asked: the
// system's notice of each open (inotify), so a read through any library
// (a picture a rich-text label loads) is seen.

#include <QString>

class OpenSpy {
public:
    explicit OpenSpy(const QString& path);
    ~OpenSpy();
    OpenSpy(const OpenSpy&) = delete;
    OpenSpy& operator=(const OpenSpy&) = delete;

    bool watching() const { return m_watch >= 0; }
    bool opened();

private:
    int m_fd;
    int m_watch = -1;
};
