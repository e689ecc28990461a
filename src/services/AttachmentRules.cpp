#include "services/AttachmentRules.h"

#include "platform/FileDialogPort.h"
#include "platform/MediaTestPort.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace AttachmentRules {

QString Title(AttachmentKind kind)
{
    switch (kind) {
    case AttachmentKind::Image: return QStringLiteral("Image Attachment");
    case AttachmentKind::Sound: return QStringLiteral("Sound Attachment");
    case AttachmentKind::Video: return QStringLiteral("Video Attachment");
    case AttachmentKind::Link: break;
    }
    return QStringLiteral("Link");
}

QString Filter(AttachmentKind kind, const QString& soundOrVideoFilter)
{
    const bool own = !soundOrVideoFilter.trimmed().isEmpty();
    switch (kind) {
    case AttachmentKind::Image: return QStringLiteral("All Graphic Files (*.bmp;*.gif;*.jpg;*.png;*.svg)|*.bmp;*.gif;*.jpg;*.png;*.svg");
    case AttachmentKind::Sound:
        return own ? soundOrVideoFilter : QStringLiteral("Sound Files (*.avi;*.wav;*.mpg;*.mp3)|*.avi;*.wav;*.mpg;*.mp3");
    case AttachmentKind::Video:
        return own ? soundOrVideoFilter
                   : QStringLiteral("Video Files (*.avi;*.mov;*.mpg;*.mpeg;*.wmv)|*.avi;*.mov;*.mpg;*.mpeg;*.wmv");
    case AttachmentKind::Link: break;
    }
    return QStringLiteral("All Files (*.*)|*.*");
}

namespace {

QString qtPatterns(const QString& patterns)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList list = patterns.split(separators, Qt::SkipEmptyParts);
    for (QString& p : list) {
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    }
    list.removeDuplicates();
    return list.join(QLatin1Char(' '));
}

// The description without the pattern list it usually ends in, which Qt
// would read as the patterns.
QString bareDescription(const QString& description)
{
    static const QRegularExpression trailingList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString bare = description;
    bare.remove(trailingList);
    return bare.trimmed();
}

} // namespace

QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (i + 1 >= parts.size()) {
            const QString alone = qtPatterns(parts[i]);
            if (!alone.isEmpty())
                filters << alone;
            break;
        }
        const QString patterns = qtPatterns(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        const QString description = bareDescription(parts[i]);
        filters << (description.isEmpty() ? patterns
                                          : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

QString FirstFolder(const QString& boxText, const QString& defaultFolder)
{
    const QString path = boxText.trimmed();
    // A bare name lies in the program's current folder.
    return modFuncs::FileExists(path) ? QFileInfo(path).absolutePath() : defaultFolder;
}

std::optional<QString> Choose(AttachmentKind kind, const QString& boxText, const QString& filter,
                              const QString& defaultFolder)
{
    const ChosenFile chosen =
        FileDialogPort::current().chooseFile(Title(kind), QtFilter(filter), FirstFolder(boxText, defaultFolder));
    if (chosen.name.trimmed().isEmpty())
        return std::nullopt;
    QString folder = chosen.folder;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString path = folder + QLatin1Char('/') + chosen.name;
    if (path.size() > MaxPathLength) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("AttachmentPathTooLongMsg")).arg(MaxPathLength),
                                   words.GetContents(QStringLiteral("AttachmentPathTooLongTitle")));
        return std::nullopt;
    }
    return path;
}

namespace {

void play(const QString& path, MediaKind kind)
{
    MediaTestPort& player = MediaTestPort::current();
    player.close();
    player.open(path, kind);
    player.play();
}

} // namespace

TestOutcome Test(AttachmentKind kind, const QString& boxText, bool useExternalVideoPlayer,
                 const std::function<void(const QString&)>& preview)
{
    const QString path = boxText.trimmed();
    if (!modFuncs::FileExists(path))
        return TestOutcome::Nothing;
    switch (kind) {
    case AttachmentKind::Image:
        preview(path);
        return TestOutcome::Previewed;
    case AttachmentKind::Link:
        modFuncs::OpenDocument(path);
        return TestOutcome::Opened;
    case AttachmentKind::Sound:
        play(path, MediaKind::Sound);
        return TestOutcome::Played;
    case AttachmentKind::Video:
        if (useExternalVideoPlayer) {
            modFuncs::OpenDocument(path);
            return TestOutcome::Opened;
        }
        play(path, MediaKind::Video);
        return TestOutcome::Played;
    }
    return TestOutcome::Nothing;
}

void StopPlayback()
{
    MediaTestPort::current().close();
}

} // namespace AttachmentRules
