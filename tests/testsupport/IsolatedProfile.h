#pragma once
// A fresh home, configuration, data and cache folder for one test process,
// removed when it ends. Set before the application object exists.

#include <QTemporaryDir>

class IsolatedProfile {
public:
    IsolatedProfile();

private:
    QTemporaryDir m_dir;
};
