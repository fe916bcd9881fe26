#include "WindowSet.h"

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
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

void TWindowSet::Start(TDialogs& dialogs)
{
  Form1 = std::make_unique<TForm1>(Doc, State, dialogs, ProgramDir);
  FormMap = std::make_unique<TFormMap>(Doc, State, dialogs, Form1->StoredSizeIndex);
  FormEdit = std::make_unique<TFormEdit>(Doc, State, dialogs, *Form1, *FormMap);
  Form1->AttachWindows(*FormMap, *FormEdit);
  FormMap->AttachEditor(*FormEdit);
  AboutBox = std::make_unique<TAboutBox>(dialogs, ProgramDir);
  WizardDlg1 = std::make_unique<TWizardDlg1>(*Form1);
  WizardDlg2 = std::make_unique<TWizardDlg2>(*Form1, *FormMap, *FormEdit);
  Form1->AttachDialogs(*AboutBox, *WizardDlg1, *WizardDlg2);
}

void TWindowSet::NewMap(int sizeIndex)
{
  FormMap->ComboBox1->setCurrentIndex(sizeIndex);
  Form1->N2->trigger();
}
