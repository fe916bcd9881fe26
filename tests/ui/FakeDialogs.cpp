/*
 * Stands in for the dialogs in tests: each call logs its parent window and its text into public
 * lists, and the calls that need an answer take the front of their own queue, which the test must
 * fill beforehand. Parents is shared by every dialog call, so it holds one entry per box or file
 * dialog, in call order.
 */
#include "FakeDialogs.h"

void TFakeDialogs::ShowError(QWidget* parent, const QString& message)
{
  Parents.append(parent);
  Errors.append(message);
}

void TFakeDialogs::ShowInformation(QWidget* parent, const QString& message)
{
  Parents.append(parent);
  Informations.append(message);
}

namespace {

// The next scripted answer; No once the script is used up.
bool NextAnswer(std::deque<bool>& answers)
{
  if (answers.empty())
    return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

} // namespace

bool TFakeDialogs::Confirm(QWidget* parent, const QString& question)
{
  // Confirm and Ask share Parents but take answers from separate queues.
  Parents.append(parent);
  Questions.append(question);
  return NextAnswer(ConfirmAnswers);
}

bool TFakeDialogs::Ask(QWidget* parent, const QString& question)
{
  Parents.append(parent);
  Asked.append(question);
  return NextAnswer(AskAnswers);
}

std::optional<QString> TFakeDialogs::OpenFileName(QWidget* parent, const QString& fileName, const QString&)
{
  Parents.append(parent);
  OpenStartNames.append(fileName);
  if (OpenAnswers.empty())
    return std::nullopt;
  const QString answer = OpenAnswers.front();
  OpenAnswers.pop_front();
  // Only a null QString() cancels; an empty but non-null string is returned as a chosen name.
  if (answer.isNull())
    return std::nullopt;
  return answer;
}

std::optional<QString> TFakeDialogs::SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix)
{
  Parents.append(parent);
  SaveFilters.append(filter);
  SaveSuffixes.append(defaultSuffix);
  if (SaveAnswers.empty())
    return std::nullopt;
  const QString answer = SaveAnswers.front();
  SaveAnswers.pop_front();
  if (answer.isNull())
    return std::nullopt;
  return answer;
}

void TFakeDialogs::ShellOpen(const QString& path)
{
  // No parent here, so Parents stays in step with the dialogs alone.
  ShellOpened.append(path);
}
