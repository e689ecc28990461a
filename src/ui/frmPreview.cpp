/*
 * Decodes a picture file and shows it at its own size in a fixed modal window. PreviewPicture
 * checks that the file exists and then builds the dialog, whose constructor does all the loading
 * and sizing before anything is shown. A file that cannot be decoded therefore throws out of the
 * constructor, through PreviewPicture, to its caller.
 */
#include "ui/frmPreview.h"

#include "platform/AppError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

frmPreview::frmPreview(const QString& pictureFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubPicFilename(pictureFile)
{
    btnClose = new QPushButton(this);
    btnClose->setToolTip(QStringLiteral("Close Preview Window"));
    btnClose->setFixedSize(DialogSupport::TwipsToPixels(1815, 375));
    // Keeps Enter from closing the preview, since QDialog would otherwise treat the button as its
    // default.
    btnClose->setAutoDefault(false);
    picPreview = new QLabel;
    picPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picArea = new QScrollArea(this);
    picArea->setFrameShape(QFrame::NoFrame);
    picArea->setWidget(picPreview);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(DialogSupport::TwipsToPixels(30), DialogSupport::TwipsToPixels(45),
                               DialogSupport::TwipsToPixels(30), 0);
    layout->setSpacing(DialogSupport::TwipsToPixels(480 - 45 - 375));
    layout->addWidget(btnClose, 0, Qt::AlignLeft);
    layout->addWidget(picArea, 1);

    // The Close button is the cancel button: QDialog takes Escape as reject.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Loading.
    setWindowTitle(cTranslator().GetContents(QStringLiteral("frmPicPreview.Caption")));
    btnClose->setText(cTranslator().GetContents(QStringLiteral("btnClose")));

    // A picture file names its own size; a forged one must not make us
    // allocate without bound.
    QImageReader::setAllocationLimit(DecodeLimitMegabytes);
    // The limit just set is static in QImageReader, so it also applies to later decoding elsewhere
    // in the program.
    QImageReader reader(pubPicFilename);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw AppError(481, QStringLiteral("Invalid picture"));
    picPreview->setPixmap(QPixmap::fromImage(picture));
    // The scroll area does not resize its widget by default, and the label was handed over while
    // still empty, so it needs its size set by hand.
    picPreview->resize(picture.size());

    QSize window = WindowSizeTwips(QSize(DialogSupport::PixelsToTwips(picture.width()),
                                         DialogSupport::PixelsToTwips(picture.height())));
    window = DialogSupport::TwipsToPixels(window.width(), window.height());
    // A picture larger than the screen gets a smaller window, and the scroll area lets the user
    // reach the rest.
    if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
        window = window.boundedTo(screen->availableSize());
    setFixedSize(window);
}

QSize frmPreview::WindowSizeTwips(QSize pictureTwips)
{
    // The step lies at 1900: a picture 1900 twips wide gets a window of 2000, one of 1901 gets
    // 2051.
    const int width = pictureTwips.width() > 1900 ? pictureTwips.width() + 150 : 2000;
    return {width, pictureTwips.height() + 940};
}

namespace modFuncs {

void PreviewPicture(const QString& path)
{
    if (!FileExists(path))
        return;
    frmPreview preview(path, QApplication::activeWindow());
    DialogSupport::RunModal(preview);
}

} // namespace modFuncs
