#pragma once
// The rows of the keys table, in its order: the commands' rows, whose keys the command table
// gives, and the rows of the mouse, the 3D view and the menus, which are no commands and name
// their own keys. Texts are the Russian source of their translation in the context "KeysTable".

#include <span>

struct TKeysRow {
  // The window the row acts in; null for a command's row, which acts in any window.
  const char* Where = nullptr;
  // The command table's KeysRow whose commands' keys fill the key cell; null for a row of its own.
  const char* CommandRow = nullptr;
  // The key cell of a row that is no command.
  const char* Keys = nullptr;
  const char* Text;
};

// Backticks in the texts mark keys, as in the README.
std::span<const TKeysRow> KeysRows();

// The place of every command's row.
extern const char* const AnyWindow;
