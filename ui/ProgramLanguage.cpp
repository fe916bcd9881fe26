/*
 * Keeps the chosen language in a file-level variable and at most one installed translator, held in
 * a function-local static. LanguageFor decides from the locale name and first interface language.
 * UseProgramLanguage removes any earlier translator before installing the English one.
 * ProgramLanguage and ReadMeFileName read what it last set.
 */
#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

const QString EnglishTranslation = QStringLiteral(":/i18n/veltrana_en.qm");

TProgramLanguage Current = TProgramLanguage::Russian;

std::unique_ptr<QTranslator>& Installed()
{
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

} // namespace

TProgramLanguage LanguageFor(const QString& localeName, const QStringList& uiLanguages)
{
  if (localeName == QLatin1String("C") || localeName == QLatin1String("POSIX") || uiLanguages.isEmpty())
    return TProgramLanguage::Russian;
  const QString first = uiLanguages.first();
  // Only a first entry of "ru" or one beginning "ru-" or "ru_" counts: "ru-RU" gives Russian,
  // while "rus" or "uk" gives English.
  const bool russian = first == QLatin1String("ru") || first.startsWith(QLatin1String("ru-")) ||
                       first.startsWith(QLatin1String("ru_"));
  return russian ? TProgramLanguage::Russian : TProgramLanguage::English;
}

TProgramLanguage SystemLanguage()
{
  const QLocale system = QLocale::system();
  return LanguageFor(system.name(), system.uiLanguages());
}

void UseProgramLanguage(TProgramLanguage language)
{
  if (Installed()) {
    QCoreApplication::removeTranslator(Installed().get());
    Installed().reset();
  }
  // Set before the load, so the ReadMe name follows the requested language even when no
  // translation is loaded.
  Current = language;
  if (language == TProgramLanguage::Russian)
    return;
  auto translator = std::make_unique<QTranslator>();
  // Built into the resources: a failed load is a broken build, and the source texts still show.
  if (!translator->load(EnglishTranslation))
    return;
  QCoreApplication::installTranslator(translator.get());
  // Kept here after installing because QCoreApplication does not take ownership of installed
  // translators.
  Installed() = std::move(translator);
}

TProgramLanguage ProgramLanguage()
{
  return Current;
}

QString ReadMeFileName()
{
  return Current == TProgramLanguage::English ? QStringLiteral("ReadMe.en.txt") : QStringLiteral("ReadMe.txt");
}
