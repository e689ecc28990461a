#pragma once
// Every key and value a second program reads from a settings file: read
// from a copy under a name of its own (the stem and a number), past anything
// this process keeps of the file or of an earlier copy.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariantMap>

#include <sys/stat.h>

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

// The settings folder as a model left it: the file alone, holding the
// model's bytes, private as the program makes it.
inline void SettingsFolderHoldingOnly(const QString& file, const QByteArray& model)
{
    const QDir folder = QFileInfo(file).absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(entry.absoluteFilePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(model), model.size());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
}
