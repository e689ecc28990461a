#include "services/AccessKeys.h"

#include <algorithm>
#include <set>
#include <vector>

namespace AccessKeys {

namespace {

// The end of the caption's own words: Qt shows what follows a tab as the
// item's shortcut.
qsizetype wordsEnd(const QString& caption)
{
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    return tab < 0 ? caption.size() : tab;
}

// The position of the marking "&", or -1.
qsizetype markAt(const QString& caption)
{
    const qsizetype end = wordsEnd(caption);
    for (qsizetype i = 0; i + 1 < end; ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;  // a written ampersand
            continue;
        }
        return i;
    }
    return -1;
}

struct Word {
    qsizetype start;
    QString text;  // lower case
};

// The caption's words: runs of letters and digits before any tab.
std::vector<Word> wordsOf(const QString& caption)
{
    std::vector<Word> words;
    const qsizetype end = wordsEnd(caption);
    for (qsizetype i = 0; i < end;) {
        if (!caption[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < end && caption[j].isLetterOrNumber())
            ++j;
        words.push_back({i, caption.mid(i, j - i).toLower()});
        i = j;
    }
    return words;
}

// The caption's candidate positions, best first: the letters of the words
// no other caption of the menu has, first letters before the others
// ("Supporting Task" beside "Supporting Goal" takes its T, "Thursday"
// after "Tuesday" its h), then those of the shared words, then digits.
std::vector<qsizetype> candidates(const QString& caption, const std::multiset<QString>& menuWords)
{
    const std::vector<Word> words = wordsOf(caption);
    std::vector<qsizetype> order[5];
    for (const Word& word : words) {
        const bool own = menuWords.count(word.text)
                         == size_t(std::count_if(words.begin(), words.end(),
                                                 [&word](const Word& w) { return w.text == word.text; }));
        for (qsizetype i = word.start; i < word.start + word.text.size(); ++i) {
            if (!caption[i].isLetter())
                order[4].push_back(i);
            else
                order[(own ? 0 : 2) + (i == word.start ? 0 : 1)].push_back(i);
        }
    }
    std::vector<qsizetype> all;
    for (const auto& part : order)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

QChar KeyOf(const QString& caption)
{
    const qsizetype at = markAt(caption);
    return at < 0 ? QChar() : caption[at + 1].toLower();
}

QString WithoutMark(const QString& caption)
{
    const qsizetype at = markAt(caption);
    return at < 0 ? caption : QString(caption).remove(at, 1);
}

QStringList Assign(const QStringList& captions)
{
    QStringList result = captions;
    std::set<QChar> taken;
    std::vector<bool> needsKey(size_t(captions.size()), false);
    // The captions' own keys first, so that a written key is never moved
    // for a caption that had none.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QChar key = KeyOf(captions[i]);
        if (!key.isNull() && key.isLetterOrNumber() && taken.insert(key).second)
            continue;
        result[i] = WithoutMark(captions[i]);
        needsKey[size_t(i)] = !result[i].trimmed().isEmpty();
    }
    std::multiset<QString> menuWords;
    for (const QString& caption : std::as_const(result))
        for (const Word& word : wordsOf(WithoutMark(caption)))
            menuWords.insert(word.text);
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (!needsKey[size_t(i)])
            continue;
        for (const qsizetype at : candidates(result[i], menuWords)) {
            if (taken.insert(result[i][at].toLower()).second) {
                result[i].insert(at, QLatin1Char('&'));
                break;
            }
        }
    }
    return result;
}

} // namespace AccessKeys
