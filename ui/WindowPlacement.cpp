#include "WindowPlacement.h"

#include <QLayout>
#include <QRect>
#include <QWidget>

void PlaceClientArea(QWidget& window, QPoint topLeft)
{
  // A window sized by its layout gets its final size first, so the geometry set below stays.
  if (QLayout* layout = window.layout())
    layout->activate();
  // move() would place the frame before the native window exists and the client area after;
  // setGeometry always places the client area.
  window.setGeometry(QRect(topLeft, window.size()));
}
