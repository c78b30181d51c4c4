// The references of the cold start: an empty main window, maximised, and nothing else; with
// --label, the same window showing one word, which is what any text costs on the first screen.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        window.setWindowTitle(QStringLiteral("One label"));
        window.setCentralWidget(new QLabel(QStringLiteral("Busbars")));
    } else {
        window.setWindowTitle(QStringLiteral("Empty window"));
    }
    window.showMaximized();
    return QApplication::exec();
}
