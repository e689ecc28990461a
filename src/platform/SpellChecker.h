#pragma once
// The dictionary behind the spell check: Hunspell with the English (United
// States) dictionary the system installs. The only place that touches
// Hunspell. Loading a dictionary takes a moment, so the program keeps one.

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

class SpellChecker {
public:
    // The system's en_US dictionary, loaded at the first call. Throws
    // AppError when none is installed.
    static SpellChecker& english();
    // The folders searched for "en_US.aff" and "en_US.dic", in order.
    static QStringList dictionaryFolders();

    SpellChecker(const QString& affPath, const QString& dicPath);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    bool isCorrect(const QString& word) const;
    // Replacements for a misspelt word, best first; may be empty.
    QStringList suggestions(const QString& word) const;

private:
    std::string encoded(const QString& word) const;
    QString decoded(const std::string& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
};
