// The yardstick for start-up, memory and idle cost: an empty Qt main window of
// the game's size with a menu bar of three menus.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vuota"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Nuova"));
    window.menuBar()->addMenu(QStringLiteral("Averi"))->addAction(QStringLiteral("Conto"));
    window.menuBar()->addMenu(QStringLiteral("?"))->addAction(QStringLiteral("About"));
    window.setCentralWidget(new QWidget);
    window.resize(635, 328);
    window.show();
    return app.exec();
}
