/*
 * Shows a painted page with the version, a line of text and an OK button, and takes keys ahead of
 * its own controls. The constructor places the controls inside the picture, then makes the box the
 * event filter of every descendant. Keys come in through eventFilter for those children, or
 * through keyPressEvent and keyReleaseEvent when the box itself receives them; both ways lead to a
 * click on OK or to HandleKeyUp. SetStringOptionsMenu has to be called before the shortcut has a
 * menu to toggle.
 */
#include "ui/frmAbout.h"

#include "platform/AppError.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The about picture: a white page with the program's name over a band of
// colour, drawn at the top left of the box.
class AboutPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The constructor's layout leaves the same 2400 twips free at the top so that the controls
        // start below the band; the two values have to change together.
        const int band = DialogSupport::TwipsToPixels(2400);
        QLinearGradient gradient(0, 0, width(), band);
        gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
        gradient.setColorAt(1, QColor(0x5b, 0x9b, 0xd5));
        p.fillRect(QRect(0, 0, width(), band), gradient);

        p.setPen(Qt::white);
        QFont title = font();
        title.setPointSizeF(title.pointSizeF() * 2.6);
        title.setBold(true);
        p.setFont(title);
        // The title stands on the bottom of the band's upper two thirds and the subtitle hangs
        // from the top of the last third, so they meet at one line: in a band 160 pixels high, at
        // pixel 106.
        const QRect titleRect(DialogSupport::TwipsToPixels(600), 0, width(), band * 2 / 3);
        p.drawText(titleRect, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Kestova Vantrel"));
        QFont subtitle = font();
        subtitle.setPointSizeF(subtitle.pointSizeF() * 1.3);
        p.setFont(subtitle);
        const QRect subtitleRect(DialogSupport::TwipsToPixels(600), band * 2 / 3, width(), band / 3);
        p.drawText(subtitleRect, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Personal goal setting and planning"));
    }
};

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(cTranslator().GetContents(QStringLiteral("frmSplash.Caption")));
    // Set before the children are made, which take the bold font over from the box; the version
    // and the bottom line get a copy with bold turned off.
    QFont boxFont = font();
    boxFont.setBold(true);
    setFont(boxFont);

    picSplash = new AboutPicture(this);
    lblVersion = new QLabel(picSplash);
    QFont plain = font();
    plain.setBold(false);
    lblVersion->setFont(plain);
    lblVersion->setStyleSheet(QStringLiteral("QLabel { color: #0000ff; background: transparent; }"));
    btnOK = new QPushButton(cTranslator().GetContents(QStringLiteral("frmSplash.btnOK")), picSplash);
    btnOK->setMinimumSize(DialogSupport::TwipsToPixels(1455, 645) / 1.5);
    hyperlink = new QLabel(picSplash);
    hyperlink->setFont(plain);
    // The line leads nowhere, so it reads as plain text, not as a link.
    hyperlink->setText(cTranslator().GetContents(QStringLiteral("frmSplash.Hyperlink")));
    hyperlink->setTextFormat(Qt::PlainText);
    hyperlink->setStyleSheet(QStringLiteral("QLabel { color: #404040; }"));

    auto* versionRow = new QHBoxLayout;
    versionRow->addSpacing(DialogSupport::TwipsToPixels(1110) - 9);
    versionRow->addWidget(new QLabel(cTranslator().GetContents(QStringLiteral("frmSplash.lblVersionCaption")), picSplash));
    versionRow->addWidget(lblVersion);
    versionRow->addStretch();
    versionRow->addWidget(btnOK);
    // 8925 is the box's width and 1455 the button's full width in twips, so 2040 twips stay free
    // to the right of OK.
    versionRow->addSpacing(DialogSupport::TwipsToPixels(8925 - 5430 - 1455));
    auto* content = new QVBoxLayout(picSplash);
    content->addSpacing(DialogSupport::TwipsToPixels(2400));
    content->addStretch(1);
    content->addLayout(versionRow);
    content->addStretch(1);
    content->addWidget(hyperlink);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picSplash);

    // Loading: the version, once per loading.
    lblVersion->setText(VersionText(VersionMajor, VersionMinor, VersionRevision));

    // OK is the default button: it has the focus, and Enter or Escape
    // anywhere in the box closes it.
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnOK->setFocus();
    connect(btnOK, &QPushButton::clicked, this, [this] { DialogSupport::CloseWindow(*this); });

    setMinimumSize(DialogSupport::TwipsToPixels(1000, 1200));
    resize(DialogSupport::TwipsToPixels(8925, 7560));

    // The box sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QString frmAbout::VersionText(int major, int minor, int revision)
{
    // The field widths are minimums, so longer numbers are never cut: 6, 12 and 10400 give
    // 6.12.10400.
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 4, 10, QLatin1Char('0'));
}

bool frmAbout::HandleKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift stays in the mask so that holding it spoils the match; other modifiers, such as the
    // keypad flag, are dropped and do not matter.
    const Qt::KeyboardModifiers shift = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key != Qt::Key_M || shift != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Each step is reported on its own; the next one runs whatever happened.
    Trap("frmSplash.Form_KeyUp", [&] {
        // Without a menu this step fails inside its Trap, the message below still follows, and the
        // key still counts as handled.
        if (!m_stringOptions)
            throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
        m_stringOptions->setVisible(!m_stringOptions->isVisible());
    });
    Trap("frmSplash.Form_KeyUp", [] {
        modFuncs::ShowErrorMessage(QStringLiteral("It is done"), QStringLiteral("Done"));
    });
    return true;
}

// Returning true keeps the key from the control it was meant for. Only widgets that exist when the
// constructor ends are filtered, so a child added later needs the filter installed as well.
bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The box is a plain QWidget, and Qt presses a default button on Enter only inside a
        // QDialog, so the click is made here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            btnOK->click();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Holding a key down sends repeated releases; skipping those makes one long press toggle
        // the menu once, not many times.
        if (!key->isAutoRepeat() && HandleKeyUp(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // The box is not installed as a filter on itself, so keys sent straight to it are run through
    // the same test here.
    if (eventFilter(this, event))
        return;
    QWidget::keyPressEvent(event);
}

void frmAbout::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && HandleKeyUp(event->key(), event->modifiers()))
        return;
    QWidget::keyReleaseEvent(event);
}
