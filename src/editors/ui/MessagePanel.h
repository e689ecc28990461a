#pragma once
// The editors' message panel: the text that explains a tab, in blue on a
// light yellow rounded box, kept 75 twips inside the box on every side.

#include <QLabel>

class MessagePanel : public QLabel {
    Q_OBJECT
public:
    // heightTwips: the box's designed height, its least height.
    explicit MessagePanel(int heightTwips, QWidget* parent = nullptr);

    // The fill and text colours, 0x00BBGGRR.
    static constexpr qint32 FillColor = 0x00A8FBFF;
    static constexpr qint32 TextColor = 0x00FF0000;

protected:
    void paintEvent(QPaintEvent* event) override;
};
