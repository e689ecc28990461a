/*
 * Draws, looks up and keeps the program's icons. Tree icons go from TreeIcon through TreePixmap to
 * Render, which paints a kind's SVG and adds badges read from the key's suffixes. Command icons
 * are sought in the icon theme, then among the named pictures, then in the caller's fallback, and
 * end at a plain drawn square. Named pictures come from AddPicture or are drawn on first use from
 * the DrawnPictures table. The constructor runs Prepare, so resources and theme paths are set
 * before the first lookup.
 */
#include "ui/IconService.h"

#include "services/ProgramState.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QSvgRenderer>

// Stands outside any namespace, since Q_INIT_RESOURCE declares the resource function where it is
// used and would name a different one inside a namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

const QStringList& KindWords()
{
    static const QStringList words = {QStringLiteral("obj"),      QStringLiteral("goal"),     QStringLiteral("task"),
                                      QStringLiteral("app"),      QStringLiteral("creed"),    QStringLiteral("question"),
                                      QStringLiteral("stimulant")};
    return words;
}

// The empty part gives the kind's plain icon. Render finds the other parts by searching the key,
// so a new part needs a matching test there.
const QStringList& StateParts()
{
    static const QStringList parts = {QString(),
                                      QStringLiteral("_comp"),
                                      QStringLiteral("_notcomp"),
                                      QStringLiteral("_archived"),
                                      QStringLiteral("_comp_archived"),
                                      QStringLiteral("_notcomp_archived"),
                                      QStringLiteral("_search")};
    return parts;
}

// The glyph's pixels greyed, and lightened as well where asked.
void Grey(QImage& image, bool lighten)
{
    // Pixels are read as QRgb, so the image must be in the 32-bit premultiplied format.
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 0)
                continue;
            // Premultiplied: grey and alpha scale together.
            const int g = (qRed(p) * 11 + qGreen(p) * 16 + qBlue(p) * 5) / 32;
            // In premultiplied pixels white equals alpha, so this goes halfway to white: grey 100
            // at alpha 255 becomes 100 + 77 = 177. Grey never exceeds alpha, as the weights 11, 16
            // and 5 add up to 32, so the pixel stays valid.
            const int light = lighten ? g + (a - g) / 2 : g;
            line[x] = qRgba(light, light, light, a);
        }
    }
}

// Badges sit in a corner, a little under half the icon's size.
QRectF Corner(int size, bool right, bool bottom)
{
    const qreal s = size * 0.5;
    return QRectF(right ? size - s : 0, bottom ? size - s : 0, s, s);
}

void Tick(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x8e, 0x3e));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The floor keeps the mark visible on small icons: an 8-pixel badge would get 1.28 and takes
    // 1.5, a 16-pixel one gets 2.56.
    QPen pen(Qt::white, qMax(1.5, r.width() * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.70);
    path.lineTo(r.left() + r.width() * 0.76, r.top() + r.height() * 0.32);
    p.drawPath(path);
}

void Cross(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc6, 0x28, 0x28));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(Qt::white, qMax(1.5, r.width() * 0.16), Qt::SolidLine, Qt::RoundCap));
    const qreal a = r.width() * 0.30, b = r.width() * 0.70;
    p.drawLine(QPointF(r.left() + a, r.top() + a), QPointF(r.left() + b, r.top() + b));
    p.drawLine(QPointF(r.left() + b, r.top() + a), QPointF(r.left() + a, r.top() + b));
}

// A closed box with its lid, the archive's badge.
void Box(QPainter& p, const QRectF& r)
{
    const QColor edge(0x4a, 0x3a, 0x22);
    p.setPen(QPen(edge, qMax(1.0, r.width() * 0.08)));
    p.setBrush(QColor(0xc8, 0x9b, 0x5a));
    // The body starts at 0.38 of the height and the lid, drawn later, ends at 0.40, so the lid
    // covers the body's upper edge and no gap shows.
    const QRectF body(r.left() + r.width() * 0.12, r.top() + r.height() * 0.38, r.width() * 0.76, r.height() * 0.56);
    p.drawRect(body);
    p.setBrush(QColor(0xa6, 0x7a, 0x3c));
    p.drawRect(QRectF(r.left() + r.width() * 0.04, r.top() + r.height() * 0.18, r.width() * 0.92, r.height() * 0.22));
    p.setPen(QPen(edge, qMax(1.0, r.width() * 0.1)));
    p.drawLine(QPointF(body.center().x() - r.width() * 0.15, body.top() + body.height() * 0.35),
               QPointF(body.center().x() + r.width() * 0.15, body.top() + body.height() * 0.35));
}

