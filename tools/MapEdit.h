#pragma once
// An edit of a map made through the editing core and saved as the editor's Save saves it, for the
// commands that change a map.

#include "DocumentOverview.h"
#include "MapEditor.h"
#include "MapFile.h"
#include "MapToolCommands.h"
#include "NoView.h"

#include <exception>
#include <iostream>
#include <string>

// Runs edit(editor, doc) on the map in doc and saves it to out; any failure is said as
// "blame: message" and gives ExitRefused.
template <typename TEdit>
int EditAndSave(TMapDocument& doc, const std::string& out, const std::string& blame, TEdit edit)
{
  try {
    TNoView view;
    TMapEditor editor(doc);
    editor.OpenMap(view);
    edit(editor, doc);
    SaveMapFile(doc, out);
  } catch (const std::exception& e) {
    std::cerr << blame << ": " << e.what() << "\n";
    return ExitRefused;
  }
  return ExitOk;
}

// The map in `in` loaded as Load loads it, edited and saved to out; any failure blames `in`.
template <typename TEdit>
int EditMapFile(const std::string& in, const std::string& out, TEdit edit)
{
  TMapDocument doc;
  try {
    TDocumentOverview overview(doc, ColorBlack, ColorBlack);
    LoadMapFile(doc, overview, in);
  } catch (const std::exception& e) {
    std::cerr << in << ": " << e.what() << "\n";
    return ExitRefused;
  }
  return EditAndSave(doc, out, in, edit);
}
