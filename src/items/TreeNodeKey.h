#pragma once
// The key of a node in the program's trees: a letter for the kind of item
// followed by the item's Id ("G12", "q5"), or one of the fixed keys of the
// roots and group headers ("z0", "HC0", "H0", "x0", "H0Obj", ...), which
// stand for no item. Letters keep their case: "Q5" is a question in the
// question group, "q5" the same question under its parent. This is the one
// place that reads and writes such keys; what a letter means for a parent
// is each caller's own table.

#include <QChar>
#include <QString>

namespace TreeNodeLetter {
constexpr char16_t Goal = u'G';                 // objectives included
constexpr char16_t Task = u'T';
constexpr char16_t Appointment = u'A';
constexpr char16_t Creed = u'C';
constexpr char16_t Question = u'Q';             // in the question group
constexpr char16_t QuestionUnderParent = u'q';  // under its goal, task or appointment
constexpr char16_t Stimulant = u'S';
constexpr char16_t JournalEntry = u'J';
} // namespace TreeNodeLetter

class TreeNodeKey {
public:
    // The fixed keys; none of them names an item.
    static const QString RoutineRoot;      // "z0", the success tree's root
    static const QString CreedHeader;      // "HC0"
    static const QString QuestionHeader;   // "HQ0"
    static const QString StimulantHeader;  // "HS0"
    static const QString PickerRoot;       // "H0", a parent picker's root
    static const QString SearchRoot;       // "x0"
    // The search tree's group headers, "H0Obj" to "H0Journal".
    static bool IsSearchGroupHeader(const QString& key);
    static bool IsFixed(const QString& key);

    // Reads a key. A fixed key and the empty key read as no item; any other
    // key is its first character and the whole number that follows it.
    static TreeNodeKey Read(const QString& key);
    // The key of an item: the letter and the Id in decimal.
    static QString Of(QChar letter, qint32 id);

    const QString& Text() const { return m_text; }
    // The first character, case kept (also of a fixed key); a null
    // character for "".
    QChar Letter() const { return m_letter; }
    // Whether the key names an item: neither fixed nor empty, and a whole
    // number after the letter.
    bool IsItem() const { return m_isItem; }
    // The id after the letter; 0 for a fixed key and for "". A key whose
    // rest is not a whole number fails here with 13 (Type mismatch), so a
    // caller that reads an id only for the letters it knows leaves other
    // keys alone.
    qint32 Id() const;
    bool Is(const QString& fixedKey) const { return m_text == fixedKey; }

private:
    QString m_text;
    QChar m_letter;
    qint32 m_id = 0;
    bool m_isItem = false;
};
