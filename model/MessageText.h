#pragma once
// Marks a message of the plain libraries that the windows show in the user's language. The code
// keeps the Russian source text; the translation tools read the mark as QT_TRANSLATE_NOOP, and the
// windows look the message up in the context given.

#define VELTRANA_TEXT(context, text) text
