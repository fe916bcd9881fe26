#pragma once
// What the windowing library reads from disk at start while the program does something else: on
// threads of their own that touch nothing of the program, and are over before the first window
// needs what they read, or wait for it.

#include <thread>

// The system's font configuration, read while the application connects to the display, which
// does not need it. Begin it before the application; wait for it before the first font lookup.
class TFontConfigPreload {
public:
  TFontConfigPreload();
  ~TFontConfigPreload() { Wait(); }
  TFontConfigPreload(const TFontConfigPreload&) = delete;
  TFontConfigPreload& operator=(const TFontConfigPreload&) = delete;

  void Wait();

private:
  std::thread Reader;
};

// The image plugins, loaded while the fonts are set up: the tool bar's own icon makes the library
// ask each of them about it. Begin it once the application exists; it ends before the application.
class TImagePluginPreload {
public:
  TImagePluginPreload();
  ~TImagePluginPreload();
  TImagePluginPreload(const TImagePluginPreload&) = delete;
  TImagePluginPreload& operator=(const TImagePluginPreload&) = delete;

private:
  std::thread Loader;
};
