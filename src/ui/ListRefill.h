#pragma once
// A window's list filled from a file, read again once the file reads after
// a read that failed left it empty or short: at the latest when the window
// is next shown or activated, or the user next clicks or types in it. The
// failed read told its failure; a read again that fails as well tells
// nothing more, and the list waits for the next showing or use. While the
// list reads whole, nothing is watched.
//
//   ListRefill m_chosen{*this, [this] { return LoadChosenObjs(); }};
//   m_chosen.Fill();   // wherever the window fills the list

#include <QObject>

#include <functional>

class QWidget;

class ListRefill : public QObject {
public:
    // `fill` fills the list and answers whether its file read whole.
    ListRefill(QWidget& window, std::function<bool()> fill);
    ~ListRefill() override;
    ListRefill(const ListRefill&) = delete;
    ListRefill& operator=(const ListRefill&) = delete;

    // Fills the list now; if the file did not read whole, again at the
    // window's next showing or use, until it does.
    void Fill();
    // Whether the last fill met a file that did not read.
    bool Pending() const { return m_pending; }
    // Whether the fill running is a read again, whose failure was told: a
    // fill that tells a failure in words of its own says nothing then.
    bool Again() const { return m_again; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(bool on);
    void fillAgain();

    QWidget& m_window;
    std::function<bool()> m_fill;
    bool m_pending = false;
    bool m_watching = false;
    bool m_queued = false;
    bool m_again = false;
};
