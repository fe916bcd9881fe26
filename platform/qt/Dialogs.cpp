#include "Dialogs.h"

#include "ApplicationTitle.h"
#include "NameOnlyIconProvider.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

TQtDialogs::TQtDialogs(QString applicationTitle) : Title(std::move(applicationTitle)) {}

void TQtDialogs::ShowError(const QString& message)
{
  QMessageBox box(QMessageBox::Critical, Title, ErrorBoxText(message), QMessageBox::Ok);
  box.exec();
}

bool TQtDialogs::Confirm(const QString& question)
{
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                  QMessageBox::Yes | QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> TQtDialogs::OpenFileName(const QString& fileName, const QString& filter)
{
  TNameOnlyIconProvider icons;
  QFileDialog dialog(nullptr, QString(), QString(), filter);
  // Before the dialog returns to the event loop, where the first files of its folder are looked at.
  dialog.setIconProvider(&icons);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The named file need not exist; the load reports a missing one itself.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!fileName.isEmpty())
    dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> TQtDialogs::SaveFileName(const QString& filter, const QString& defaultSuffix)
{
  TNameOnlyIconProvider icons;
  QFileDialog dialog(nullptr, QString(), QString(), filter);
  dialog.setIconProvider(&icons);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setDefaultSuffix(defaultSuffix);
  if (!LastSaveName.isEmpty())
    dialog.selectFile(LastSaveName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  LastSaveName = dialog.selectedFiles().first();
  return LastSaveName;
}

void TQtDialogs::ShellOpen(const QString& path)
{
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
