#include "Pictures.h"

#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QString>

namespace {

const char* const ToolNames[ToolImageCount] = {"Nt", "Wt", "ld", "Mn"};
const char* const ToolWords[ToolImageCount] = {
  QT_TRANSLATE_NOOP("Pictures", "пусто"),
  QT_TRANSLATE_NOOP("Pictures", "вода"),
  QT_TRANSLATE_NOOP("Pictures", "суша"),
  QT_TRANSLATE_NOOP("Pictures", "горы"),
};

// Read as PNG, named so: guessing the format would load and ask every image plugin first.
QImage Picture(const QString& name)
{
  QImageReader reader(name, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

} // namespace

QImage LegendImage()
{
  QImage legend = Picture(QStringLiteral(":/pictures/Legend.png"));
  legend = legend.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < legend.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(legend.scanLine(y));
    for (int x = 0; x < legend.width(); ++x) {
      if ((line[x] & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK))
        line[x] = 0;
    }
  }
  return legend.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap ToolButtonImage(int index, bool hot)
{
  const QString language = ProgramLanguage() == TProgramLanguage::English ? QStringLiteral("En") : QString();
  const QString name = QStringLiteral(":/pictures/Button%1%2%3.png")
                         .arg(QLatin1String(ToolNames[index]), language, hot ? QStringLiteral("Hot") : QString());
  return QPixmap::fromImage(Picture(name));
}

QString ToolWord(int index)
{
  return QCoreApplication::translate("Pictures", ToolWords[index]);
}

QPixmap ProgramPicture()
{
  return QPixmap::fromImage(Picture(QStringLiteral(":/pictures/Program.png")));
}

QIcon ProgramIcon()
{
  // Every window has it, four of them at start: decoded once. An image, not a pixmap, so nothing
  // of it outlives the application.
  static const QImage icon = Picture(QStringLiteral(":/pictures/Icon.png"));
  return QIcon(QPixmap::fromImage(icon));
}
