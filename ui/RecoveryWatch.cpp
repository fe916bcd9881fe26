/*
 * Links the recovery keeper to the windows. Each editing-core change goes to the keeper and
 * reschedules one single-shot timer. Its firing writes a due copy, shows any report over the tool
 * window, and schedules again. Schedule alone sets the timer.
 */
#include "RecoveryWatch.h"

#include "Guard.h"
#include "RecoveryOffer.h"
#include "Unit1.h"

#include <QDateTime>

#include <algorithm>

namespace {

const char* const QuestionText =
  QT_TRANSLATE_NOOP("TRecoveryWatch", "Найдена несохранённая карта \"%1\" (%2x%2, %3). Восстановить её?");
const QString TimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");

// Lets the shared offer code ask, restore and report through the dialogs over the tool window.
class TWindowPrompter : public TRecoveryPrompter {
public:
  TWindowPrompter(TForm1& form1, TDialogs& dialogs) : Form1(form1), Dialogs(dialogs) {}
  bool Ask(const TLeftCopy& copy) override { return Dialogs.Ask(&Form1, RecoveryQuestion(copy)); }
  void Restore(const TLeftCopy& copy, std::string_view map) override { Form1.RestoreMap(map, copy.Record.FileName); }
  void Report(const std::string& message) override { Dialogs.ShowError(&Form1, QString::fromUtf8(message)); }

private:
  TForm1& Form1;
  TDialogs& Dialogs;
};

} // namespace

QString RecoveryQuestion(const TLeftCopy& copy)
{
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(copy.Changed.time_since_epoch());
  const QString when = QDateTime::fromMSecsSinceEpoch(ms.count()).toString(TimeFormat);
  return TRecoveryWatch::tr(QuestionText).arg(MapCaption(copy.Record.FileName), QString::number(copy.Record.Side), when);
}

TRecoveryWatch::TRecoveryWatch(TForm1& form1, TDialogs& dialogs, std::string folder, const TRecoveryClock& clock)
  : Keeper(std::move(folder), form1.Doc, form1.Editor, clock), Form1(form1), Dialogs(dialogs), Clock(clock)
{
  Timer.setSingleShot(true);
  Timer.setTimerType(Qt::PreciseTimer);
  // Fire runs guarded, so anything it throws is reported over the tool window instead of leaving
  // the event loop.
  connect(&Timer, &QTimer::timeout, this, [this] { RunGuarded(Dialogs, &Form1, [this] { Fire(); }); });
  Form1.Editor.OnChanged = [this] { Changed(); };
}

TRecoveryWatch::~TRecoveryWatch()
{
  // Cleared so the editing core, which outlives this watch, never calls into it after destruction.
  Form1.Editor.OnChanged = nullptr;
}

bool TRecoveryWatch::OfferLeftCopies()
{
  TWindowPrompter prompter(Form1, Dialogs);
  const bool restored = ::OfferLeftCopies(Keeper, prompter);
  // After the offer, so that a restored map's pending write or a report starts the timer.
  Schedule();
  return restored;
}

void TRecoveryWatch::Changed()
{
  Keeper.Changed();
  Schedule();
}

void TRecoveryWatch::Fire()
{
  Keeper.WriteIfDue();
  const bool good = Keeper.ReportIsGood();
  if (const auto report = Keeper.TakeReport()) {
    const QString text = QString::fromUtf8(*report);
    good ? Dialogs.ShowInformation(&Form1, text) : Dialogs.ShowError(&Form1, text);
  }
  Schedule();
}

void TRecoveryWatch::Schedule()
{
  if (Keeper.HasReport()) {
    // A zero wait shows the report from the event loop once the current edit has returned.
    Timer.start(0);
  } else if (const auto due = Keeper.WriteDue()) {
    // Rounded up so the timer never fires before the write is due: 1.2 ms ahead waits 2 ms. A due
    // time already passed gives a negative wait, clamped to 0 below.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock.Now());
    Timer.start(int(std::max<std::chrono::milliseconds::rep>(0, wait.count())));
  } else {
    Timer.stop();
  }
}
