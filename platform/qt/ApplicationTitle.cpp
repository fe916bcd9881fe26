/*
 * Builds the error box title from the program's path and the box text from the message's last
 * character.
 */
#include "ApplicationTitle.h"

#include <QFileInfo>

QString ApplicationTitleFromPath(const QString& programPath)
{
  QString name = QFileInfo(programPath).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0)
    name.truncate(dot);
  if (name.isEmpty())
    return name;
  // Only the first character keeps its case: "aBCD" gives "abcd".
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message)
{
  if (!message.isEmpty() && message.back().unicode() > u'.')
    return message + QLatin1Char('.');
  return message;
}
