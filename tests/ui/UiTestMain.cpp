#include "ProgramFont.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
  // Without a display the windows run on the offscreen platform, test discovery included.
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  UseProgramFont();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
