#include "ProgramFont.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
  // The platform comes from the environment: xcb on the private display the runner made.
  QApplication app(argc, argv);
  UseProgramFont();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
