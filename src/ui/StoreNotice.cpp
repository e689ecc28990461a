#include "ui/StoreNotice.h"

#include "platform/db/DbError.h"
#include "services/FirstFailure.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "ui/FileTextDocument.h"
#include "ui/WindowRegistration.h"

#include <QDir>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <atomic>
#include <memory>
#include <optional>

namespace {

std::atomic<long> s_conversions{0};

// A failure's words as a sentence of the notice: the engine's own words
// ("disk I/O error") begin with a capital and end with a full stop, the
// program's, whole sentences already, stay as they are.
QString AsSentence(QString words)
{
    words = words.trimmed();
    if (words.isEmpty())
        return words;
    words[0] = words[0].toUpper();
    if (!QStringLiteral(".!?").contains(words.back()))
        words += u'.';
    return words;
}

} // namespace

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

void StoreNotice::Keep(QTextEdit& editor, WindowRegistration& registration, Typed typed)
{
    m_typed = std::move(typed);
    m_editor = &editor;
    Loaded();
    editor.installEventFilter(this);
    // What is typed is kept however the window is closed: every close
    // waits until it can be stored.
    registration.SetClosingCheck([this] { return MayClose(); });
}

void StoreNotice::Stored()
{
    hide();
    Loaded();
}

void StoreNotice::Loaded()
{
    m_stored = m_editor ? Current() : Snapshot{};
}

QString StoreNotice::Html(const QTextDocument& document)
{
    // A text shown as its plain words stores what was stored, whatever
    // was done to those words.
    if (std::optional<QString> stored = FileTextDocument::StandsInFor(document))
        return *std::move(stored);
    ++s_conversions;
    return document.toHtml();
}

QString StoreNotice::HtmlWithout(const QTextDocument& document, int from, int to)
{
    if (std::optional<QString> stored = FileTextDocument::StandsInFor(document))
        return *std::move(stored);
    const std::unique_ptr<QTextDocument> page(document.clone());
    QTextCursor cut(page.get());
    cut.setPosition(from);
    cut.setPosition(to, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    return Html(*page);
}

long StoreNotice::Conversions()
{
    return s_conversions;
}

QString StoreNotice::Text()
{
    return m_editor ? Current().html : QString();
}

const StoreNotice::Snapshot& StoreNotice::Current()
{
    QTextDocument* document = m_editor->document();
    if (m_converted.document != document || m_converted.revision != document->revision())
        m_converted = {document, document->revision(), Html(*document), true};
    return m_converted;
}

bool StoreNotice::Unstored()
{
    if (Holding() || !m_editor)
        return true;
    // Told by the document's revision, not by change signals: a load that
    // blocks the editor's signals, a document put in place of another or a
    // change made by a command all raise it or change the document.
    const QTextDocument* document = m_editor->document();
    if (m_stored.document == document && m_stored.revision == document->revision())
        return false;
    // Changed, perhaps back to what is stored (an undo, a word typed and
    // rubbed out): compared whole, in the conversion a store would take.
    // A text no longer kept is taken as changed.
    if (!m_stored.kept || Current().html != m_stored.html)
        return true;
    m_stored = m_converted;
    return false;
}

StoreNotice::Outcome StoreNotice::Store()
{
    // What the editor shows as the store begins, converted for the store
    // itself: a change made while it runs (a message's event loop) is
    // still to be stored.
    const Snapshot shown = Current();
    const Outcome outcome = m_typed.store();
    if (outcome == Outcome::Stored || outcome == Outcome::Refused) {
        hide();
        m_stored = shown;
    }
    return outcome;
}

bool StoreNotice::StoreTyped()
{
    if (!m_typed.store)
        return true;
    if (!Unstored())
        return true;
    // The text last stored has served its one use here, the comparison: it
    // is let go before the store makes its own copies of the page (the text
    // bound for the file, the engine's row), so a key holds no more of the
    // page at once than the store needs. It is not asked again: a store
    // that works puts what it stored in its place, and one that fails shows
    // the line, under which the text counts as unstored whatever it holds
    // until a store works.
    m_stored.html.clear();
    m_stored.kept = false;
    FirstFailure failure;
    const Outcome outcome = Store();
    failure.Release();
    if (outcome == Outcome::Stored || outcome == Outcome::Refused)
        return true;
    cTranslator words;
    const QString what = m_typed.what(), where = QDir::toNativeSeparators(m_typed.file());
    if (outcome == Outcome::Unsure || failure.number == db::ErrCommitUnknown)
        setText(words.GetContents(QStringLiteral("StoreNotice.MayBeStoredMsg")).arg(what, where));
    else if (failure.number == db::ErrDiskFull)
        setText(words.GetContents(QStringLiteral("StoreNotice.DiskFullMsg")).arg(what, where));
    else
        setText(words.GetContents(QStringLiteral("StoreNotice.NotSavedMsg")).arg(what, where, AsSentence(failure.description)));
    show();
    return false;
}

StoreNotice::Outcome StoreNotice::StoreTold()
{
    if (!m_typed.store)
        return Outcome::Stored;
    if (!Unstored())
        return Outcome::Stored;
    const Outcome outcome = Store();
    if (outcome == Outcome::Unsure)
        UserAction::TellMayBeStored(m_typed.file(), m_typed.what(), UserAction::FileKind::Routine);
    return outcome;
}

bool StoreNotice::MayClose()
{
    bool closes = true;
    Trap("StoreNotice - Form_QueryUnload", [&] {
        const Outcome outcome = StoreTold();
        closes = outcome == Outcome::Stored || outcome == Outcome::Refused;
    });
    return closes;
}

bool StoreNotice::eventFilter(QObject* watched, QEvent* event)
{
    // Every key released in the editor stores, arrows too; a key held down
    // stores once, when it is let go.
    if (watched == m_editor && event->type() == QEvent::KeyRelease
        && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        Trap("StoreNotice - KeyUp", [this] { StoreTyped(); });
    return QLabel::eventFilter(watched, event);
}
