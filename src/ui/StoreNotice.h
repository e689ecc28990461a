#pragma once
// The line a window shows while what the user types cannot be stored (a
// full disk, a file another program holds), in place of a box at every
// key: it is told once, the editor keeps taking keys, each store after it
// tries again, and the line goes as soon as one works.

#include <QLabel>

#include <functional>

class StoreNotice : public QLabel {
public:
    explicit StoreNotice(QWidget* parent = nullptr);

    // Runs the store with its failure kept from the error box and shows
    // the line when it failed, naming `what` and the file, or takes the
    // line away when it worked. Answers whether it stored.
    bool Store(const QString& what, const QString& file, const std::function<bool()>& store);
};
