#include "Relief.h"

#include "DrawingState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int Side = 64;
constexpr double Pi = 3.14159265358979323846;

// The hill-shading formula of surveyors, by angles: sun 45 degrees high in the north-west, the
// slope's steepness and the way it faces; relative to flat ground.
double OracleLight(double dzdx, double dzdy)
{
  const double altitude = Pi / 4;
  const double gx = ReliefHeightPerStep * dzdx;
  const double gy = ReliefHeightPerStep * dzdy;
  const double slope = std::atan(std::hypot(gx, gy));
  // Cosine between the way downhill faces and the way toward the sun, (-1, -1) in map terms.
  const double facing = std::hypot(gx, gy) == 0 ? 0 : (gx + gy) / std::hypot(gx, gy) / std::sqrt(2.0);
  const double light = std::sin(altitude) * std::cos(slope) + std::cos(altitude) * std::sin(slope) * facing;
  return std::max(light, 0.0) / std::sin(altitude);
}

struct TTerrain {
  const char* Name;
  std::function<TSurfaceType(int, int)> Type;
  std::function<int(int, int)> Level;
  // Elevation steps per cell inside the map, away from its edges and any seam.
  double Dzdx;
  double Dzdy;
};

TEST(Relief, HandMadeSlopesAgainstTheAngleFormula)
{
  const TTerrain terrains[] = {
    {"flat", [](int, int) { return stLd; }, [](int, int) { return 100; }, 0, 0},
    {"rising east", [](int, int) { return stLd; }, [](int x, int) { return 4 * x; }, 4, 0},
    {"rising south", [](int, int) { return stMn; }, [](int, int y) { return 2 * y; }, 0, 2},
    {"rising north-west, away from the light", [](int, int) { return stLd; },
     [](int x, int y) { return 2 * (2 * Side - 2 - x - y); }, -2, -2},
    // Water deepens eastward: its elevation falls.
    {"water deepening east", [](int, int) { return stWt; }, [](int x, int) { return 3 * x; }, -3, 0},
  };
  for (const TTerrain& t : terrains) {
    auto doc = std::make_unique<TMapDocument>();
    doc->SetMapSizeIndex(0);
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x) {
        doc->SetHeight(x, y, t.Level(x, y));
        doc->SetCellColor(x, y, ColorForLevel(t.Type(x, y), t.Level(x, y)));
      }
    TReliefShading relief;
    relief.ShadeAll(*doc);
    const double light = OracleLight(t.Dzdx, t.Dzdy);
    for (int y = 1; y < Side - 1; y += 7)
      for (int x = 1; x < Side - 1; x += 5) {
        const TColor plain = doc->GetCellColor(x, y);
        const TColor shaded = relief.At(x, y);
        const auto expect = [&](std::uint8_t p, std::uint8_t s) {
          EXPECT_LE(std::abs(std::min(255.0, p * light) - s), 0.51) << t.Name << " " << x << "," << y;
        };
        expect(RedOf(plain), RedOf(shaded));
        expect(GreenOf(plain), GreenOf(shaded));
        expect(BlueOf(plain), BlueOf(shaded));
      }
  }
  EXPECT_DOUBLE_EQ(ReliefLight(0, 0), 1.0);
  EXPECT_GT(ReliefLight(4, 0), 1.0);
  EXPECT_EQ(ReliefLight(-20, -20), 0.0);
}

TEST(Relief, AChangeShadesItsCellsAndNeighboursAsAWholePassWould)
{
  auto doc = std::make_unique<TMapDocument>();
  doc->SetMapSizeIndex(0);
  doc->ResetColorRaster(ColorForLevel(stLd, 50), ColorBlack);
  doc->FillHeights(50);
  TReliefShading relief;
  relief.ShadeAll(*doc);
  // A low hill, a pool of water beside it (water lies below land's zero) and a cell at the corner.
  TCellRect changed;
  const struct { int X, Y; TSurfaceType Type; int Level; } writes[] = {
    {10, 10, stLd, 54}, {11, 10, stWt, 2}, {0, 0, stLd, 250}};
  for (const auto& w : writes) {
    doc->SetCellColor(w.X, w.Y, ColorForLevel(w.Type, w.Level));
    doc->SetHeight(w.X, w.Y, w.Level);
    changed.Add(w.X, w.Y);
  }
  TCellRect expected;
  expected.AddRun(0, 0, 12);
  expected.AddRun(11, 0, 12);
  EXPECT_EQ(relief.ShadeChanged(*doc, changed), expected);
  TReliefShading whole;
  whole.ShadeAll(*doc);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x)
      ASSERT_EQ(relief.At(x, y), whole.At(x, y)) << x << "," << y;
  // West of the hill faces the light, south of it faces away.
  EXPECT_GT(GreenOf(relief.At(9, 10)), GreenOf(doc->GetCellColor(9, 10)));
  EXPECT_LT(GreenOf(relief.At(10, 11)), GreenOf(doc->GetCellColor(10, 11)));
}

} // namespace
