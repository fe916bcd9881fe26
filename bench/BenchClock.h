#pragma once
// The clock every benchmark times its own work and its floor with.

#include <chrono>

using TClock = std::chrono::steady_clock;

inline double Seconds(TClock::time_point a, TClock::time_point b)
{
  return std::chrono::duration<double>(b - a).count();
}
