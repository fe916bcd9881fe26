#pragma once
// The application object; its notify is only the last safety net behind the per-handler guard.

#include <QApplication>

class TVeltranaApplication : public QApplication {
public:
  TVeltranaApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
