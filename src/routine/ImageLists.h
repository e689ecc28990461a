#pragma once
// The image lists that the motivating image is chosen from: the bare file
// names of the image folder, one list per GlimmoraSize. What reads them
// (MotivationalImages::Scan) and what offers them (ImageListsPort) share it.

#include <QString>
#include <QStringList>
#include <array>

namespace MotivationalImages {

// GlimmoraSize codes: 0 small (350 pixels), 1 regular (450), 2 large (650).
constexpr int SizeCount = 3;

struct Lists {
    QString folder;
    std::array<QStringList, SizeCount> names;
};

} // namespace MotivationalImages
