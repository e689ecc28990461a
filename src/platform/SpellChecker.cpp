/*
 * Checks words and collects suggestions through Hunspell, converting each word to bytes on the way
 * in and each suggestion back on the way out. The constructor reads the dictionary's encoding
 * once, and both conversions follow it. The shared English checker is built at the first
 * successful call and kept.
 */
#include "platform/SpellChecker.h"

#include "platform/AppError.h"

#include <QFileInfo>
#include <hunspell/hunspell.hxx>

namespace {

// Hunspell reports a missing file only on its error stream, so the files
// are looked for first.
QString dictionaryPath(const QString& suffix)
{
    // The first folder with a readable file wins; an empty answer means none has one.
    for (const QString& folder : SpellChecker::dictionaryFolders()) {
        const QString path = folder + QStringLiteral("/en_US.") + suffix;
        if (QFileInfo(path).isReadable())
            return path;
    }
    return QString();
}

} // namespace

QStringList SpellChecker::dictionaryFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts"),
            QStringLiteral("/usr/share/myspell")};
}

SpellChecker& SpellChecker::english()
{
    static std::unique_ptr<SpellChecker> checker;
    // The pointer stays null when the throw below leaves, so a later call searches the folders
    // again.
    if (!checker) {
        const QString aff = dictionaryPath(QStringLiteral("aff"));
        const QString dic = dictionaryPath(QStringLiteral("dic"));
        if (aff.isEmpty() || dic.isEmpty())
            throw AppError(53, QStringLiteral("The English (United States) spelling dictionary is not installed "
                                              "(en_US.aff and en_US.dic of the hunspell-en-us package)."));
        checker = std::make_unique<SpellChecker>(aff, dic);
    }
    return *checker;
}

SpellChecker::SpellChecker(const QString& affPath, const QString& dicPath)
    : m_hunspell(std::make_unique<Hunspell>(QFileInfo(affPath).absoluteFilePath().toLocal8Bit().constData(),
                                            QFileInfo(dicPath).absoluteFilePath().toLocal8Bit().constData()))
{
    m_utf8 = QString::fromStdString(m_hunspell->get_dict_encoding()).compare(QLatin1String("UTF-8"),
                                                                             Qt::CaseInsensitive)
             == 0;
}

// Defined here because deleting through the unique_ptr needs Hunspell's complete type, which the
// header only forward-declares.
SpellChecker::~SpellChecker() = default;

// The bytes must match the dictionary's encoding: "é" is two bytes in UTF-8 but one in Latin-1.
std::string SpellChecker::encoded(const QString& word) const
{
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellChecker::decoded(const std::string& word) const
{
    return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

bool SpellChecker::isCorrect(const QString& word) const
{
    return m_hunspell->spell(encoded(word));
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList found;
    for (const std::string& s : m_hunspell->suggest(encoded(word)))
        found << decoded(s);
    return found;
}
