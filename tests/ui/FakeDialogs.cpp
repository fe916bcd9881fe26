#include "FakeDialogs.h"

void TFakeDialogs::ShowError(const QString& message)
{
  Errors.append(message);
}

bool TFakeDialogs::Confirm(const QString& question)
{
  Questions.append(question);
  if (ConfirmAnswers.empty())
    return false;
  const bool answer = ConfirmAnswers.front();
  ConfirmAnswers.pop_front();
  return answer;
}

std::optional<QString> TFakeDialogs::OpenFileName(const QString& fileName, const QString&)
{
  OpenStartNames.append(fileName);
  if (OpenAnswers.empty())
    return std::nullopt;
  const QString answer = OpenAnswers.front();
  OpenAnswers.pop_front();
  if (answer.isNull())
    return std::nullopt;
  return answer;
}

std::optional<QString> TFakeDialogs::SaveFileName(const QString& filter, const QString& defaultSuffix)
{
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
  ShellOpened.append(path);
}
