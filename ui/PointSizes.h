#pragma once
// The six pencil sizes that the "Размер точки" menu and the wizard's point-size list offer,
// smallest first, with the captions each shows.

#include <QtGlobal>

#include <array>

struct TPointSizeChoice {
  int Size;
  // The first five menu captions use the Cyrillic letter х, the last the Latin x; the menu
  // translates them.
  const char* MenuCaption;
  const char* ListEntry;
};

inline constexpr std::array<TPointSizeChoice, 6> PointSizeChoices{{
  {1, QT_TRANSLATE_NOOP("TForm1", "1х1"), "1x1"},
  {3, QT_TRANSLATE_NOOP("TForm1", "3х3"), "3x3"},
  {5, QT_TRANSLATE_NOOP("TForm1", "5х5"), "5x5"},
  {7, QT_TRANSLATE_NOOP("TForm1", "7х7"), "7x7"},
  {9, QT_TRANSLATE_NOOP("TForm1", "9х9"), "9x9"},
  {21, "21x21", "21x21"},
}};

// The position of size among the choices; -1 for any other size.
constexpr int PointSizeChoiceIndex(int size)
{
  for (int i = 0; i < int(PointSizeChoices.size()); ++i)
    if (PointSizeChoices[std::size_t(i)].Size == size)
      return i;
  return -1;
}

// The next smaller or larger of the six sizes, for a size of any value; the size itself past the
// ends.
constexpr int SmallerPointSize(int size)
{
  int smaller = size;
  for (const TPointSizeChoice& choice : PointSizeChoices)
    if (choice.Size < size)
      smaller = choice.Size;
  return smaller;
}

constexpr int LargerPointSize(int size)
{
  for (const TPointSizeChoice& choice : PointSizeChoices)
    if (choice.Size > size)
      return choice.Size;
  return size;
}