void Magnifier(QPainter& p, const QRectF& r)
{
    p.setBrush(QColor(0xe8, 0xf2, 0xfb));
    p.setPen(QPen(QColor(0x20, 0x30, 0x40), qMax(1.2, r.width() * 0.13)));
    const QRectF lens(r.left() + r.width() * 0.08, r.top() + r.height() * 0.08, r.width() * 0.58, r.height() * 0.58);
    p.drawEllipse(lens);
    p.setPen(QPen(QColor(0x20, 0x30, 0x40), qMax(1.8, r.width() * 0.2), Qt::SolidLine, Qt::RoundCap));
    // The lens's circle reaches about 0.575 of the square along the diagonal and the handle starts
    // at 0.61; its wide round cap closes the gap.
    p.drawLine(QPointF(lens.right() - r.width() * 0.05, lens.bottom() - r.height() * 0.05),
               QPointF(r.right() - r.width() * 0.08, r.bottom() - r.height() * 0.08));
}

// The drawn stand-in for a command icon no theme has.
QPixmap CommandGlyph(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x50, 0x5a, 0x66), qMax(1.0, size / 12.0)));
    p.setBrush(QColor(0xee, 0xf1, 0xf4));
    p.drawRoundedRect(QRectF(size * 0.15, size * 0.15, size * 0.7, size * 0.7), size * 0.12, size * 0.12);
    return pm;
}

// The fallback given, else the plain drawn square.
QIcon OrDrawnGlyph(const QIcon& fallback)
{
    if (!fallback.isNull())
        return fallback;
    QIcon glyph;
    for (int s : {16, 24, 32})
        glyph.addPixmap(CommandGlyph(s));
    return glyph;
}

// One glyph of a drawn picture (":/icons/pictures/<File>.svg"), in a square
// of the picture's own pixels; an empty square is the whole picture.
struct Glyph {
    // A default Glyph has no file, which is how a picture with one glyph leaves Over empty; Draw
    // skips it.
    constexpr Glyph() = default;
    constexpr Glyph(const char* file, const QRectF& place = QRectF())
        : File(file)
        , Place(place)
    {
    }

    const char* File = nullptr;
    QRectF Place;
};

// A drawn picture: its glyphs one over the other, in a grey look for a
// column header.
struct DrawnPicture {
    const char* Name;
    // Side of the square that Place is measured in, and the smallest size Picture draws.
    int Size;
    bool Grey;
    Glyph Base;
    Glyph Over;
};

// A task's tick mark is the performance record's box in a 16-pixel cell,
// with the completed or not-completed mark inside it.
constexpr QRectF MarkBox(1, 1, 14, 14);
constexpr QRectF InMarkBox(2.5, 2.5, 11, 11);

// FindDrawnPicture takes the first match, so names must be unique, while several pictures may
// share one SVG file. The order here is the order of ProgramPictureNames.
const DrawnPicture DrawnPictures[] = {
    {"active", 16, false, {"active"}, {}},
    {"completed", 16, false, {"completed"}, {}},
    {"not-completed", 16, false, {"not-completed"}, {}},
    {"recurring", 16, false, {"recurring"}, {}},
    {"exception", 16, false, {"recurring"}, {"exception-mark"}},
    {"performance", 16, false, {"performance"}, {}},
    {"status-header", 16, true, {"box", MarkBox}, {"completed", InMarkBox}},
    {"recurring-header", 16, true, {"recurring"}, {}},
    {"performance-header", 16, true, {"performance"}, {}},
    {"mark-clear", 16, false, {"box", MarkBox}, {}},
    {"mark-ticked", 16, false, {"box", MarkBox}, {"completed", InMarkBox}},
    {"mark-crossed", 16, false, {"box", MarkBox}, {"not-completed", InMarkBox}},
    {"picSound", 16, false, {"sound"}, {}},
    {"picVideo", 16, false, {"video"}, {}},
    {"picLink", 16, false, {"file-link"}, {}},
    {"hypWebLink", 16, false, {"web-link"}, {}},
    {"ctImageList1-17", 13, false, {"box"}, {}},
    {"ctImageList1-18", 13, false, {"box"}, {"red-tick"}},
};

