/*
 * Moves colours between packed bytes and QColor; 0x0000FF is pure red, and alpha is dropped.
 */
#include "ui/BgrColor.h"

QColor ColorFromBgr(qint32 bgr)
{
    const quint32 v = quint32(bgr);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint32 BgrFromColor(const QColor& color)
{
    return qint32(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}
