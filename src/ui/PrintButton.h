#pragma once
// The print button of the windows with a button bar (the list view, the
// item viewer, performance tracking): a flat tool button named "btnPrint"
// with the theme's print icon at 32 pixels over its caption.

class QToolButton;
class QWidget;

QToolButton* NewPrintButton(QWidget* parent);
