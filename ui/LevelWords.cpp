/*
 * Gives translated words for how a level reads, from a surface type, from a cell colour or from a
 * pencil mode. The words are marked with QT_TRANSLATE_NOOP so the translation tools collect them.
 * They are translated in the "LevelWords" context only when asked for, so they follow the current
 * language.
 */
#include "LevelWords.h"

#include <QCoreApplication>

namespace {

const char* const DepthWord = QT_TRANSLATE_NOOP("LevelWords", "Глубина");
const char* const HeightWord = QT_TRANSLATE_NOOP("LevelWords", "Высота");

QString Translated(const char* word)
{
  return QCoreApplication::translate("LevelWords", word);
}

} // namespace

QString LevelWord(TSurfaceType type)
{
  switch (type) {
  case stWt: return Translated(DepthWord);
  case stLd:
  case stMn: return Translated(HeightWord);
  // The empty type falls out of the switch to an empty word.
  case stNt: break;
  }
  return QString();
}

QString LevelWordOfColor(TColor color)
{
  // White and black are tested before blue, since white has blue and would otherwise read as
  // depth.
  if (color == ColorWhite || color == ColorBlack)
    return QString();
  // Any nonzero blue reads as depth.
  return Translated(BlueOf(color) != 0 ? DepthWord : HeightWord);
}

QString PencilModeWord(TPencilMode mode)
{
  switch (mode) {
  case TPencilMode::Smooth: return Translated(QT_TRANSLATE_NOOP("LevelWords", "сглаж."));
  case TPencilMode::Raise: return Translated(QT_TRANSLATE_NOOP("LevelWords", "выше"));
  case TPencilMode::Lower: return Translated(QT_TRANSLATE_NOOP("LevelWords", "ниже"));
  case TPencilMode::Level: return Translated(QT_TRANSLATE_NOOP("LevelWords", "уровень"));
  case TPencilMode::Select: return Translated(QT_TRANSLATE_NOOP("LevelWords", "выдел."));
  case TPencilMode::Erode: return Translated(QT_TRANSLATE_NOOP("LevelWords", "эрозия"));
  // The painting pencil shows no word.
  case TPencilMode::Pencil: break;
  }
  return QString();
}
