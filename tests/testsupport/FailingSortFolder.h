#pragma once
// A folder for the program's sort file that fails one case at a time: the
// file's own folder within it taken by a file of that name, or a small
// disk of its own on the folder, full from the start or from a later step.

#include "testsupport/FailingDisk.h"

#include <QString>

#include <functional>
#include <memory>

class FailingSortFolder {
public:
    explicit FailingSortFolder(QString folder);

    // Starts a case afresh: no disk on the folder, nothing in it, and the
    // program's sort file set under it; then `fail` makes the case's
    // failure. Where it cannot be made here, says on the output that the
    // case is skipped and answers false.
    bool Start(const char* name, const std::function<bool()>& fail);

    // The sort file's folder taken by a file; false where it cannot be.
    bool Block();
    void Unblock();
    // A small disk of its own mounted on the folder; false where mounting
    // is not allowed here.
    bool Mount();
    // Takes every free byte of the mounted disk; Empty gives them back.
    void Fill();
    void Empty();

private:
    QString m_folder;
    std::unique_ptr<SmallDisk> m_disk;
};
