#pragma once
// The clocks the recovery copies are kept by: steady time for the wait after a change, wall time
// for the moment a copy reports. Tests give a clock of their own.

#include <chrono>

class TRecoveryClock {
public:
  virtual ~TRecoveryClock() = default;
  virtual std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now(); }
  virtual std::chrono::system_clock::time_point WallNow() const { return std::chrono::system_clock::now(); }
};

// The system's clocks.
inline const TRecoveryClock& SystemRecoveryClock()
{
  static const TRecoveryClock clock;
  return clock;
}
