// Seeded random use of the three windows (paint, erase, fill, sculpt, undo, redo, New, Load, Save,
// close, the wizard, the first activation, zoom, relief, mirror, whole-map transforms, select, copy
// and paste, Exit) with the boxes answered at random (Yes, No, a file, a damaged file, cancel), and
// after every step the checks against a model of what is on disk:
//   - Modified is true exactly when the map shown is not the one last saved, loaded or made: the
//     model keeps the history of what the screen showed, with the saved point in it;
//   - no command that drops the map skips the save prompt while there is unsaved work, and none
//     asks without it;
//   - a recovery copy of the map shown is on disk once the map has been unsaved and quiet for the
//     keeper's spell, or once a stroke has ended the longest wait after the oldest change no copy
//     holds (spells of steady painting, strokes a second apart, never leave a quiet spell), none
//     is written while a stroke is held, and none is left once the map is saved or given up;
//   - the start-up wizard never comes up once a grid exists;
//   - the editor and the overview show what a fresh paint of them gives (also at each move of a
//     paste preview): no repaint leaves a part out.
// VELTRANA_SEQUENCE_SEEDS=N runs N seeds instead of the fixed few.

#include "MapFile.h"
#include "MapFixtures.h"
#include "RecoveryFixtures.h"
#include "WindowsFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int FixedSeeds = 8;
constexpr int StepsPerSeed = 150;
constexpr int ModalPollMs = 5;
// Cells a press may reach: inside the editor's client area for both sizes used.
constexpr int ReachableCells = 60;
constexpr int LevelChoices[] = {0, 40, 41, 200, 255};
constexpr TSurfaceType Types[] = {stNt, stWt, stLd, stMn};
constexpr std::chrono::milliseconds Waits[] = {std::chrono::milliseconds(300), std::chrono::milliseconds(1200),
                                               std::chrono::milliseconds(2500)};
// Steady painting: strokes this far apart, shorter than the quiet spell, for long enough that some
// spells outlast the longest wait.
constexpr std::chrono::milliseconds StrokeGap{1000};
constexpr int MinSteadyStrokes = 4;
constexpr int SteadyStrokeChoices = 16;

std::size_t Hash(const void* data, std::size_t size)
{
  return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
}

// Answers the wizard's pages and its start prompt while a command waits in them; other boxes are
// the test's own.
class TWizardAnswers {
public:
  TWizardAnswers(TWindows& w, std::mt19937& random) : W(w), Random(random)
  {
    QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
    Timer.start(ModalPollMs);
  }
  int StartPrompts = 0;
  int StartPromptsOverAGrid = 0;

private:
  void Poll()
  {
    QWidget* up = QApplication::activeModalWidget();
    // The dialogs are made when first needed: none up and none made are no match.
    if (!up)
      return;
    if (up == W.WizardDlg1.get()) {
      ++StartPrompts;
      if (W.FormEdit->HasGrid())
        ++StartPromptsOverAGrid;
      (Random() % 2 ? W.WizardDlg1->OKBtn : W.WizardDlg1->CancelBtn)->click();
    } else if (up == W.WizardDlg2.get()) {
      W.WizardDlg2->OKBtn->click();
    }
  }
  TWindows& W;
  std::mt19937& Random;
  QTimer Timer;
};

class TWindowsSequence {
public:
  explicit TWindowsSequence(unsigned seed) : Random(seed)
  {
    W = std::make_unique<TWindows>();
    Folder = fs::path(W->Dir.path().toStdString()) / "recovery";
    W->KeepRecoveryCopies(W->Dialogs, Folder.string(), Clock);
    W->Form1->FirstActivation = true;
    Good = {W->PathOf("good64.png"), W->PathOf("good128.png")};
    WriteMapPng(Good[0], 64, 64, [](int x, int y) { return TCellFixture{RGBColor(0, 0, 230), (x * y) % 256}; });
    WriteMapPng(Good[1], 128, 128, [](int x, int y) { return TCellFixture{RGBColor(0, 200, 0), (x + y) % 256}; });
    Bad = W->PathOf("damaged.png");
    QFile bad(Bad);
    if (bad.open(QIODevice::WriteOnly))
      bad.write("\x89PNG\r\n\x1a\nnot a map");
    Answers = std::make_unique<TWizardAnswers>(*W, Random);
    Mouse = std::make_unique<TMouse>(W->FormEdit->GridView);
  }
  ~TWindowsSequence()
  {
    Mouse.reset();
    Answers.reset();
    W.reset();
  }

