#pragma once
// The lines of a settings file in the INI form, read from its bytes as
// QSettings reads them (its sections, settings, comments and quoted values
// over several lines), with where each setting's value stands in the bytes,
// so that one setting can be changed with every other byte of the file left
// as it was: comments, the order of the lines, lines that are no setting
// (a stray word, a byte-order mark, a comment after "#") which the reading
// passes over as QSettings does, and values the program never reads back,
// such as one written by hand that never equals itself.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class IniFile {
public:
    explicit IniFile(QByteArray bytes = QByteArray());

    const QByteArray& bytes() const { return m_bytes; }

    // The first line (from 1) that the reading passes over, as QSettings
    // passes it over (and answers a format error for): a section's name
    // without its closing "]" (a section all the same), or a line that is
    // neither a setting ("key=value") nor a comment; 0 where every line is
    // taken. Such a line holds no setting; every other line is read.
    int droppedLine() const { return m_droppedLine; }

    // Every key the file holds, once each, in the order they first stand.
    QStringList keys() const;
    bool contains(const QString& key) const;
    // The value's text as the file writes it (the last one, where the key
    // stands more than once, as QSettings reads it); null for a key the
    // file does not hold.
    QByteArray valueText(const QString& key) const;
    // The value as QSettings reads it; an invalid one for a key the file
    // does not hold.
    QVariant value(const QString& key) const;

    // The file with the key set to the text: its value's text replaced
    // wherever the key stands, else a line added at the end of the key's
    // section (the section added at the end of the file where it has none;
    // where the last value runs on to the end, as a quote that never closes
    // does, before the section's first line, or before the file's first).
    // Every other byte stays as it was. Nothing where the new bytes would
    // not read back as this file with that one value changed, every other
    // value's text the same and every line passed over the same.
    std::optional<QByteArray> withText(const QString& key, const QString& text) const;

    // A line of the file: where it starts and ends, and its first "=" outside
    // quotes (-1 for none).
    struct Line {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype equals = -1;
    };

private:
    struct Setting {
        QString key;
        qsizetype valueStart = 0;  // the bytes after "=" ...
        qsizetype valueEnd = 0;    // ... up to the end of the line
    };
    // The lines under one section header (the lines before the first header
    // form the first, nameless one): where its last line ends.
    struct Section {
        QString name;       // as QSettings names it; empty for the general one
        bool headed = false;
        qsizetype end = 0;  // after its last line, or after its header
        bool holdsSettings = false;
        qsizetype firstLine = -1;  // where its first line after the header starts
    };

    void read();
    // A line of the last section read: a setting, or one dropped.
    void take(const Line& line);
    void drop(const Line& line);
    // The places a line of a setting of the section can go, best first, and
    // whether the section's header must go before it.
    struct Place {
        qsizetype at = 0;
        bool withHeader = false;
        bool generalAfter = false;  // the lines after it are of no section
    };
    QList<Place> placesFor(const QString& prefix) const;
    bool sameBut(const IniFile& changed, const QString& key, const QString& text) const;

    QByteArray m_bytes;
    QList<Setting> m_settings;
    QList<Section> m_sections;
    QList<Line> m_dropped;  // the lines passed over, in order
    int m_droppedLine = 0;
    qsizetype m_firstLine = -1;    // where the file's first line starts
    bool m_firstLineHeads = false;  // whether that line is a section's header
};
