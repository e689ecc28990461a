#pragma once
// The one way a window that stores as the user types (the journal, the
// scratch pad) meets a store that fails (a full disk, a read-only file, a
// file another program holds): a line over the editor says so once, in
// place of a box at every key; the editor keeps taking keys and each key
// tries again, so what was typed is stored whole as soon as a store works,
// and the line goes. Closing the window (its frame, a command that makes
// way for another window, the routine's closing, the program's exit) is
// refused after one message while the window holds text it cannot store,
// the text kept and the command stopped; the next close stores and closes.
// What the editor shows as it was loaded or last stored is not stored
// again: a close then goes at once, whatever the disk can take.

#include <QLabel>
#include <QPointer>

#include <functional>

class QTextDocument;
class QTextEdit;
class WindowRegistration;

class StoreNotice : public QLabel {
public:
    // How a store of what the window holds went: stored; not stored and
    // not to be tried again (its row gone), nothing held; failed, the file
    // not written, the text held by the window; or not tried, because an
    // earlier store may or may not be in the file and the file still cannot
    // be read to tell, the text held and nobody told yet.
    enum class Outcome { Stored, Refused, Failed, Unsure };

    explicit StoreNotice(QWidget* parent = nullptr);

    // What the window stores: `store` runs it as one user action, whose
    // failure goes to the usual message unless this line takes it; `what`
    // names it ("The journal entry for ...") and `file` is the file it goes
    // to, both asked at each failure.
    struct Typed {
        std::function<QString()> what;
        std::function<QString()> file;
        std::function<Outcome()> store;
    };

    // Keeps what the user types into `editor`: each key released there
    // stores it through this line, and every close of the window asks the
    // store first, as its closing check (refused while it fails). What the
    // editor shows by then is taken as loaded.
    void Keep(QTextEdit& editor, WindowRegistration& registration, Typed typed);

    // The store at a key or at a change made in place (a format, a paste):
    // a failure is told by this line, never in a box. Answers whether the
    // window holds nothing unstored afterwards.
    bool StoreTyped();
    // The store before the window moves on or goes (another day, topic or
    // page, its close): a failure is told in the one message and the line
    // stays over the text held; a store that works takes the line away.
    Outcome StoreTold();
    // A store the window made in its own way that worked: nothing is held.
    void Stored();
    // The window has just shown what its file holds (another entry, day or
    // page): nothing in the editor waits for a store until it changes.
    void Loaded();
    // Whether the window holds text it could not store.
    bool Holding() const { return !isHidden(); }
    // Whether the window may close: what is not stored yet is stored, its
    // failure told; false while the text cannot be stored. Text already
    // stored closes at once, nothing written.
    bool MayClose();

    // The editor's text as it is stored (Qt rich text). Converted once for
    // each state of the editor's document and kept: the store at a key and
    // the comparison with the text last stored share the one conversion,
    // and a key that changes nothing (an arrow, a modifier) converts
    // nothing.
    QString Text();
    // The whole text of a document as it is stored; every conversion of an
    // editor's whole text to be stored goes through here.
    // A text shown as its plain words (past a bound) converts to what was
    // stored, so that no key, close or store writes the plain form over it.
    static QString Html(const QTextDocument& document);
    // The whole text as it is stored without the characters between the
    // two places (a text cut out of it); a text shown as its plain words
    // keeps all of what was stored.
    static QString HtmlWithout(const QTextDocument& document, int from, int to);
    // How many whole texts Html has converted since the program started.
    static long Conversions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A document in one state, told by its revision (which every change
    // raises, an undo and a load too), and its text then while `kept`.
    struct Snapshot {
        QPointer<QTextDocument> document;
        int revision = -1;
        QString html;
        bool kept = false;
    };

    // The editor's document as it is now, converted at most once a state.
    const Snapshot& Current();
    // Whether the editor holds a change (a key, a paste, a format, a drop,
    // a command's, another document) no store has taken yet, or text a
    // store failed on.
    bool Unstored();
    // Runs the store; what the editor shows as it begins is taken as
    // stored when it works.
    Outcome Store();

    QTextEdit* m_editor = nullptr;
    Typed m_typed;
    // The editor's contents when the window loaded them or a store of them
    // last worked.
    Snapshot m_stored;
    // The last conversion of the editor's contents.
    Snapshot m_converted;
};
