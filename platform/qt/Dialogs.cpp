#include "Dialogs.h"

#include "ApplicationTitle.h"
#include "NameOnlyIconProvider.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QWidget* OwnerWindow(QWidget* parent)
{
  return parent ? parent->window() : nullptr;
}

// Qt centres a dialog over its parent; it must also rise above the program's stay-on-top
// windows, or they cover its name field and buttons.
void ShowAboveEverything(QDialog& dialog)
{
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.setWindowModality(Qt::ApplicationModal);
}

// Every box of the program: its text is plain, whatever names it carries.
QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons, QWidget* parent,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
  QMessageBox box(icon, title, text, buttons, OwnerWindow(parent));
  box.setTextFormat(Qt::PlainText);
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  ShowAboveEverything(box);
  return QMessageBox::StandardButton(box.exec());
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& title, const QString& message)
{
  RunBox(QMessageBox::Critical, title, ErrorBoxText(message), QMessageBox::Ok, parent);
}

TQtDialogs::TQtDialogs(QString applicationTitle) : Title(std::move(applicationTitle)) {}

void TQtDialogs::ShowError(QWidget* parent, const QString& message)
{
  ShowErrorBox(parent, Title, message);
}

void TQtDialogs::ShowInformation(QWidget* parent, const QString& message)
{
  RunBox(QMessageBox::Information, Title, message, QMessageBox::Ok, parent);
}

bool TQtDialogs::Confirm(QWidget* parent, const QString& question)
{
  return RunBox(QMessageBox::Question, QStringLiteral("Confirm"), question, QMessageBox::Yes | QMessageBox::No,
                parent) == QMessageBox::Yes;
}

bool TQtDialogs::Ask(QWidget* parent, const QString& question)
{
  return RunBox(QMessageBox::Question, Title, question, QMessageBox::Yes | QMessageBox::No, parent,
                QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<QString> TQtDialogs::OpenFileName(QWidget* parent, const QString& fileName, const QString& filter)
{
  TNameOnlyIconProvider icons;
  QFileDialog dialog(OwnerWindow(parent), QString(), QString(), filter);
  ShowAboveEverything(dialog);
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

std::optional<QString> TQtDialogs::SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix)
{
  TNameOnlyIconProvider icons;
  QFileDialog dialog(OwnerWindow(parent), QString(), QString(), filter);
  ShowAboveEverything(dialog);
  // Before the dialog returns to the event loop, where the first files of its folder are looked at.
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
