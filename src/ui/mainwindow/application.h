#pragma once

#include <QApplication>

// The application object: a last safety net for errors that escape an event handler.
class QuadreloApplication : public QApplication {
    Q_OBJECT
public:
    QuadreloApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
