/*
 * Asks for one short line of text in a modal dialog whose captions follow the style passed in. The
 * constructor builds and wires everything; after that the text box is the only store, filled by
 * setText and read by text. Changes to the box pass through KeepWithinLimit, and a plain Enter
 * goes to the OK button through the event filter. OK and reject each settle pubWasCancelled before
 * the dialog closes, so the caller can read it once the modal loop ends.
 */
#include "editors/frmROR.h"

#include "platform/FeedbackPort.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

struct Captions {
    const char* window;
    const char* frame;
};

// Styles count from 1 and the table from 0, so style 2 reads styles[1]; anything outside 1 to 3
// gives null, on which the constructor keeps the plain captions.
const Captions* captionsOf(int style)
{
    static const Captions styles[] = {
        {"frmROR.LoadCaptionResource", "frmROR.LoadFrameResource"},
        {"frmROR.LoadCaptionChallenge", "frmROR.LoadFrameChallenge"},
        {"frmROR.LoadCaptionRequirement", "frmROR.LoadFrameRequirement"},
    };
    return style >= 1 && style <= 3 ? &styles[style - 1] : nullptr;
}

} // namespace

frmROR::frmROR(int style, int mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubStyle(style)
    , pubMode(mode)
{
    setWindowTitle(QStringLiteral("ROR"));
    fraROR = new QGroupBox(QStringLiteral("ROR"), this);
    txtROR = new QPlainTextEdit(fraROR);
    txtROR->setObjectName(QStringLiteral("txtROR"));
    txtROR->setTabChangesFocus(true);
    txtROR->installEventFilter(this);
    auto* inside = new QVBoxLayout(fraROR);
    inside->addWidget(txtROR);

    cTranslator words;
    btnOK = new QPushButton(words.GetContents(QStringLiteral("btnOK")), this);
    btnCancel = new QPushButton(words.GetContents(QStringLiteral("btnCancel")), this);
    btnOK->setDefault(true);
    if (const Captions* captions = captionsOf(style)) {
        setWindowTitle(words.GetContents(QString::fromLatin1(captions->window)));
        fraROR->setTitle(words.GetContents(QString::fromLatin1(captions->frame)));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraROR);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmROR - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this, TrappedSlot("frmROR - btnCancel_Click", [this] { reject(); }));
    connect(txtROR, &QPlainTextEdit::textChanged, this, [this] { KeepWithinLimit(); });
    // The entries belong to the goal, so F1 opens the goal's topic.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, TrappedSlot("frmROR - Form_KeyDown", [] {
        HelpTopics::Show(QStringLiteral("Vantrel6/What_is_a_Goal.htm"));
    }));

    // The larger of the designed size and what the layout asks for, so long translated captions
    // still fit in a dialog that cannot be resized.
    setFixedSize(DialogSupport::TwipsToPixels(5415, 2430).expandedTo(sizeHint()));
    txtROR->setFocus();
}

QString frmROR::text() const
{
    return txtROR->toPlainText();
}

void frmROR::setText(const QString& text)
{
    txtROR->setPlainText(text);
    txtROR->moveCursor(QTextCursor::End);
}

void frmROR::KeepWithinLimit()
{
    const QString typed = txtROR->toPlainText();
    if (typed.size() <= MaxLength)
        return;
    // A paste or a typed key past the limit is cut back, as a box with a
    // maximum length refuses it.
    const int cursor = std::min(txtROR->textCursor().position(), int(MaxLength));
    // Setting the text would emit textChanged and call this method again. setPlainText also puts
    // the cursor at the start, hence the position saved above: a character typed at 100 in a full
    // box leaves the cursor at 101 and drops the last character.
    const QSignalBlocker quiet(txtROR);
    txtROR->setPlainText(typed.left(MaxLength));
    QTextCursor at = txtROR->textCursor();
    at.setPosition(cursor);
    txtROR->setTextCursor(at);
}

void frmROR::OK()
{
    if (text().trimmed().isEmpty()) {
        FeedbackPort::current().beep();
        return;
    }
    // The trimming serves only the test above; the text itself is left in the box with its blanks.
    pubWasCancelled = false;
    QDialog::accept();
}

void frmROR::reject()
{
    pubWasCancelled = true;
    QDialog::reject();
}

bool frmROR::eventFilter(QObject* watched, QEvent* event)
{
    // The entry is one line: Enter is OK, as the default button's key.
    if (watched == txtROR && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & ~Qt::KeypadModifier)) {
            // Clicking the button takes the same trapped slot as the mouse does, and returning
            // true keeps the line break out of the box.
            btnOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
