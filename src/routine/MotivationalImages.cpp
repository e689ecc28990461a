#include "routine/MotivationalImages.h"

#include "routine/ImageListsPort.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFileInfo>

namespace MotivationalImages {

namespace {

const std::array<const char*, SizeCount> kPatterns{"motimg*t.jpg", "motimg*r.jpg", "motimg*l.jpg"};
const std::array<const char*, SizeCount> kSuffixes{"t", "r", "l"};

} // namespace

Lists Scan(const QString& folder)
{
    Lists lists;
    lists.folder = folder;
    const QDir dir(folder);
    for (int size = 0; size < SizeCount; ++size) {
        // A hidden file is not offered, as the file lists never showed one.
        lists.names[size] = dir.entryList({QString::fromLatin1(kPatterns[size])}, QDir::Files, QDir::Name);
    }
    return lists;
}

void SetProgramLists(Lists lists)
{
    static FixedImageLists program;
    program = FixedImageLists(std::move(lists));
    ImageListsPort::install(&program);
}

QString BuiltInPath(int size, int n)
{
    return QStringLiteral(":/images/motimg-builtin%1%2.jpg").arg(n).arg(QLatin1String(kSuffixes[size]));
}


Choice Choose(int size, const Lists& lists, RandomSource& random)
{
    const bool known = size >= 0 && size < SizeCount;
    const QStringList empty;
    const QStringList& names = known ? lists.names[size] : empty;
    if (!names.isEmpty()) {
        random.Reseed();
        const int index = std::min(int(names.size() * random.Next()), int(names.size()) - 1);
        const QString path = QDir(lists.folder).filePath(names.at(index));
        // A file removed since the lists were read is not replaced by
        // another entry: the built-in pictures stand in.
        if (modFuncs::FileExists(path))
            return {path, false};
    }
    const int n = int(3 * random.Next()) + 1;
    if (!known)
        return {};
    return {BuiltInPath(size, std::clamp(n, 1, 3)), true};
}

} // namespace MotivationalImages
