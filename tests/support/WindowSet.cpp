/*
 * Puts the window set's settings file in its scratch program folder, starts the windows with the
 * settings path made from that folder, and runs New after picking a size entry on the map window.
 */
#include "WindowSet.h"

#include "Settings.h"

#include <QAction>
#include <QComboBox>
#include <QFile>

TWindowSet::TWindowSet() : ProgramDir(Dir.path() + QLatin1Char('/')) {}

void TWindowSet::WriteSettingsFile(const QByteArray& text) const
{
  QFile file(PathOf(QStringLiteral("Veltrana.ini")));
  if (file.open(QIODevice::WriteOnly))
    file.write(text);
}

QByteArray TWindowSet::SettingsText() const
{
  QFile file(PathOf(QStringLiteral("Veltrana.ini")));
  // A missing or unreadable file reads as empty, which the tests take to mean the settings were
  // never written.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

void TWindowSet::Start(TDialogs& dialogs)
{
  Make(dialogs, ProgramDir, SettingsPath(ProgramDir.toStdString()));
}

void TWindowSet::NewMap(int sizeIndex)
{
  FormMap->ComboBox1->setCurrentIndex(sizeIndex);
  Form1->N2->trigger();
}
