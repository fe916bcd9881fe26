// The start-up floor: the least a Qt Widgets program does to show one window of a given client
// size, timed by bench/startup.py against the program's tool window.
#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[])
{
  QApplication app(argc, argv);
  const int width = argc > 1 ? std::atoi(argv[1]) : 188;
  const int height = argc > 2 ? std::atoi(argv[2]) : 368;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Start-up floor"));
  window.setFixedSize(width, height);
  window.show();
  return app.exec();
}
