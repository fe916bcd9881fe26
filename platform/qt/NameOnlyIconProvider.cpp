/*
 * Decides icon and type name by kind and name only: roots are drives, directories folders, other
 * non-files Unknown, and a file's type is its extension's MIME comment, else the MIME name.
 */
#include "NameOnlyIconProvider.h"

#include <QFileInfo>

QIcon TNameOnlyIconProvider::icon(const QFileInfo& info) const
{
  if (info.isRoot())
    return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString TNameOnlyIconProvider::type(const QFileInfo& info) const
{
  if (info.isRoot())
    return QStringLiteral("Drive");
  if (info.isDir())
    return QStringLiteral("Folder");
  if (!info.isFile())
    return QStringLiteral("Unknown");
  const QMimeType mime = Types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
