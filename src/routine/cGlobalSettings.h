#pragma once
// The user's settings that belong to no routine: the folder of routine
// files, the interface language, the seven default item terms of a new
// routine, the routine opened at start-up and the external-video-player
// switch, kept in the settings store; and three folders derived from the
// program's data folder. One instance for the whole program, held by the
// program state.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace basRegistry {
class RegistryReading;
}

class cGlobalSettings {
public:
    static cGlobalSettings& instance();

    // Reads the values of the sections "Folders", "Last Routine", "Locale"
    // and "Defaults", all from one reading of the settings file, and
    // computes the three derived folders. A file that cannot be read whole
    // is told once in plain words naming it, and every value is its default,
    // held here and never written over the file: see UpdateData.
    void LoadData();
    // Writes the same values from the properties, one after the other. The
    // first value the store refuses ends the writes; it is told once, in
    // plain words naming the settings file, with which of the values changed
    // since the last reading or writing went in, which did not and which
    // perhaps did (as the file says where it can be read again, else as the
    // writes answered); the properties then take what the file holds, or,
    // where it cannot be read again, the values stored and for the rest
    // those held before, which the telling says too. Answers whether every
    // value was stored. After a load that could not read the file, only the
    // values changed since are written (each write reads the file again, and
    // is refused while it cannot be read), and the properties then take what
    // the store holds.
    bool UpdateData();
    // Resolves the "default" files folder, writes every value back (none
    // after a load that could not read the file) and makes sure the folder
    // of routine files and the derived folders exist. A folder that cannot
    // be made throws to the caller.
    void SetDefaultFolders();
    // Reads and writes "Load On StartUp" of "StartUp". A file that cannot be
    // read is told as LoadData's is (unless LoadData told it already), and
    // the value is empty. A write the store refuses is told as UpdateData's
    // is, and LoadOnStartUp takes the stored value again (where the file
    // cannot be read, the value held before); answers whether it was stored.
    void LoadLoadOnStartUp();
    bool UpdateLoadOnStartUp();
    // Shows the settings editor (SettingsEditorPort) and returns when it is
    // closed.
    void EditSettings();

private:
    // A value UpdateData writes: its section, its name and its text.
    struct StoredText {
        QString section;
        QString valueName;
        QString text;
    };
    QList<StoredText> StoredTexts() const;
    // The stored values as the file holds them, each its default where the
    // file has none (the files folder the "default" marker), in
    // StoredTexts' order.
    static QList<StoredText> TextsIn(const basRegistry::RegistryReading& store);
    // Sets the stored values' properties from texts in StoredTexts' order.
    void TakeTexts(const QList<StoredText>& texts);
    // The values the file holds now, the "default" files folder standing for
    // the folder it names, as after start-up; answers whether the file could
    // be read. Where it cannot, the properties take `kept` and nothing is
    // told.
    bool TakeStoredTexts(const QList<StoredText>& kept);
    // What became of the values an UpdateData changed, by their names in
    // the file, when one of its writes failed; and the words that tell it,
    // around the store's own words for the write refused.
    struct Fates {
        QStringList stored;
        QStringList notStored;
        QStringList perhaps;
    };
    static QString PartlyStoredWords(const Fates& fates, bool reread, const QString& storeWords);

    // Whether the last LoadData could not read the settings file, and the
    // texts the values had when last taken from the file or stored in it
    // (after a load that could not read it, the defaults it left them with).
    bool m_storeUnread = false;
    QList<StoredText> m_loaded;
    // LoadOnStartUp as last taken from the file or stored in it.
    QString m_loadedLoadOnStartUp;

public:

    // Stored values; setting one writes nothing until UpdateData or
    // UpdateLoadOnStartUp.
    QString FilesFolder;       // ends in "/"
    QString LastRoutine;
    QString UserLanguage;
    bool UseExternalVideoPlayer = false;
    QString ObjectiveTerm;
    QString GoalTerm;
    QString TaskTerm;
    QString AppointmentTerm;
    QString CreedTerm;
    QString QuestionTerm;
    QString StimulantTerm;
    QString LoadOnStartUp;     // the routine opened at start-up; empty for none

    // Derived by LoadData, never stored; each ends in "/".
    QString AttachmentsFolder;
    QString MotImagesFolder;
    QString ImportFilesFolder;

    // The files-folder value that stands for the documents folder.
    static constexpr const char* DefaultFilesFolderMarker = "default";
};
