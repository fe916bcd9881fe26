#include "ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>

namespace {

const QString PreferredFamily = QStringLiteral("Liberation Sans");
const QString FallbackFamily = QStringLiteral("DejaVu Sans");
// 8 points at 96 dots per inch, fixed in pixels because the layouts are.
constexpr int FontPixelSize = 11;

} // namespace

QFont ProgramFont()
{
  QFont font(QFontDatabase::hasFamily(PreferredFamily) ? PreferredFamily : FallbackFamily);
  font.setPixelSize(FontPixelSize);
  return font;
}

void UseProgramFont()
{
  QApplication::setFont(ProgramFont());
}
