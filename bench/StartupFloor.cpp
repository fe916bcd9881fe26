// The start-up floor: the least a Qt Widgets program does to show one window of a given size,
// timed by bench/startup.py against the program's tool window. With "text" the window also shows
// a menu bar with one menu and a line of text, so the floor pays for the first fonts too.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
  QApplication app(argc, argv);
  const int width = argc > 1 ? std::atoi(argv[1]) : 188;
  const int height = argc > 2 ? std::atoi(argv[2]) : 368;
  const bool text = argc > 3 && std::strcmp(argv[3], "text") == 0;
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Start-up floor"));
  if (text) {
    window.menuBar()->addMenu(QStringLiteral("Файл"));
    window.setCentralWidget(new QLabel(QStringLiteral("суша")));
  }
  window.setFixedSize(width, height);
  window.show();
  return app.exec();
}
