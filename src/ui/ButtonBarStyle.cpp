/*
 * Gives a button bar its raised white look and sets up the three buttons along it.
 */
#include "ui/ButtonBarStyle.h"

#include "ui/Background.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

void StyleAsButtonBar(QFrame& bar)
{
    bar.setFrameShape(QFrame::Panel);
    bar.setFrameShadow(QFrame::Raised);
    bar.setLineWidth(2);
    FillBackground(bar, Qt::white);
}

void LayOutDialogButtons(QWidget& bar, QPushButton& defaultButton, QPushButton& second, QPushButton& last)
{
    defaultButton.setDefault(true);
    // Push buttons in a dialog are auto-default, so this one would take Enter while it has the
    // focus.
    second.setAutoDefault(false);
    last.setAutoDefault(false);
    auto* row = new QHBoxLayout(&bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(&defaultButton);
    row->addWidget(&second);
    row->addStretch(1);
    row->addWidget(&last);
}