  void Run(int steps)
  {
    for (int i = 0; i < steps && !Ended; ++i) {
      Step();
      Check();
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << "after step " << i << ": " << Last;
        return;
      }
    }
  }

private:
  std::mt19937 Random;
  TFakeClock Clock;
  std::unique_ptr<TWindows> W;
  std::unique_ptr<TWizardAnswers> Answers;
  std::unique_ptr<TMouse> Mouse;
  fs::path Folder;
  std::vector<QString> Good;
  QString Bad;
  std::string Last;
  bool Ended = false;

  // What the screen showed at each step of the history, the present and the saved point among
  // them (-1 when it left the history); empty without a map.
  std::vector<std::size_t> States;
  int Present = 0;
  int Saved = 0;
  std::chrono::steady_clock::time_point LastActivity;
  // The oldest change seen that no copy holds yet, while the map is unsaved.
  std::optional<std::chrono::steady_clock::time_point> OldestUncopied;
  // This step ended a stroke (or made a fill).
  bool StrokeEnded = false;
  // Steps left in a spell of steady painting: a gap and a stroke in turn, each checked.
  int SteadySteps = 0;

  int Pick(int n) { return int(Random() % unsigned(n)); }
  bool HasMap() const { return !States.empty(); }
  bool Unsaved() const { return HasMap() && Present != Saved; }

  std::size_t Screen() const
  {
    const TMapDocument& doc = W->Doc;
    const QImage& grid = W->FormEdit->GridImage();
    std::size_t h = Hash(doc.Heights.data(), doc.Heights.size());
    h = h * 31 + Hash(doc.ColorRaster.data(), doc.ColorRaster.size() * sizeof(TColor));
    return h * 31 + (grid.isNull() ? 0 : Hash(grid.constBits(), std::size_t(grid.sizeInBytes())));
  }

  // The map shown now is one just made, loaded or saved.
  void MapReplaced()
  {
    States = {Screen()};
    Present = Saved = 0;
  }
  // A stroke or fill: a step when the core kept one (a cell repainted in its own colour can change
  // only how the grid shows it).
  void Edited()
  {
    if (W->Editor.Steps().UndoSteps() == Present)
      return;
    const std::size_t now = Screen();
    States.resize(std::size_t(Present) + 1);
    if (Saved > Present)
      Saved = -1;
    States.push_back(now);
    ++Present;
  }

  void Answer()
  {
    W->Dialogs.ConfirmAnswers = {Pick(2) == 0};
    W->Dialogs.SaveAnswers = {Pick(3) ? W->PathOf("saved.png") : QString()};
    const int open = Pick(4);
    W->Dialogs.OpenAnswers = {open < 2 ? Good[std::size_t(open)] : open == 2 ? Bad : QString()};
  }

  // A command that may drop the map: the prompt is asked exactly when there is unsaved work, and
  // the command goes on unless a Yes was followed by a cancelled save dialog.
  bool Asking(const std::function<void()>& command)
  {
    const bool unsaved = Unsaved();
    const bool yes = W->Dialogs.ConfirmAnswers.front();
    const bool saveCancelled = W->Dialogs.SaveAnswers.front().isNull();
    const qsizetype asked = W->Dialogs.Questions.size();
    command();
    EXPECT_EQ(W->Dialogs.Questions.size() - asked, unsaved ? 1 : 0) << "the save prompt";
    if (unsaved && yes && !saveCancelled)
      Saved = Present;
    return !(unsaved && yes && saveCancelled);
  }

  QPoint SomeCell()
  {
    const int side = std::min(W->Doc.MapSize, ReachableCells);
    return QPoint(Pick(side) * CellPitch + Pick(CellPitch), Pick(side) * CellPitch + Pick(CellPitch));
  }

  // A key typed into the editor or the overview, made active first as the user's click would (a box
  // that closed leaves none active); the tool window's first activation is an action of its own.
  void Key(int key, Qt::KeyboardModifiers mods = {})
  {
    QWidget* window = W->FormEdit->isVisible() && Pick(2) ? static_cast<QWidget*>(W->FormEdit.get()) : W->FormMap.get();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    if (QApplication::focusWidget())
      QApplication::focusWidget()->clearFocus();
    QTest::keyClick(window, Qt::Key(key), mods);
  }

  void Step()
  {
    StrokeEnded = false;
    Answer();
    if (SteadySteps > 0) {
      --SteadySteps;
      if (SteadySteps % 2)
        SteadyGap();
      else
        SteadyStroke();
    } else {
      RandomAction();
    }
    // Back to the loop, as after any input: a copy due now is written.
    QCoreApplication::processEvents();
  }

  void RandomAction()
  {
    // Each action with its weight: editing most, Exit (which ends the run) seldom.
    const std::pair<int, void (TWindowsSequence::*)()> actions[] = {
      {16, &TWindowsSequence::Paint}, {4, &TWindowsSequence::Fill},  {4, &TWindowsSequence::Sculpt},
      {8, &TWindowsSequence::Undo},   {4, &TWindowsSequence::Redo},  {6, &TWindowsSequence::New},
      {10, &TWindowsSequence::Load},  {4, &TWindowsSequence::Save},  {4, &TWindowsSequence::CloseEditor},
      {2, &TWindowsSequence::Wizard}, {2, &TWindowsSequence::Activate}, {2, &TWindowsSequence::PaintThroughABox},
      {8, &TWindowsSequence::Wait},   {3, &TWindowsSequence::SteadyPainting}, {3, &TWindowsSequence::Look},
      {3, &TWindowsSequence::Transform}, {3, &TWindowsSequence::Paste},     {1, &TWindowsSequence::Exit}};
    int total = 0;
    for (const auto& [weight, action] : actions)
      total += weight;
    int roll = Pick(total);
    for (const auto& [weight, action] : actions) {
      if (roll < weight) {
        if (action != &TWindowsSequence::Wait)
          LastActivity = Clock.Now();
        (this->*action)();
        return;
      }
      roll -= weight;
    }
  }

  void Drag(Qt::KeyboardModifiers mods)
  {
    if (!HasMap())
      return;
    const int type = Pick(4);
    W->Form1->ApplyPickToControls(TPick{Types[type], LevelChoices[Pick(5)]}, true);
    Mouse->Press(Qt::LeftButton, SomeCell(), mods);
    for (int i = Pick(3); i > 0; --i)
      Mouse->Move(SomeCell(), mods);
    Mouse->Release(Qt::LeftButton, SomeCell(), mods);
    StrokeEnded = true;
    Edited();
  }
  void Paint()
  {
    Last = "paint";
    Drag(Pick(3) == 0 ? Qt::ControlModifier : Qt::NoModifier);
  }
  void Fill()
  {
    Last = "fill";
    Drag(Qt::ShiftModifier | (Pick(2) ? Qt::ControlModifier : Qt::NoModifier));
  }
  void Sculpt()
  {
    Last = "sculpt";
    const int modes[] = {Qt::Key_S, Qt::Key_R, Qt::Key_L, Qt::Key_F};
    Key(modes[Pick(4)]);
    Drag(Qt::NoModifier);
    Key(Qt::Key_P);
  }
  // Zoom, relief or mirror, then a hover with the outline: nothing in the map changes.
  void Look()
  {
    Last = "zoom, relief or mirror";
    if (!HasMap())
      return;
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Equal, Qt::ControlModifier},
                                                          {Qt::Key_Minus, Qt::ControlModifier},
                                                          {Qt::Key_0, Qt::ControlModifier},
                                                          {Qt::Key_H, Qt::NoModifier},
                                                          {Qt::Key_K, Qt::NoModifier}};
    const auto& [key, mods] = keys[Pick(5)];
    Key(key, mods);
    Mouse->Move(SomeCell());
  }
  void Transform()
  {
    Last = "a whole-map transform";
    if (!HasMap())
      return;
    const Qt::KeyboardModifiers flip = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers shift = Qt::ControlModifier | Qt::AltModifier;
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_X, flip},     {Qt::Key_Y, flip},
                                                          {Qt::Key_R, flip},     {Qt::Key_L, flip},
                                                          {Qt::Key_Right, shift}, {Qt::Key_Up, shift}};
    const auto& [key, mods] = keys[Pick(6)];
    Key(key, mods);
    Edited();
  }
  // A block selected, copied and pasted: its preview follows the pointer, checked on screen at
  // each move, and is placed or dropped.
  void Paste()
  {
    Last = "select, copy and paste";
    if (!HasMap())
      return;
    Key(Qt::Key_M);
    Mouse->Press(Qt::LeftButton, SomeCell());
    Mouse->Move(SomeCell());
    Mouse->Release(Qt::LeftButton, SomeCell());
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    QPoint pointer = SomeCell();
    bool viewMoved = false;
    for (int i = Pick(4) + 1; i > 0; --i) {
      pointer = SomeCell();
      Mouse->Move(pointer);
      CheckPictures();
      // The view scrolled or zoomed under the still pointer: the preview follows the cell now
      // under it.
      viewMoved = Pick(2);
      if (viewMoved) {
        const bool followed = OnGrid(pointer);
        pointer = ViewMovedUnder(pointer);
        CheckPictures();
        const std::optional<TCellBlock>& block = W->FormEdit->Floating;
        const int pitch = W->FormEdit->Pitch();
        if (followed && block) {
          EXPECT_EQ(W->FormEdit->FloatingAt, (TCell{pointer.x() / pitch - block->Width / 2,
                                                    pointer.y() / pitch - block->Height / 2}))
            << "the preview did not follow the view";
        }
      }
    }
    if (Pick(3)) {
      // A click without a move where the pointer is, or after a move.
      const QPoint at = viewMoved && Pick(4) ? pointer : SomeCell();
      const std::optional<TCellBlock> block = W->FormEdit->Floating;
      Mouse->Press(Qt::LeftButton, at);
      Mouse->Release(Qt::LeftButton, at);
      if (block && OnGrid(at)) {
        EXPECT_FALSE(W->FormEdit->Floating) << "a click on the grid did not place the block";
        ExpectPlacedAt(*block, at);
      }
      Edited();
    } else {
      Key(Qt::Key_Escape);
    }
    Key(Qt::Key_P);
  }
  // A press or move on a part of the grid scrolled out of the view does not reach it.
  bool OnGrid(QPoint gridPoint) const
  {
    const TFormEdit& edit = *W->FormEdit;
    return edit.GridView->rect().contains(gridPoint) &&
           edit.viewport()->rect().contains(edit.GridView->mapTo(edit.viewport(), gridPoint));
  }
  // The view moved under a still pointer at a grid point: a wheel notch over it (a scroll, or a
  // zoom about it with Ctrl) or a zoom key (about the view's centre). Returns the grid point under
  // the pointer after it.
  QPoint ViewMovedUnder(QPoint gridPoint)
  {
    TFormEdit& edit = *W->FormEdit;
    const QPoint still = edit.GridView->mapTo(edit.viewport(), gridPoint);
    const int how = Pick(4);
    if (how == 3) {
      QTest::keyClick(&edit, Pick(2) ? Qt::Key_Equal : Qt::Key_Minus, Qt::ControlModifier);
    } else {
      const Qt::KeyboardModifiers mods = how == 2 ? Qt::ControlModifier : Qt::NoModifier;
      QWheelEvent e(still, edit.viewport()->mapToGlobal(still), QPoint(), QPoint(0, Pick(2) ? 120 : -120),
                    Qt::NoButton, mods, Qt::NoScrollPhase, false);
      QApplication::sendEvent(edit.viewport(), &e);
    }
    return edit.GridView->mapFrom(edit.viewport(), still);
  }
  // The block lies with its middle cell on the cell of the grid point, clipped to the map.
  void ExpectPlacedAt(const TCellBlock& block, QPoint gridPoint)
  {
    const int pitch = W->FormEdit->Pitch();
    const TCell left{gridPoint.x() / pitch - block.Width / 2, gridPoint.y() / pitch - block.Height / 2};
    int wrong = 0;
    for (int y = 0; y < block.Height; ++y)
      for (int x = 0; x < block.Width; ++x)
        if (W->Doc.InMap(left.X + x, left.Y + y) &&
            W->Doc.GetCellColor(left.X + x, left.Y + y) != block.Colors[block.Index(x, y)])
          ++wrong;
    EXPECT_EQ(wrong, 0) << "the block is not at the clicked cell " << left.X << "," << left.Y;
  }
  void Undo()
  {
    Last = "undo";
    Key(Qt::Key_Z, Qt::ControlModifier);
    if (Present > 0)
      --Present;
  }
  void Redo()
  {
    Last = "redo";
    if (Pick(2))
      Key(Qt::Key_Y, Qt::ControlModifier);
    else
      Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    if (Present + 1 < int(States.size()))
      ++Present;
  }
  void New()
  {
    Last = "new";
    if (!HasMap())
      W->FormMap->ComboBox1->setCurrentIndex(Pick(2));
    if (Asking([&] { Key(Qt::Key_N, Qt::ControlModifier); }))
      MapReplaced();
  }
  void Load()
  {
    Last = "load " + W->Dialogs.OpenAnswers.front().toStdString();
    const bool good = W->Dialogs.OpenAnswers.front().startsWith(W->PathOf("good"));
    if (Asking([&] { Key(Qt::Key_O, Qt::ControlModifier); }) && good)
      MapReplaced();
  }
  void Save()
  {
    Last = "save";
    const bool saving = !W->Dialogs.SaveAnswers.front().isNull();
    Key(Qt::Key_S, Qt::ControlModifier);
    // Without a map the save is refused.
    if (saving && HasMap())
      Saved = Present;
  }
  void CloseEditor()
  {
    Last = "close the editor";
    if (!W->FormEdit->isVisible())
      return;
    if (Asking([&] { W->FormEdit->close(); }))
      States.clear();
  }
  void Wizard()
  {
    Last = "wizard";
    // The grid goes first, with the prompt; the pages end with a new map.
    const auto run = [&] { W->Form1->ButtonWizard->click(); };
    if (!HasMap())
      run();
    else if (!Asking(run))
      return;
    MapReplaced();
  }
  void Activate()
  {
    Last = "first activation";
    QEvent activate(QEvent::WindowActivate);
    const bool due = W->Form1->FirstActivation;
    const int prompts = Answers->StartPrompts;
    QApplication::sendEvent(W->Form1.get(), &activate);
    QCoreApplication::processEvents();
    // A prompt accepted runs the wizard, which ends with a new map.
    if (due && Answers->StartPrompts > prompts && W->FormEdit->HasGrid())
      MapReplaced();
  }
  void PaintThroughABox()
  {
    Last = "a box over a stroke";
    if (!HasMap())
      return;
    const std::optional<std::string> copyBefore = CopyBytes();
    Mouse->Press(Qt::LeftButton, SomeCell());
    // The release comes while the box is up, and it takes it; the loop runs with the stroke held.
    QDialog box(W->FormEdit.get());
    QTimer::singleShot(0, &box, [&] {
      EXPECT_EQ(CopyBytes(), copyBefore) << "a copy written while a stroke is held";
      Mouse->Release(Qt::LeftButton, SomeCell());
      box.accept();
    });
    box.exec();
    StrokeEnded = true;
    Edited();
    const std::size_t before = Screen();
    Mouse->Move(SomeCell());
    EXPECT_EQ(Screen(), before) << "hovering painted";
  }
  void Exit()
  {
    Last = "exit";
    if (Asking([&] { Key(Qt::Key_Q, Qt::ControlModifier); })) {
      W->Recovery->EndRun();
      EXPECT_FALSE(W->Doc.Modified);
      EXPECT_FALSE(fs::exists(CopyPath()))
        << "a given-up map leaves its copy behind";
      Ended = true;
    }
  }
  void Wait()
  {
    Last = "wait";
    Pass(Waits[Pick(3)]);
  }
  void SteadyPainting()
  {
    Last = "steady painting";
    if (!HasMap())
      return;
    SteadySteps = 2 * (MinSteadyStrokes + Pick(SteadyStrokeChoices));
    SteadyStroke();
  }
  void SteadyGap()
  {
    Last = "steady gap";
    Pass(StrokeGap);
  }
  void SteadyStroke()
  {
    LastActivity = Clock.Now();
    void (TWindowsSequence::*const strokes[])() = {&TWindowsSequence::Paint, &TWindowsSequence::Sculpt,
                                                    &TWindowsSequence::PaintThroughABox};
    (this->*strokes[Pick(3)])();
    Last = "steady " + Last;
  }
  // Time goes by with the keeper's timer firing when a write is due.
  void Pass(std::chrono::milliseconds time)
  {
    Clock.Advance(time);
    W->Recovery->Keeper.WriteIfDue();
  }

  fs::path CopyPath() const { return fs::path(W->Recovery->Keeper.SlotPath()) / TRecoverySlot::MapName; }
  // The copy's bytes; nothing without one.
  std::optional<std::string> CopyBytes() const
  {
    if (W->Recovery->Keeper.SlotPath().empty() || !fs::exists(CopyPath()))
      return std::nullopt;
    return ReadFile(CopyPath());
  }

  // Every change repaints only part of a window; whatever it left out shows here as a difference
  // from a fresh paint.
  void CheckPictures()
  {
    const std::pair<QWidget*, const char*> pictures[] = {{W->FormEdit->GridView, "the editor"},
                                                         {W->FormMap->ImageMap, "the overview"}};
    // A zoom's scroll bars come and go in the loop: the part shown is known after it.
    QCoreApplication::processEvents();
    for (const auto& [picture, name] : pictures) {
      const QRect shown = picture->visibleRegion().boundingRect();
      if (picture->isVisible() && !shown.isEmpty()) {
        EXPECT_EQ(OnScreen(*picture, shown), PaintedAfresh(*picture, shown)) << name << " shows a stale picture";
      }
    }
  }

  void Check()
  {
    if (Ended)
      return;
    EXPECT_EQ(W->FormEdit->HasGrid(), HasMap());
    EXPECT_EQ(Answers->StartPromptsOverAGrid, 0) << "the start-up wizard came over a map";
    if (HasMap()) {
      EXPECT_EQ(Screen(), States[std::size_t(Present)]) << "the map is not the model's present";
    }
    CheckPictures();
    EXPECT_EQ(W->Doc.Modified, Unsaved());
    const std::optional<std::string> copy = CopyBytes();
    const bool onDisk = copy.has_value();
    const bool copied = onDisk && *copy == std::string(EncodeMapFile(W->Doc));
    // Unsaved and quiet for the spell, or a stroke has ended the longest wait or more after the
    // oldest change no copy holds.
    const bool quiet = Clock.Now() - LastActivity >= TRecoveryKeeper::QuietSpell;
    const bool waitedLongest =
      StrokeEnded && OldestUncopied && Clock.Now() - *OldestUncopied >= TRecoveryKeeper::LongestWait;
    if (Unsaved() && (quiet || waitedLongest)) {
      EXPECT_TRUE(onDisk) << "no recovery copy of a map unsaved "
                          << (quiet ? "and quiet for the spell" : "for the longest wait");
      if (onDisk) {
        EXPECT_TRUE(copied) << "the copy is not the map shown";
      }
    }
    if (!Unsaved()) {
      EXPECT_FALSE(onDisk) << "a copy of a map saved or given up";
    }
    // Only a wait moves the clock past an edit, and a wait changes nothing: the first change a copy
    // lacks was made now.
    if (!Unsaved() || copied)
      OldestUncopied.reset();
    else if (!OldestUncopied)
      OldestUncopied = Clock.Now();
  }
};

int SeedCount()
{
  const char* wanted = std::getenv("VELTRANA_SEQUENCE_SEEDS");
  const int n = wanted ? std::atoi(wanted) : 0;
  return n > 0 ? n : FixedSeeds;
}

TEST(WindowsSequence, RandomUseKeepsWorkAndPrompts)
{
  for (int seed = 1; seed <= SeedCount() && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TWindowsSequence(unsigned(seed)).Run(StepsPerSeed);
  }
}

} // namespace