const DrawnPicture* FindDrawnPicture(const QString& name)
{
    for (const DrawnPicture& picture : DrawnPictures) {
        if (name == QLatin1String(picture.Name))
            return &picture;
    }
    return nullptr;
}

QPixmap Draw(const DrawnPicture& picture, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter has its own block so that it has finished before Grey changes the pixels.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal scale = qreal(pixels) / picture.Size;
        for (const Glyph& glyph : {picture.Base, picture.Over}) {
            if (!glyph.File)
                continue;
            QSvgRenderer svg(QStringLiteral(":/icons/pictures/%1.svg").arg(QLatin1String(glyph.File)));
            // Every glyph the table names ships with the program.
            Q_ASSERT(svg.isValid());
            // Place scales with the picture: at 32 pixels for a Size of 16 the scale is 2, and
            // MarkBox becomes 28 by 28 at (2, 2).
            const QRectF place = glyph.Place.isEmpty()
                                     ? QRectF(0, 0, pixels, pixels)
                                     : QRectF(glyph.Place.topLeft() * scale, glyph.Place.size() * scale);
            svg.render(&p, place);
        }
    }
    if (picture.Grey)
        Grey(image, false);
    return QPixmap::fromImage(image);
}

} // namespace

// The program's pictures are compiled into the window library; a static
// library's resources are linked only when something names them.
static void initProgramResources()
{
    Q_INIT_RESOURCE(resources);
}

void IconService::LoadProgramPictures()
{
    // The comma expression makes the call part of initialising a static, so it runs once however
    // often the function is called.
    static const bool loaded = (initProgramResources(), true);
    Q_UNUSED(loaded);
}

IconService& IconService::instance()
{
    return ProgramState::current().Objects.get<IconService>();
}

IconService::IconService()
{
    Prepare();
}

void IconService::Prepare()
{
    // Theme settings in QIcon are global to the process, so further services skip this work.
    static const bool prepared = [] {
        initIconResources();
        // Platforms without a desktop (offscreen, a bare X server) name no
        // theme and look only in the program's resources: add the system's
        // icon folders, and start from the freedesktop base theme.
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList system = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                             QStandardPaths::LocateDirectory);
        // Added after the paths Qt already has, which therefore keep their precedence.
        for (const QString& folder : system)
            if (!paths.contains(folder))
                paths << folder;
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(QStringLiteral("hicolor"));
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)prepared;
}

const QStringList& IconService::TreeImageKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const QString& word : KindWords())
            for (const QString& part : StateParts())
                k << word + part;
        // Of these only journal_search gets the magnifier in Render: search has no underscore
        // before it, so the suffix test fails.
        k << QStringLiteral("root") << QStringLiteral("journal") << QStringLiteral("journal_search")
          << QStringLiteral("search") << QStringLiteral("lt");
        return k;
    }();
    return keys;
}

QPixmap IconService::TreePixmap(const QString& imageKey, int size) const
{
    // Keeps Render from looking for an SVG by an unlisted name. Such a key gives a null pixmap,
    // which is not cached here.
    if (size <= 0 || !TreeImageKeys().contains(imageKey))
        return QPixmap();
    const QString cacheKey = imageKey + QLatin1Char('@') + QString::number(size);
    const auto it = m_cache.constFind(cacheKey);
    if (it != m_cache.constEnd())
        return *it;
    const QPixmap pm = Render(imageKey, size);
    m_cache.insert(cacheKey, pm);
    return pm;
}

// One icon a key and size, shared by every node that shows it.
QIcon IconService::TreeIcon(const QString& imageKey, int size) const
{
    const QString cacheKey = imageKey + QLatin1Char('@') + QString::number(size);
    const auto it = m_iconCache.constFind(cacheKey);
    if (it != m_iconCache.constEnd())
        return *it;
    const QPixmap pm = TreePixmap(imageKey, size);
    // An unknown key gives a null icon, and that answer is kept as well.
    const QIcon icon = pm.isNull() ? QIcon() : QIcon(pm);
    m_iconCache.insert(cacheKey, icon);
    return icon;
}

