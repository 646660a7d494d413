// The floor for the start-up figures: an empty Qt Widgets window, built by the same build with the same flags
// as Bidtally. Whatever Bidtally spends beyond this is its own.
// With --menu-and-label the window is the smallest that shows text: a menu bar with one menu and a label, so
// that the floor pays for the font system and a first text as any program's first window does (the floor of
// the start-up under Wine, bench/run.sh --only wine). With --dialog as well it is the same window as a dialog:
// on Windows, Qt asks Direct3D which graphics adapter the machine has before it makes the first plain window
// (Qt::Window) of a program, and not for a dialog or a splash screen; under Wine that question starts an
// OpenGL context and costs a few hundred milliseconds.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--menu-and-label"))) {
        QMainWindow window(nullptr, arguments.contains(QStringLiteral("--dialog")) ? Qt::Dialog : Qt::Window);
        window.setWindowTitle(QStringLiteral("Floor"));
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.setCentralWidget(new QLabel(QStringLiteral("A window with a menu bar and a label.")));
        window.show();
        return QApplication::exec();
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.show();
    return QApplication::exec();
}
