/*
 * Picks the top-left corner for a new window by testing a small grid of positions. On each axis
 * the candidates are the screen edges and the positions flush against either side of every other
 * rectangle, all clamped onto the screen. Each pair is scored by the total area it shares with the
 * others. Ties go to the smallest squared distance between the window's top-right corner and the
 * screen's.
 */
#include "WindowSpot.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Where others overlap each other, the shared part is counted once for each of them.
long long Overlap(const QRect& a, const QList<QRect>& others)
{
  long long area = 0;
  for (const QRect& o : others) {
    const QRect both = a.intersected(o);
    if (!both.isEmpty())
      area += (long long)both.width() * both.height();
  }
  return area;
}

// The least overlap lies with an edge against the screen's or another window's edge.
std::vector<int> Candidates(int screenFirst, int screenLast, int extent, const QList<QRect>& others, bool horizontal)
{
  // The latest start that keeps the window on screen: a screen 0..1919 with extent 640 gives 1280.
  // A window larger than the screen gets screenFirst.
  const int last = std::max(screenFirst, screenLast - extent + 1);
  std::vector<int> spots{screenFirst, last};
  for (const QRect& o : others) {
    spots.push_back((horizontal ? o.left() : o.top()) - extent);
    // QRect's right and bottom are inclusive, hence the +1 to start just past them.
    spots.push_back((horizontal ? o.right() : o.bottom()) + 1);
  }
  for (int& s : spots)
    s = std::clamp(s, screenFirst, last);
  return spots;
}

} // namespace

QPoint LeastCoveringSpot(QSize size, const QRect& screen, const QList<QRect>& others)
{
  QPoint best = screen.topLeft();
  long long bestOverlap = LLONG_MAX;
  long long bestDistance = LLONG_MAX;
  for (int x : Candidates(screen.left(), screen.right(), size.width(), others, true))
    for (int y : Candidates(screen.top(), screen.bottom(), size.height(), others, false)) {
      const long long overlap = Overlap(QRect(QPoint(x, y), size), others);
      const long long dx = screen.right() - (x + size.width() - 1);
      const long long dy = y - screen.top();
      const long long distance = dx * dx + dy * dy;
      // The strict comparisons keep the first position found among exact ties.
      if (overlap < bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
        best = QPoint(x, y);
        bestOverlap = overlap;
        bestDistance = distance;
      }
    }
  return best;
}
