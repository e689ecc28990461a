#pragma once
// Every key and value a second program reads from a settings file: read
// from a copy under a name of its own (the stem and a number), past anything
// this process keeps of the file or of an earlier copy.

#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariantMap>

inline QVariantMap SettingsReadAfresh(const QString& file, const QString& copyStem)
{
    static int copies = 0;
    const QString copy = copyStem + QString::number(++copies) + QStringLiteral(".ini");
    QFile::copy(file, copy);
    const QSettings fresh(copy, QSettings::IniFormat);
    QVariantMap all;
    for (const QString& key : fresh.allKeys())
        all.insert(key, fresh.value(key));
    return all;
}
