#include "Erosion.h"

#include "SeededRandom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The droplet's constants, for heights on the elevation scale (a type's 256 levels one unit of
// the usual 0..1 range, hence the scaled gravity and least capacity).
constexpr float ElevationUnit = 256.0f;
constexpr float Inertia = 0.05f;
constexpr float Capacity = 4.0f;
constexpr float MinCapacity = 0.01f * ElevationUnit;
constexpr float ErodeRate = 0.3f;
constexpr float DepositRate = 0.3f;
constexpr float Evaporation = 0.01f;
constexpr float Gravity = 4.0f / ElevationUnit;
constexpr int Lifetime = 30;
constexpr float StartSpeed = 1.0f;
constexpr float StartWater = 1.0f;
constexpr float LowestElevation = -255.0f;
constexpr int ProgressEvery = 1024;

// Elevation steps per cell a slope keeps without sliding, and the share of the excess that moves
// in a pass (a quarter: a cell fed by four neighbours still does not overshoot).
constexpr float Talus = 10.0f;
constexpr float SlideRate = 0.25f;
// A thermal pass counts as this many droplets per 64 cells in the progress.
constexpr int PassWeightCells = 64;

// The cells a droplet wears at once: within two cells of its own, nearer ones more.
struct TBrushCell {
  int Dx, Dy;
  float Weight;
};

constexpr std::array<TBrushCell, 9> Brush = [] {
  // Weights 2 - distance for distances 0, 1, sqrt 2, normalised; sqrt 2 written out.
  constexpr float Diagonal = 2.0f - 1.41421356f;
  constexpr float Sum = 2.0f + 4.0f * 1.0f + 4.0f * Diagonal;
  std::array<TBrushCell, 9> cells{};
  std::size_t i = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const float w = dx == 0 && dy == 0 ? 2.0f : (dx == 0 || dy == 0 ? 1.0f : Diagonal);
      cells[i++] = TBrushCell{dx, dy, w / Sum};
    }
  return cells;
}();

class TDroplets {
public:
  TDroplets(THeightField& field, float strength) : F(field), Erode(ErodeRate * strength), Deposit(DepositRate * strength)
  {
    // A cell a droplet may stand in: it and its neighbours right, below and diagonally open.
    Open.assign(F.Elevation.size(), 0);
    for (int y = 0; y + 1 < F.Height; ++y)
      for (int x = 0; x + 1 < F.Width; ++x)
        Open[F.Index(x, y)] = !F.Wall[F.Index(x, y)] && !F.Wall[F.Index(x + 1, y)] && !F.Wall[F.Index(x, y + 1)] &&
                              !F.Wall[F.Index(x + 1, y + 1)];
  }

  void Run(float x, float y);

private:
  THeightField& F;
  float Erode;
  float Deposit;
  std::vector<std::uint8_t> Open;

  struct TSample {
    float Height, Dx, Dy;
  };
  TSample Sample(float x, float y) const
  {
    const int ix = int(x);
    const int iy = int(y);
    const float u = x - float(ix);
    const float v = y - float(iy);
    const std::size_t i = F.Index(ix, iy);
    const float nw = F.Elevation[i];
    const float ne = F.Elevation[i + 1];
    const float sw = F.Elevation[i + std::size_t(F.Width)];
    const float se = F.Elevation[i + std::size_t(F.Width) + 1];
    return TSample{nw * (1 - u) * (1 - v) + ne * u * (1 - v) + sw * (1 - u) * v + se * u * v,
                   (ne - nw) * (1 - v) + (se - sw) * v, (sw - nw) * (1 - u) + (se - ne) * u};
  }
  bool OpenAt(float x, float y) const
  {
    if (!(x >= 0 && y >= 0 && x < float(F.Width - 1) && y < float(F.Height - 1)))
      return false;
    return Open[F.Index(int(x), int(y))] != 0;
  }
  // The amount laid on the four corners of the droplet's cell by their nearness.
  void Lay(float x, float y, float amount)
  {
    const int ix = int(x);
    const int iy = int(y);
    const float u = x - float(ix);
    const float v = y - float(iy);
    const std::size_t i = F.Index(ix, iy);
    F.Elevation[i] += amount * (1 - u) * (1 - v);
    F.Elevation[i + 1] += amount * u * (1 - v);
    F.Elevation[i + std::size_t(F.Width)] += amount * (1 - u) * v;
    F.Elevation[i + std::size_t(F.Width) + 1] += amount * u * v;
  }
  // Takes up to amount from the brush around the cell; returns what it took.
  float Wear(int cx, int cy, float amount)
  {
    float taken = 0;
    for (const TBrushCell& b : Brush) {
      const int x = cx + b.Dx;
      const int y = cy + b.Dy;
      if (x < 0 || y < 0 || x >= F.Width || y >= F.Height)
        continue;
      const std::size_t i = F.Index(x, y);
      if (F.Wall[i])
        continue;
      float& h = F.Elevation[i];
      const float take = std::min(amount * b.Weight, h - LowestElevation);
      if (take <= 0)
        continue;
      h -= take;
      taken += take;
    }
    return taken;
  }
};

