#pragma once
// A list of names as an interface text gives it: the names separated by
// commas, each taken without the blanks around it ("Sunday, Monday, ...").

#include <QString>
#include <QStringList>

inline QStringList NameList(const QString& text)
{
    QStringList names = text.split(QLatin1Char(','));
    for (QString& name : names)
        name = name.trimmed();
    return names;
}
