#include "ui/StoreNotice.h"

#include "platform/db/DbError.h"
#include "services/FirstFailure.h"
#include "services/cTranslator.h"

#include <QDir>

StoreNotice::StoreNotice(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("StoreNotice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(4);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xA8));
    colours.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    setPalette(colours);
    hide();
}

bool StoreNotice::Store(const QString& what, const QString& file, const std::function<bool()>& store)
{
    FirstFailure failure;
    const bool stored = store();
    failure.Release();
    if (stored) {
        hide();
        return true;
    }
    cTranslator words;
    const QString where = QDir::toNativeSeparators(file);
    if (failure.number == db::ErrDiskFull)
        setText(words.GetContents(QStringLiteral("StoreNotice.DiskFullMsg")).arg(what, where));
    else
        setText(words.GetContents(QStringLiteral("StoreNotice.NotSavedMsg")).arg(what, where, failure.description.trimmed()));
    show();
    return false;
}
