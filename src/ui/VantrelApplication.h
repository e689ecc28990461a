#pragma once
// The application object. Whatever failure reaches the event loop is shown
// in the error box, and the program keeps running.

#include <QApplication>

class VantrelApplication : public QApplication {
    Q_OBJECT
public:
    VantrelApplication(int& argc, char** argv);
    ~VantrelApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};
