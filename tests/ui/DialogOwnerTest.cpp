// Every box and file dialog of a command opens over the window the user acted in, not over the
// screen where the stay-on-top windows would cover it.

#include "WindowsFixture.h"

#include <QAction>
#include <QFile>

#include <functional>

namespace {

struct TOwnerCase {
  const char* Name;
  std::function<void(TWindows&)> Act;
  // Which window each asked box or dialog belongs to, in order.
  std::function<QList<QWidget*>(TWindows&)> Owners;
};

// A modified 64 map, with the answers of one prompt-and-save run queued.
void ModifiedMap(TWindows& w, bool saveYes, const QString& saveName)
{
  w.NewMap(0);
  w.FormEdit->PaintAt({}, 2, 2);
  w.Dialogs.ConfirmAnswers = {saveYes};
  w.Dialogs.SaveAnswers = {saveName};
}

TEST(DialogOwners, EachOpensOverTheWindowThatAsked)
{
  const TOwnerCase cases[] = {
    {"load from the menu: prompt, save, open",
     [](TWindows& w) {
       ModifiedMap(w, true, w.PathOf(QStringLiteral("saved.png")));
       w.Form1->N3->trigger();
     },
     [](TWindows& w) { return QList<QWidget*>{w.Form1.get(), w.Form1.get(), w.Form1.get()}; }},
    {"failed save: the error box",
     [](TWindows& w) {
       ModifiedMap(w, false, w.PathOf(QStringLiteral("missing/map.png")));
       w.Form1->N5->trigger();
     },
     [](TWindows& w) { return QList<QWidget*>{w.Form1.get(), w.Form1.get()}; }},
    {"closing the editor: prompt and save",
     [](TWindows& w) {
       ModifiedMap(w, true, QString());
       w.FormEdit->close();
     },
     [](TWindows& w) { return QList<QWidget*>{w.FormEdit.get(), w.FormEdit.get()}; }},
    {"closing the editor: a failed save's error",
     [](TWindows& w) {
       ModifiedMap(w, true, w.PathOf(QStringLiteral("missing/map.png")));
       w.FormEdit->close();
     },
     [](TWindows& w) { return QList<QWidget*>{w.FormEdit.get(), w.FormEdit.get(), w.FormEdit.get()}; }},
    {"exit: the prompt",
     [](TWindows& w) {
       ModifiedMap(w, false, QString());
       w.Form1->N7->trigger();
     },
     [](TWindows& w) { return QList<QWidget*>{w.Form1.get()}; }},
  };
  for (const TOwnerCase& c : cases) {
    TWindows w;
    c.Act(w);
    EXPECT_EQ(w.Dialogs.Parents, c.Owners(w)) << c.Name;
  }
}

} // namespace
