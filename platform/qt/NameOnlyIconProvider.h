#pragma once
// Icons and type names for the file dialogs, decided by a file's name and kind alone. Qt's own
// provider reads a file's first bytes to guess its type, and that read blocks for ever on files
// such as /proc/kmsg.

#include <QFileIconProvider>
#include <QMimeDatabase>

class TNameOnlyIconProvider : public QFileIconProvider {
public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

private:
  QMimeDatabase Types;
};
