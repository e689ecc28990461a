#include "ui/QtMessagePort.h"

#include "ui/FocusReturn.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {
QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}
// Prompts carry item texts, names and paths as the user wrote them, and
// no message of the program is markup: a box shows its prompt as plain
// text, so "<img src=...>" in a title is read as text and never loaded.
// A box sizes itself to its text, so a short text gets a title bar too
// narrow for its title, which the window manager then cuts short. A spacer
// across the box's grid keeps it as wide as the title.
void fitTitle(QMessageBox& box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int titleBarExtras = 160;  // icon and buttons of the title bar
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(title) + titleBarExtras;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
// A box comes up while the user may still be typing: the rest of a word
// must not answer it. A key that types text (a letter, a digit, a space)
// without Alt, Ctrl or Meta goes nowhere while the box is up, so neither a
// button's letter nor a space on the focused button answers. Enter takes
// the default answer, Escape closes the box, Tab moves between the
// buttons, and Alt with a button's letter chooses that button.
class TypingGuard : public QObject {
public:
    explicit TypingGuard(QMessageBox& box)
        : m_box(box)
    {
        qApp->installEventFilter(this);
    }
    ~TypingGuard() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &m_box)
            return false;
        return typesText(*static_cast<QKeyEvent*>(event));
    }

private:
    static bool typesText(const QKeyEvent& key)
    {
        if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString text = key.text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

    QMessageBox& m_box;
};

} // namespace

void QtMessagePort::show(MsgIcon icon, const QString& prompt, const QString& title)
{
    QMessageBox box(toQt(icon), title, prompt, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    fitTitle(box, title);
    // OK answers Enter and its access key, and holds the focus as the box
    // comes up: a box shown before any window of the program is there (a
    // failure told at start-up) may otherwise come up with the focus on its
    // text, or on nothing, where Enter answers nothing.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (!ok->text().contains(QLatin1Char('&')))
        ok->setText(QLatin1Char('&') + ok->text());
    box.setDefaultButton(QMessageBox::Ok);
    ok->setFocus();
    TypingGuard guard(box);
    const FocusReturn back;
    box.exec();
}

MsgAnswer QtMessagePort::ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                             MsgAnswer defaultAnswer)
{
    return askWithHelp(icon, prompt, title, buttons, defaultAnswer, {});
}

MsgAnswer QtMessagePort::askWithHelp(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                                     MsgAnswer defaultAnswer, const std::function<void()>& onHelp)
{
    QMessageBox::StandardButtons qtButtons;
    switch (buttons) {
    case MsgButtons::Ok: qtButtons = QMessageBox::Ok; break;
    case MsgButtons::OkCancel: qtButtons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: qtButtons = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel: qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(toQt(icon), title, prompt, qtButtons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    fitTitle(box, title);
    box.setDefaultButton(toQt(defaultAnswer));
    if (onHelp) {
        // A Help button that closes nothing: the box waits for the answer.
        QPushButton* help = box.addButton(QMessageBox::Help);
        help->disconnect();
        QObject::connect(help, &QPushButton::clicked, &box, [&onHelp] { onHelp(); });
    }
    TypingGuard guard(box);
    const FocusReturn back;
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
    }
    // Closing the box with Escape or its close button counts as Cancel where
    // offered, else as No.
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
}
