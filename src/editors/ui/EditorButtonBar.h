#pragma once
// The editors' button bar: a white raised strip across the top of the
// window, its command buttons from the left and Help at its right end.

#include <QFrame>
#include <QMargins>
#include <QStyle>

#include <functional>

class QHBoxLayout;
class QPushButton;

class EditorButtonBar : public QFrame {
    Q_OBJECT
public:
    explicit EditorButtonBar(QWidget* parent = nullptr);

    // A button after the ones already there, with an icon of the theme
    // (the style's own when the theme lacks it).
    QPushButton* AddButton(const QString& caption, const char* iconName, QStyle::StandardPixmap fallback);
    // The OK and Cancel buttons every editor opens its bar with; OK is the
    // default button, which Enter presses.
    QPushButton* AddOKButton(const QString& caption);
    QPushButton* AddCancelButton(const QString& caption);
    // The Help button at the right end.
    QPushButton* AddHelpButton(const QString& caption);
    // The Help button and F1 anywhere in the editor both run showHelp,
    // trapped under traceLabel (a literal: the slots keep it).
    void OnHelp(const char* traceLabel, const std::function<void()>& showHelp);

    // Lays out the bar's window as the editors are laid out: the bar across
    // the top and the body under it, with margins in twips, taking the rest.
    void PlaceOver(QWidget* body, const QMargins& twips);

private:
    QHBoxLayout* m_layout;
    QPushButton* m_help = nullptr;
    int m_leftCount = 0;
};
