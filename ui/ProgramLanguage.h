#pragma once
// The language of the program's texts, chosen once at start from the user's interface languages.
// Russian is the source of every text, so only English loads a translation; the platform's own
// boxes and buttons are never translated.

#include <QString>
#include <QStringList>

enum class TProgramLanguage { Russian, English };

// Russian when the first interface language is Russian, or when the locale is C or POSIX (LANG
// and the other variables unset); English for every other language.
TProgramLanguage LanguageFor(const QString& localeName, const QStringList& uiLanguages);
// LanguageFor the system locale as Qt reads it from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
TProgramLanguage SystemLanguage();

// Installs the translation of language (removing any other); texts made afterwards are in it.
void UseProgramLanguage(TProgramLanguage language);
TProgramLanguage ProgramLanguage();

// The ReadMe beside the program in the program's language.
QString ReadMeFileName();
