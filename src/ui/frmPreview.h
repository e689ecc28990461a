#pragma once
// The picture preview: one picture file at its natural size in a modal
// window that sizes itself to the picture, no larger than the screen.

#include <QDialog>
#include <QSize>

class QLabel;
class QPushButton;
class QScrollArea;

class frmPreview : public QDialog {
    Q_OBJECT
public:
    // Loads the picture of pubPicFilename. A file that is not a readable
    // picture throws AppError 481 ("Invalid picture") to the caller.
    explicit frmPreview(const QString& pubPicFilename, QWidget* parent = nullptr);

    // The window's size for a picture, in twips: the picture's height plus
    // 940, and its width plus 150, but never less than 2000 wide.
    static QSize WindowSizeTwips(QSize pictureTwips);
    // The largest picture decoded, in megabytes (QImageReader's limit).
    static constexpr int DecodeLimitMegabytes = 128;

    const QString pubPicFilename;

    QPushButton* btnClose;
    QScrollArea* picArea;
    QLabel* picPreview;
};

namespace modFuncs {

// Shows the picture file in the preview and returns when it is closed; a
// missing file shows nothing at all.
void PreviewPicture(const QString& path);

} // namespace modFuncs
