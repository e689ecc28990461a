#include "ui/KeptPrinter.h"

#include "platform/MessagePort.h"
#include "services/cTranslator.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <utility>

namespace KeptPrinter {

namespace {

// The file the last confirmed set-up named, until a print takes it.
QString& confirmedFile()
{
    static QString file;
    return file;
}

QString Shown(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

} // namespace

QPrinter& Of(Resolution resolution)
{
    // Made at the first print, with the application running, and never
    // destroyed: a printer torn down among the statics at exit may reach a
    // print system already gone.
    static QPrinter* const screen = new QPrinter(QPrinter::ScreenResolution);
    static QPrinter* const high = new QPrinter(QPrinter::HighResolution);
    return resolution == Resolution::High ? *high : *screen;
}

bool HasSomewhereToPrint(const QPrinter& printer)
{
    return !printer.outputFileName().isEmpty() || (printer.isValid() && !printer.printerName().isEmpty());
}

bool SetUpToPrint(const QPrinter& printer, const std::function<bool()>& setUp)
{
    if (!HasSomewhereToPrint(printer)) {
        if (!setUp() || !HasSomewhereToPrint(printer))
            return false;
        // The set-up's own dialog asked before it named a file there already.
        SetUpConfirmed(printer);
    }
    // Asked while the print dialog is open, so that No leaves the user in it.
    if (!MayWriteFile(printer))
        return false;
    SetUpConfirmed(printer);
    return true;
}

void SetUpConfirmed(const QPrinter& printer)
{
    confirmedFile() = printer.outputFileName();
}

bool MayWriteFile(const QPrinter& printer)
{
    const QString file = printer.outputFileName();
    // Taken by this print whatever it answers: the set-up's word was for
    // one print, not for every print after it.
    const QString confirmed = std::exchange(confirmedFile(), QString());
    if (file.isEmpty() || !QFileInfo::exists(file) || file == confirmed)
        return true;
    cTranslator words;
    return MessagePort::current().ask(
               MsgIcon::Exclamation, words.GetContents(QStringLiteral("KeptPrinter.ReplaceFileMsg")).arg(Shown(file)),
               words.GetContents(QStringLiteral("KeptPrinter.ReplaceFileTitle")), MsgButtons::YesNo, MsgAnswer::No)
        == MsgAnswer::Yes;
}

} // namespace KeptPrinter
