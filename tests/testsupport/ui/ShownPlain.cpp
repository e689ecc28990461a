/*
 * Walks a window's widgets and matches what each one displays against a list of user texts. Walk()
 * renders the window first, then hands the window and its descendants one by one to a Walker,
 * which gathers counts and rich-text findings in a single Shown. Plain strings go through
 * showing(), tips and help texts through tip(), which decides between counting and reporting. Tips
 * are also really popped up, so events run in the middle of the walk and widgets may disappear
 * during it.
 */
#include "testsupport/ui/ShownPlain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include <functional>

namespace ShownPlain {

namespace {

// Whether a text in this format is read as rich text.
bool readAsRich(const QString& text, Qt::TextFormat format)
{
    // AutoText leaves the choice to Qt's own guess, so the same label can be plain for one text
    // and rich for another.
    return format == Qt::RichText || format == Qt::MarkdownText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

// A caption as the user reads it: its access key's '&' taken out.
QString withoutAccessKey(QString caption)
{
    // After a removal the index still moves on, which skips the character that slid into its
    // place. "Save && close" loses the '&' at 5, the second one moves to 5 and the loop goes on at
    // 6, giving "Save & close".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&')
            caption.remove(i, 1);  // "&&" keeps one '&', which the loop passes
    }
    return caption;
}

// Pops up a widget's tip at a point of it, as the mouse resting there does.
void popUpTip(QWidget& widget, const QPoint& at)
{
    QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &help);
}

// Calls `each` for the cells of a row before going down to its children. Children are looked for
// under column 0 only, where tree models by convention keep them.
void visit(const QAbstractItemModel& model, const QModelIndex& parent,
           const std::function<void(const QModelIndex&)>& each)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column)
            each(model.index(row, column, parent));
        visit(model, model.index(row, 0, parent), each);
    }
}

class Walker {
public:
    // The list is held by reference, so it must outlive the walker.
    Walker(const QStringList& texts) : m_texts(texts) {}

    // A place that shows `shown` as it is.
    void showing(const QString& shown)
    {
        // One place adds at most one to each text, however often it repeats it. Texts may overlap:
        // with "Plan" and "My Plan" sought, a title "My Plan" counts for both.
        for (const QString& text : m_texts) {
            if (shown.contains(text))
                ++result.places[text];
        }
    }
    bool holdsOne(const QString& shown) const
    {
        for (const QString& text : m_texts) {
            if (shown.contains(text))
                return true;
        }
        return false;
    }
    // A tip, which Qt reads as rich text when it looks like markup: a tip
    // that holds a text so is wrong, one escaped by the program shows it.
    void tip(const QString& tip, const QString& where)
    {
        // With the text "<b>x</b>", a tip holding it raw is reported as rich. The tip
        // "<p>&lt;b&gt;x&lt;/b&gt;</p>" does not contain it raw, so it is turned into plain text,
        // reads "<b>x</b>" and counts as a showing.
        if (!Qt::mightBeRichText(tip)) {
            showing(tip);
        } else if (holdsOne(tip)) {
            result.rich << where;
        } else {
            QTextDocument shown;
            shown.setHtml(tip);
            showing(shown.toPlainText());
        }
    }

