#pragma once
// The program's six windows, made and wired in the program's order over one document and drawing
// state in a scratch program folder, with the dialogs a test or benchmark answers them with.

#include "Dialogs.h"
#include "ProgramWindows.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TWindowSet : public TProgramWindows {
public:
  TWindowSet();

  QTemporaryDir Dir;
  // Dir's path with a trailing separator, as the program passes its folder.
  QString ProgramDir;

  QString PathOf(const QString& name) const { return ProgramDir + name; }
  // Veltrana.ini as given; written before Start, it is what the main window reads.
  void WriteSettingsFile(const QByteArray& text) const;
  QByteArray SettingsText() const;
  // Makes the windows; the dialogs must outlive them.
  void Start(TDialogs& dialogs);
  // New with the given size entry and the type and level the caller chose.
  void NewMap(int sizeIndex);
};

// Dialogs of one kind held ahead of a TWindowSet in a class's bases, so they outlive the windows.
template <typename TDialogsKind>
struct TDialogsOf {
  TDialogsKind Dialogs;
};
