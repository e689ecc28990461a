/*
 * Builds the strip of command buttons and places it above the window's body. One stretch in the
 * layout parts the two ends: AddButton inserts before it and AddHelpButton appends after it. The
 * bar works on its parent widget for the help key and the window layout, so it needs a parent
 * before OnHelp or PlaceOver is called.
 */
#include "editors/ui/EditorButtonBar.h"

#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/ButtonBarStyle.h"
#include "ui/IconService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

EditorButtonBar::EditorButtonBar(QWidget* parent)
    : QFrame(parent)
{
    StyleAsButtonBar(*this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_layout = new QHBoxLayout(this);
    // OK starts 1080 twips in, as designed; Help sits 15 twips from the end.
    m_layout->setContentsMargins(DialogSupport::TwipsToPixels(1080), 2, DialogSupport::TwipsToPixels(15) + 2, 2);
    m_layout->setSpacing(DialogSupport::TwipsToPixels(15));
    // This stretch sits at index 0 while the bar is empty and moves right as buttons are inserted
    // before it.
    m_layout->addStretch(1);
}

QPushButton* EditorButtonBar::AddButton(const QString& caption, const char* iconName, QStyle::StandardPixmap fallback)
{
    auto* button = new QPushButton(caption, this);
    button->setIcon(
        IconService::instance().CommandIcon(QString::fromLatin1(iconName), *style(), fallback));
    button->setMinimumWidth(DialogSupport::TwipsToPixels(1200));
    // m_leftCount is the index of the stretch: OK goes in at 0, Cancel at 1, and the stretch is
    // then at 2. Appending instead would put the button at the right end.
    m_layout->insertWidget(m_leftCount++, button);
    return button;
}

QPushButton* EditorButtonBar::AddOKButton(const QString& caption)
{
    QPushButton* button = AddButton(caption, "dialog-ok", QStyle::SP_DialogOkButton);
    button->setDefault(true);
    button->setAutoDefault(true);
    return button;
}

QPushButton* EditorButtonBar::AddCancelButton(const QString& caption)
{
    return AddButton(caption, "dialog-cancel", QStyle::SP_DialogCancelButton);
}

QPushButton* EditorButtonBar::AddHelpButton(const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setIcon(IconService::instance().CommandIcon(QStringLiteral("help-browser"),
                                                        *style(), QStyle::SP_DialogHelpButton));
    button->setMinimumWidth(DialogSupport::TwipsToPixels(855));
    m_layout->addWidget(button);
    m_help = button;
    return button;
}

// Needs AddHelpButton first, because m_help is null until then.
void EditorButtonBar::OnHelp(const char* traceLabel, const std::function<void()>& showHelp)
{
    Q_ASSERT_X(m_help, "EditorButtonBar::OnHelp", "the Help button is added first");
    connect(m_help, &QPushButton::clicked, this, TrappedSlot(traceLabel, showHelp));
    // The shortcut belongs to the bar's parent, not to the bar, so the key works wherever the
    // focus is in that window.
    auto* key = new QShortcut(QKeySequence::HelpContents, parentWidget());
    connect(key, &QShortcut::activated, this, TrappedSlot(traceLabel, showHelp));
}

void EditorButtonBar::PlaceOver(QWidget* body, const QMargins& twips)
{
    using DialogSupport::TwipsToPixels;
    // This becomes the parent's own layout. A widget takes only one, so call this once, on a
    // window that has none yet.
    auto* layout = new QVBoxLayout(parentWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(this);
    // The body gets a layout of its own so that the margins surround it alone and the bar still
    // reaches the window's edges.
    auto* framed = new QVBoxLayout;
    framed->setContentsMargins(TwipsToPixels(twips.left()), TwipsToPixels(twips.top()), TwipsToPixels(twips.right()),
                               TwipsToPixels(twips.bottom()));
    framed->addWidget(body);
    layout->addLayout(framed, 1);
}