    void widget(QWidget& widget)
    {
        const QString where = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget.metaObject()->className()),
                                                            widget.objectName());
        if (widget.isWindow())
            showing(widget.windowTitle());
        // These casts are separate tests, not a chain with early returns, because a widget of
        // whatever kind must still reach the tip and help checks further down.
        if (const auto* label = qobject_cast<QLabel*>(&widget)) {
            if (readAsRich(label->text(), label->textFormat())) {
                if (holdsOne(label->text()))
                    result.rich << where + QStringLiteral(" text");
            } else {
                showing(label->textFormat() == Qt::PlainText ? label->text() : withoutAccessKey(label->text()));
            }
        }
        if (const auto* button = qobject_cast<QAbstractButton*>(&widget))
            showing(withoutAccessKey(button->text()));
        if (const auto* box = qobject_cast<QGroupBox*>(&widget))
            showing(withoutAccessKey(box->title()));
        if (const auto* tabs = qobject_cast<QTabBar*>(&widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                showing(withoutAccessKey(tabs->tabText(i)));
                tip(tabs->tabToolTip(i), where + QStringLiteral(" tab tip"));
            }
        }
        if (const auto* combo = qobject_cast<QComboBox*>(&widget)) {
            for (int i = 0; i < combo->count(); ++i)
                showing(combo->itemText(i));
        }
        if (const auto* line = qobject_cast<QLineEdit*>(&widget))
            showing(line->text());
        if (const auto* text = qobject_cast<QTextEdit*>(&widget))
            showing(text->toPlainText());
        if (const auto* text = qobject_cast<QPlainTextEdit*>(&widget))
            showing(text->toPlainText());
        if (auto* menu = qobject_cast<QMenu*>(&widget)) {
            showing(withoutAccessKey(menu->title()));
            for (const QAction* action : menu->actions()) {
                showing(withoutAccessKey(action->text()));
                // A QMenu shows its items' tips only when this is switched on, so tips the user
                // cannot get are left out.
                if (menu->toolTipsVisible())
                    tip(action->toolTip(), where + QStringLiteral(" item tip of \"%1\"").arg(action->text()));
            }
        }
        tip(widget.toolTip(), where + QStringLiteral(" tip"));
        tip(widget.whatsThis(), where + QStringLiteral(" help"));
        // Reading the tip's string does not exercise its display; sending the event does, through
        // the widget's own handling.
        if (!widget.toolTip().isEmpty() && widget.isVisible())
            popUpTip(widget, widget.rect().center());

        auto* view = qobject_cast<QAbstractItemView*>(&widget);
        if (!view || !view->model())
            return;
        // A header is itself an item view and shares the model of its table or tree. Returning
        // here keeps that model's cells from being counted a second time.
        if (auto* header = qobject_cast<QHeaderView*>(view)) {
            for (int section = 0; section < header->count(); ++section)
                showing(header->model()->headerData(section, header->orientation()).toString());
            return;
        }
        visit(*view->model(), view->rootIndex(), [&](const QModelIndex& index) {
            showing(index.data(Qt::DisplayRole).toString());
            for (const int role : {int(Qt::ToolTipRole), int(Qt::WhatsThisRole)})
                tip(index.data(role).toString(), where + QStringLiteral(" item tip of \"%1\"").arg(index.data().toString()));
            // visualRect is in viewport coordinates, so the event goes to the viewport. Items
            // scrolled out of sight are still read above, but get no pop-up.
            const QRect cell = view->visualRect(index);
            if (view->isVisible() && cell.isValid() && view->viewport()->rect().intersects(cell))
                popUpTip(*view->viewport(), cell.center());
        });
    }

    Shown result;

private:
    const QStringList& m_texts;
};

} // namespace

// Counts pairs of text and place: a place that shows two of the texts adds two.
int Shown::total() const
{
    int sum = 0;
    for (const int count : places)
        sum += count;
    return sum;
}

QStringList Shown::missing(const QStringList& texts) const
{
    QStringList none;
    for (const QString& text : texts) {
        // A text never counted has no entry in the hash, and value() then gives 0.
        if (places.value(text) == 0)
            none << text;
    }
    return none;
}

// grab() paints even a widget that is not on screen; the picture itself is thrown away.
void Render(QWidget& widget)
{
    (void)widget.grab();
    QApplication::processEvents();
}

Shown Walk(QWidget& window, const QStringList& texts)
{
    Walker walker(texts);
    // Rendering comes before the widgets are listed, so that those created by layout or painting
    // are visited too.
    Render(window);
    // Popping up a tip runs events, in which a window may let go of its
    // widgets.
    QList<QPointer<QWidget>> widgets{&window};
    for (QWidget* child : window.findChildren<QWidget*>())
        widgets << child;
    // A QPointer turns null when its widget is destroyed, so one deleted by an earlier tip is
    // passed over.
    for (const QPointer<QWidget>& widget : widgets) {
        if (widget)
            walker.widget(*widget);
    }
    QApplication::processEvents();
    // The last tip popped up would otherwise stay on screen after the walk.
    QToolTip::hideText();
    return walker.result;
}

} // namespace ShownPlain
