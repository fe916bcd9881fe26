#include "LevelWords.h"

namespace {

const QString DepthWord = QStringLiteral("Глубина");
const QString HeightWord = QStringLiteral("Высота");

} // namespace

QString LevelWord(TSurfaceType type)
{
  switch (type) {
  case stWt: return DepthWord;
  case stLd:
  case stMn: return HeightWord;
  case stNt: break;
  }
  return QString();
}

QString LevelWordOfColor(TColor color)
{
  if (color == ColorWhite || color == ColorBlack)
    return QString();
  return BlueOf(color) != 0 ? DepthWord : HeightWord;
}

QString PencilModeWord(TPencilMode mode)
{
  switch (mode) {
  case TPencilMode::Smooth: return QStringLiteral("сглаж.");
  case TPencilMode::Raise: return QStringLiteral("выше");
  case TPencilMode::Lower: return QStringLiteral("ниже");
  case TPencilMode::Level: return QStringLiteral("уровень");
  case TPencilMode::Select: return QStringLiteral("выдел.");
  case TPencilMode::Erode: return QStringLiteral("эрозия");
  case TPencilMode::Pencil: break;
  }
  return QString();
}
