// Saves a picture of each dialog into a folder, for a person to look at:
//   QT_QPA_PLATFORM=offscreen DialogShots <folder>
// It uses the strings database of the build and creates nothing.

#include "testsupport/BuiltStrings.h"
#include "routine/frmRtnSetup.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "services/frmAbout.h"
#include "services/frmPreview.h"
#include "services/frmPrint.h"
#include "services/frmStringEditor.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool save(QWidget& widget, const QString& folder, const char* name)
{
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    widget.hide();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: DialogShots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    Goal::StringsDBPath = BuiltStringsPath();
    QTemporaryDir scratch;
    cTranslator::SetUserCopyPath(scratch.filePath(QStringLiteral("none.vtt")));

    bool ok = true;
    frmRtnSetup setup;
    setup.txtFirstName->setText(QStringLiteral("Ann"));
    setup.txtLastName->setText(QStringLiteral("Lee"));
    setup.txtRoutineName->setText(QStringLiteral("Year Plan"));
    ok = save(setup, folder, "frmRtnSetup") && ok;

    frmAbout about;
    ok = save(about, folder, "frmAbout") && ok;

    frmPrint print;
    print.PrepareRangePrint();
    ok = save(print, folder, "frmPrint") && ok;

    cTranslator translator;
    translator.GetContents(QStringLiteral("frmPrint.chkColor"));
    frmStringEditor editor(frmStringEditor::EditString, translator);
    ok = save(editor, folder, "frmStringEditor") && ok;

    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0x5b, 0x9b, 0xd5));
    const QString picture = scratch.filePath(QStringLiteral("picture.png"));
    image.save(picture);
    frmPreview preview(picture);
    ok = save(preview, folder, "frmPreview") && ok;
    return ok ? 0 : 1;
}
