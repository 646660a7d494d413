// The floor for the start-up figures: an empty Qt Widgets window, built by the same build with the same flags
// as Bidtally. Whatever Bidtally spends beyond this is its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.show();
    return QApplication::exec();
}
