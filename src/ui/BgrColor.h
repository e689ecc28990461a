#pragma once
// Colours as the routine stores them: 32-bit 0x00BBGGRR values, red in the
// lowest byte. The one conversion between them and QColor.

#include <QColor>

QColor ColorFromBgr(qint32 bgr);
qint32 BgrFromColor(const QColor& color);
