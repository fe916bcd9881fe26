#pragma once
// This run's recovery copies on the windows' side: the editing core's changes reach the keeper, a
// timer writes the copy when its quiet spell is over (at once after a stroke that ends the longest
// wait on), a failure is shown over the tool window, and at start the copies of earlier runs are
// offered there.

#include "Dialogs.h"
#include "RecoveryKeeper.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>

#include <string>

class TForm1;
struct TLeftCopy;

// "Найдена несохранённая карта "NAME" (SIDExSIDE, DD.MM.YYYY HH:MM). Восстановить её?", the time in
// the local zone.
QString RecoveryQuestion(const TLeftCopy& copy);

class TRecoveryWatch : public QObject {
  Q_DECLARE_TR_FUNCTIONS(TRecoveryWatch)

public:
  TRecoveryWatch(TForm1& form1, TDialogs& dialogs, std::string folder,
                 const TRecoveryClock& clock = SystemRecoveryClock());
  // Unhooks from the editing core; the copy stays where it is.
  ~TRecoveryWatch() override;

  // The offer at start, newest first; true when a map was restored.
  bool OfferLeftCopies();
  // The normal end of the run.
  void EndRun() { Keeper.EndRun(); }

  TRecoveryKeeper Keeper;

private:
  TForm1& Form1;
  TDialogs& Dialogs;
  const TRecoveryClock& Clock;
  QTimer Timer;

  void Changed();
  void Fire();
  // The timer set for what the keeper waits for: a report shows from the loop, never from inside
  // the edit that caused it.
  void Schedule();
};