QPixmap IconService::Render(const QString& imageKey, int size) const
{
    const QString word = imageKey.section(QLatin1Char('_'), 0, 0);
    const bool archived = imageKey.endsWith(QLatin1String("_archived"));
    // _notcomp does not contain _comp, as no underscore stands before its c, so a listed key
    // cannot pass both tests.
    const bool completed = imageKey.contains(QLatin1String("_comp"));
    const bool notCompleted = imageKey.contains(QLatin1String("_notcomp"));
    const bool search = imageKey.endsWith(QLatin1String("_search"));

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QSvgRenderer svg(QStringLiteral(":/icons/tree/%1.svg").arg(word));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, size, size));
    }
    // Grey comes before the badges so that they keep their colours, and after the first painter
    // has closed, as it writes the pixels directly.
    if (archived)
        Grey(image, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The box takes the left corner, leaving the right one to the tick or cross that an archived
    // item may also carry.
    if (archived)
        Box(p, Corner(size, false, true));
    if (completed)
        Tick(p, Corner(size, true, true));
    else if (notCompleted)
        Cross(p, Corner(size, true, true));
    // Shares the corner with tick and cross; no listed key has both.
    if (search)
        Magnifier(p, Corner(size, true, true));
    // The painter would otherwise still be active on the image while it is converted.
    p.end();
    return QPixmap::fromImage(image);
}

QIcon IconService::NamedIcon(const QString& themeName) const
{
    // The theme wins over a program picture of the same name. A name known to neither gives a null
    // icon, which both CommandIcon overloads test for.
    const QIcon themed = QIcon::fromTheme(themeName);
    if (!themed.isNull())
        return themed;
    return Picture(themeName);
}

QIcon IconService::CommandIcon(const QString& themeName, const QStyle& style, QStyle::StandardPixmap fallback) const
{
    const QIcon named = NamedIcon(themeName);
    return named.isNull() ? OrDrawnGlyph(StandardIcon(style, fallback)) : named;
}

QIcon IconService::StandardIcon(const QStyle& style, QStyle::StandardPixmap pixmap) const
{
    // One icon is kept for each standard pixmap, for the style that last asked: another style
    // object replaces it, and a null icon is asked for again.
    KeptStandardIcon& kept = m_standardIcons[int(pixmap)];
    if (kept.Style != &style || kept.Icon.isNull()) {
        kept.Style = &style;
        kept.Icon = style.standardIcon(pixmap);
    }
    return kept.Icon;
}

QIcon IconService::CommandIcon(const QString& themeName, const QIcon& fallback) const
{
    const QIcon named = NamedIcon(themeName);
    return named.isNull() ? OrDrawnGlyph(fallback) : named;
}

void IconService::AddPicture(const QString& name, const QIcon& icon)
{
    // Picture looks here first, so an added icon overrides a drawn one of the same name, even one
    // already drawn.
    m_pictures.insert(name, icon);
}

const QStringList& IconService::ProgramPictureNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const DrawnPicture& picture : DrawnPictures)
            n << QLatin1String(picture.Name);
        return n;
    }();
    return names;
}

int IconService::PictureSize(const QString& name)
{
    const DrawnPicture* picture = FindDrawnPicture(name);
    // 0 means the name is not in the table, even if AddPicture was given it.
    return picture ? picture->Size : 0;
}

QIcon IconService::Picture(const QString& name) const
{
    const auto added = m_pictures.constFind(name);
    if (added != m_pictures.constEnd())
        return *added;
    const auto drawn = m_drawnPictures.constFind(name);
    if (drawn != m_drawnPictures.constEnd())
        return *drawn;
    const DrawnPicture* picture = FindDrawnPicture(name);
    if (!picture)
        return QIcon();
    QIcon icon;
    // A 16-pixel picture is drawn at 16, 32 and 64, a 13-pixel one at 13, 26 and 52, each from the
    // SVG, so dense screens get sharp pixmaps.
    for (int scale : {1, 2, 4})
        icon.addPixmap(Draw(*picture, picture->Size * scale));
    m_drawnPictures.insert(name, icon);
    return icon;
}
