#pragma once
// The editors' colour button: shows its colour and drops down a palette
// of basic colours with a button for any other colour, which opens the
// program's colour picker (ColorPickerPort). Colours are 0x00BBGGRR. The
// palette button's caption comes from the translator.

#include "services/TranslatableControls.h"

#include <QToolButton>

class QAction;

class ColorButton : public QToolButton, public TranslatableColorControl {
    Q_OBJECT
    // The colour as a property, so a dialog's binding table reaches it.
    Q_PROPERTY(qint32 color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit ColorButton(QWidget* parent = nullptr);

    qint32 color() const { return m_color; }
    void setColor(qint32 bgr);

    // The palette button: any colour through the colour picker.
    void PickOtherColor();
    QAction* otherColorAction() const { return m_other; }

    void setPalButtonText(const QString& text) override;

    // The basic colours the palette offers, 0x00BBGGRR.
    static const QList<qint32>& PaletteColors();

signals:
    void colorChanged(qint32 bgr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSwatch();

    qint32 m_color = 0;
    QAction* m_other;
};
