#pragma once
// The boxes and dialogs the windows show, behind one small interface so tests can answer them.
// Each opens over the window that asked (its parent), modal to the program.

#include <QString>

#include <optional>

class QWidget;

class TDialogs {
public:
  virtual ~TDialogs() = default;
  // The default error report: stop icon, one OK button, the application title.
  virtual void ShowError(QWidget* parent, const QString& message) = 0;
  // News that is no error: the information icon, one OK button, the application title.
  virtual void ShowInformation(QWidget* parent, const QString& message) = 0;
  // "Confirm" box with the question icon and Yes/No; true for Yes.
  virtual bool Confirm(QWidget* parent, const QString& question) = 0;
  // A question of the program's own: the application title, the question icon, Yes/No with Yes
  // the default; true for Yes.
  virtual bool Ask(QWidget* parent, const QString& question) = 0;
  // The open dialog starting at fileName; nothing when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& fileName, const QString& filter) = 0;
  // The save dialog; it keeps the name last chosen in it and adds defaultSuffix to a bare name.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& filter,
                                              const QString& defaultSuffix) = 0;
  // The shell's "open" of a local file with the program associated with it.
  virtual void ShellOpen(const QString& path) = 0;
};

// The stop-icon box with one OK button that reports an error, titled title; the message is shown as
// plain text, so a file name is never read as markup.
void ShowErrorBox(QWidget* parent, const QString& title, const QString& message);

// The real boxes and file dialogs.
class TQtDialogs : public TDialogs {
public:
  explicit TQtDialogs(QString applicationTitle);

  void ShowError(QWidget* parent, const QString& message) override;
  void ShowInformation(QWidget* parent, const QString& message) override;
  bool Confirm(QWidget* parent, const QString& question) override;
  bool Ask(QWidget* parent, const QString& question) override;
  std::optional<QString> OpenFileName(QWidget* parent, const QString& fileName, const QString& filter) override;
  std::optional<QString> SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override;
  void ShellOpen(const QString& path) override;

  const QString& ApplicationTitle() const { return Title; }

private:
  QString Title;
  QString LastSaveName;
};