void TDroplets::Run(float x, float y)
{
  if (!OpenAt(x, y))
    return;
  float dirX = 0;
  float dirY = 0;
  float speed = StartSpeed;
  float water = StartWater;
  float sediment = 0;
  for (int step = 0; step < Lifetime; ++step) {
    const TSample here = Sample(x, y);
    // Water takes what reaches it.
    if (here.Height < 0)
      break;
    dirX = dirX * Inertia - here.Dx * (1 - Inertia);
    dirY = dirY * Inertia - here.Dy * (1 - Inertia);
    const float length = std::sqrt(dirX * dirX + dirY * dirY);
    if (length == 0)
      break;
    dirX /= length;
    dirY /= length;
    const float nx = x + dirX;
    const float ny = y + dirY;
    if (!OpenAt(nx, ny))
      break;
    const float drop = Sample(nx, ny).Height - here.Height;
    const float capacity = std::max(-drop * speed * water * Capacity, MinCapacity);
    if (sediment > capacity || drop > 0) {
      const float laid = drop > 0 ? std::min(drop, sediment) : (sediment - capacity) * Deposit;
      sediment -= laid;
      Lay(x, y, laid);
    } else {
      sediment += Wear(int(x), int(y), std::min((capacity - sediment) * Erode, -drop));
    }
    speed = std::sqrt(std::max(speed * speed + drop * Gravity, 0.0f));
    water *= 1 - Evaporation;
    x = nx;
    y = ny;
  }
  // Whatever the droplet still carries stays where it ended: nothing is lost.
  Lay(x, y, sediment);
}

} // namespace

bool ErodeHydraulic(THeightField& field, const TErosion& erosion, TDropArea area, const TErosionProgress& progress)
{
  if (field.Width < 2 || field.Height < 2 || erosion.Droplets <= 0)
    return true;
  TDroplets droplets(field, std::clamp(erosion.Strength, MinStrength, MaxStrength));
  TSeededRandom random(erosion.Seed);
  const float width = float(area.Right - area.Left + 1);
  const float height = float(area.Bottom - area.Top + 1);
  for (int i = 0; i < erosion.Droplets; ++i) {
    if (progress && i % ProgressEvery == 0 && !progress(i, erosion.Droplets))
      return false;
    const float x = float(area.Left) + random.Unit() * width;
    const float y = float(area.Top) + random.Unit() * height;
    droplets.Run(x, y);
  }
  return true;
}

namespace {

// One pass from the heights as it found them, so no cell's result depends on the order of others.
void ThermalPass(THeightField& field, std::vector<float>& delta)
{
  constexpr std::array<std::array<int, 2>, 4> Sides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  delta.assign(field.Elevation.size(), 0.0f);
  for (int y = 0; y < field.Height; ++y)
    for (int x = 0; x < field.Width; ++x) {
      const std::size_t i = field.Index(x, y);
      if (field.Wall[i])
        continue;
      const float h = field.Elevation[i];
      std::array<float, 4> excess{};
      float total = 0;
      float most = 0;
      for (std::size_t s = 0; s < Sides.size(); ++s) {
        const int nx = x + Sides[s][0];
        const int ny = y + Sides[s][1];
        if (nx < 0 || ny < 0 || nx >= field.Width || ny >= field.Height || field.Wall[field.Index(nx, ny)])
          continue;
        const float over = h - field.At(nx, ny) - Talus;
        if (over > 0) {
          excess[s] = over;
          total += over;
          most = std::max(most, over);
        }
      }
      if (total == 0)
        continue;
      const float moved = SlideRate * most;
      for (std::size_t s = 0; s < Sides.size(); ++s) {
        if (excess[s] == 0)
          continue;
        const float share = moved * excess[s] / total;
        delta[i] -= share;
        delta[field.Index(x + Sides[s][0], y + Sides[s][1])] += share;
      }
    }
  for (std::size_t i = 0; i < delta.size(); ++i)
    field.Elevation[i] += delta[i];
}

} // namespace

bool ErodeThermal(THeightField& field, int passes, const TErosionProgress& progress)
{
  std::vector<float> delta;
  passes = std::min(passes, MaxThermalPasses);
  for (int p = 0; p < passes; ++p) {
    if (progress && !progress(p, passes))
      return false;
    ThermalPass(field, delta);
  }
  return true;
}

bool Erode(THeightField& field, const TErosion& erosion, const TErosionProgress& progress)
{
  const long long droplets = std::clamp(erosion.Droplets, 0, MaxDroplets);
  const long long passWeight = std::max<long long>(1, (long long)field.Elevation.size() / PassWeightCells);
  const long long total = droplets + passWeight * std::clamp(erosion.ThermalPasses, 0, MaxThermalPasses);
  const auto report = [&](long long offset, long long scale) -> TErosionProgress {
    if (!progress)
      return {};
    return [&progress, offset, scale, total](long long done, long long) { return progress(offset + done * scale, total); };
  };
  TErosion hydraulic = erosion;
  hydraulic.Droplets = int(droplets);
  if (!ErodeHydraulic(field, hydraulic, TDropArea{0, 0, field.Width - 1, field.Height - 1}, report(0, 1)))
    return false;
  if (!ErodeThermal(field, erosion.ThermalPasses, report(droplets, passWeight)))
    return false;
  return !progress || progress(total, total);
}
