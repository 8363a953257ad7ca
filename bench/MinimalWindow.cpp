// The floor that the toolkit sets: one empty window, shown as the game shows its main
// window (fixed size, centred on the screen), and nothing else.
//
//   orvelt_bench_minimal [WIDTH HEIGHT]
//       The window's size in pixels; by default the main window's client area. The
//       benchmark passes the size the game's window really has, menu bar included.

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QSize size(387, 284);
    if (const QStringList arguments = app.arguments(); arguments.size() == 3)
        size = QSize(arguments[1].toInt(), arguments[2].toInt());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(size);
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    window.show();
    return app.exec();
}
