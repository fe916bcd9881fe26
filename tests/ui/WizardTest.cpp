// The wizard's start prompt and pages, the About box and the ReadMe, driven on the real windows
// with every modal dialog answered by the test.

#include "LevelEdit.h"
#include "ProgramFont.h"
#include "ProgramLanguage.h"
#include "WindowSet.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Drives the program's real windows to check the start prompt, the wizard's pages, the About box
// and the ReadMe. Each test builds the windows through WizardTest, and TAnsweringDialogs takes the
// place of the platform's message boxes and file dialogs. Before any command that opens modal
// dialogs, a test creates a TModalScript; its timer fires inside the modal event loop and gives
// each dialog that comes up to the next scripted step. Page and its helpers build steps that check
// which page parts are visible and what the prompt says, run an action, then press OK. A script's
// destructor checks that every step ran, so each script is scoped around its command.
constexpr int PollMs = 5;
// How long a modal dialog may stay up when no step is left for it, counted from the last answered
// step or from the script's start. After that it is rejected and reported.
constexpr int ModalTimeoutMs = 3000;

// The single question the wizard button must ask when the map is modified;
// WizardButtonAsksForModifiedMapFirst compares Dialogs.Questions with exactly this.
const QString SavePrompt = "Сохранить файл?";
// Expected Label1 text on the first type page of a run; PencilTypeText is the one on the second
// type page.
const QString FillTypeText = "Установите тип поверхности для заполнения новой карты.";
const QString PencilTypeText = "Установите тип поверхности для карандаша.";
const QString LevelText = "Установите уровень поверхности.";
const QString MapSizeText = "Установите размер карты.";
const QString PointSizeText = "Установите размер точки карандаша-ластика.";

// Answers the platform's boxes and file dialogs as a test sets them up, and records what was asked.
class TAnsweringDialogs : public TDialogs {
public:
  // Messages and paths are recorded in call order. Tests that loop over cases clear these vectors
  // before each case.
  std::vector<QString> Errors;
  std::vector<QString> Questions;
  std::vector<QString> Opened;
  // Confirm returns this value, so one flag decides every confirmation in a test. SaveFileName
  // returns SaveAnswer, and std::nullopt stands for a cancelled save dialog.
  bool ConfirmAnswer = false;
  std::optional<QString> SaveAnswer;

  void ShowError(QWidget*, const QString& message) override { Errors.push_back(message); }
  void ShowInformation(QWidget*, const QString&) override {}
  bool Confirm(QWidget*, const QString& question) override
  {
    Questions.push_back(question);
    return ConfirmAnswer;
  }
  // Records the question and always answers no.
  bool Ask(QWidget*, const QString& question) override
  {
    Questions.push_back(question);
    return false;
  }
  // None of the tested commands should ask for a file to open, so any call to this fails the
  // current test.
  std::optional<QString> OpenFileName(QWidget*, const QString&, const QString&) override
  {
    ADD_FAILURE() << "no open dialog expected";
    return std::nullopt;
  }
  std::optional<QString> SaveFileName(QWidget*, const QString&, const QString&) override { return SaveAnswer; }
  // Nothing is opened. The path is only recorded, so the ReadMe tests can compare it exactly.
  void ShellOpen(const QString& path) override { Opened.push_back(path); }
};

// Answers the modal dialogs of one command in order. Each step gets the dialog that is up and
// must end that showing; a dialog left up with no step for it, or a step never reached, fails.
class TModalScript {
public:
  using TStep = std::function<void(QDialog&)>;

  // Polling starts in the constructor, so the script must exist before the command that shows its
  // first dialog. Idle starts the clock for the unexpected-dialog timeout.
  explicit TModalScript(std::vector<TStep> steps) : Steps(std::move(steps))
  {
    QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
    Timer.start(PollMs);
    Idle.start();
  }
  // With an empty step list this check always passes. Such a script still fails a test through
  // Poll if any dialog comes up and stays past ModalTimeoutMs.
  ~TModalScript() { EXPECT_EQ(Next, Steps.size()) << "dialogs that never came up"; }

  // The count of steps started so far, including the one that is running.
  std::size_t Answered() const { return Next; }

private:
  // On each tick, finds the active modal widget and hands it to the next step. If the step leaves
  // the dialog visible, the dialog is rejected so the command's modal loop ends instead of hanging
  // the test.
  void Poll()
  {
    // A step that waits for events must not be answered by the next step.
    if (InStep)
      return;
    // A modal widget that is not a QDialog gives a null pointer here and is ignored.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
      return;
    if (Next < Steps.size()) {
      InStep = true;
      // Next is advanced before the step runs. The failure message therefore numbers steps from 1:
      // a fault in Steps[0] reports "step 1".
      Steps[Next++](*dialog);
      InStep = false;
      // The timeout for a leftover dialog counts from here, so a long step does not use up the
      // time allowed for the next dialog.
      Idle.restart();
      if (dialog->isVisible()) {
        ADD_FAILURE() << "step " << Next << " left " << dialog->objectName().toStdString() << " up";
        dialog->done(QDialog::Rejected);
      }
      return;
    }
    // No step is left for this dialog, so it may stay up for ModalTimeoutMs before it counts as
    // unexpected.
    if (Idle.elapsed() > ModalTimeoutMs) {
      ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
      dialog->done(QDialog::Rejected);
    }
  }

  std::vector<TStep> Steps;
  std::size_t Next = 0;
  // True while a step runs. A step that processes events lets the timer fire again, and this flag
  // stops the same tick from answering with the next step.
  bool InStep = false;
  QTimer Timer;
  QElapsedTimer Idle;
};

// The six windows as the program makes them, on a settings file of the test's choosing.
class WizardTest : public ::testing::Test, public TDialogsOf<TAnsweringDialogs>, public TWindowSet {
protected:
  // Every test stops at once if Dir is not valid; the settings file and the saved maps are read
  // and written under it.
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

  // Writes the settings file the main window reads at creation; call before Start.
  void WriteSettings(const QByteArray& lines) { WriteSettingsFile("[Optins]\r\n" + lines); }

  // Passes the recording Dialogs into the window set, so every box the windows show lands in its
  // vectors.
  void Start() { TWindowSet::Start(Dialogs); }

  TWizardDlg2& Pages()
  {
    // The wizard's dialogs are made only on first need (see LazyDialogs), so WizardDlg2 may still
    // be null until this runs.
    MakeDialogs();
    return *WizardDlg2;
  }

  // The page dialog's parts that show on the current page, in a fixed order.
  QStringList VisibleParts()
  {
    // isVisibleTo measures visibility relative to the page dialog, so this works even while the
    // dialog itself is hidden. The fixed order makes the comparison with the helpers' lists
    // order-sensitive.
    TWizardDlg2& p = Pages();
    QStringList parts;
    for (QWidget* w : std::initializer_list<QWidget*>{p.ControlBar1, p.Panel1, p.ComboBox1, p.ComboBox2,
                                                       p.Label1, p.StaticText1}) {
      if (w->isVisibleTo(&p))
        parts << w->objectName();
    }
    return parts;
  }

  // A page of the given parts and prompt, answered with "Продолжить" after act.
  TModalScript::TStep Page(QStringList parts, QString prompt, std::function<void()> act = {})
  {
    // The ASSERT returns from the lambda with the dialog still up, and Poll then reports and
    // rejects it. An empty prompt skips the label check, as ClosingPage needs. OK is pressed only
    // if the action has not already closed the page, for example by Enter in a field.
    return [this, parts, prompt, act](QDialog& dialog) {
      ASSERT_EQ(&dialog, WizardDlg2.get());
      EXPECT_EQ(VisibleParts(), parts);
      if (!prompt.isEmpty()) {
        EXPECT_EQ(Pages().Label1->text(), prompt);
      }
      if (act)
        act();
      if (Pages().isVisible())
        Pages().OKBtn->click();
    };
  }
  // Each helper fixes the parts a page type shows. A type page shows the tool bar and the prompt,
  // a level page shows Panel1, and the size pages show one of the two combos.
  TModalScript::TStep TypePage(QString prompt, std::function<void()> act = {})
  {
    return Page({"ControlBar1", "Label1"}, prompt, act);
  }
  TModalScript::TStep LevelPage(std::function<void()> act = {})
  {
    return Page({"Panel1", "Label1"}, LevelText, act);
  }
  TModalScript::TStep SizePage(std::function<void()> act = {})
  {
    return Page({"ComboBox1", "Label1"}, MapSizeText, act);
  }
  TModalScript::TStep PointSizePage(std::function<void()> act = {})
  {
    return Page({"ComboBox2", "Label1"}, PointSizeText, act);
  }
  // The last page shows only its text and no prompt label, so no prompt is checked.
  TModalScript::TStep ClosingPage(std::function<void()> act = {})
  {
    return Page({"StaticText1"}, QString(), act);
  }
  // The five pages of a run in which the type stays stNt.
  std::vector<TModalScript::TStep> PlainRun()
  {
    // The order is fill type, map size, pencil type, point size, closing. Tests replace steps[1]
    // (size) or steps[3] (point size) by index, so this order matters. Level pages are not
    // included; LandRunFillsMapThenSetsPencil inserts one after each type page when the type is
    // land or water.
    return {TypePage(FillTypeText), SizePage(), TypePage(PencilTypeText), PointSizePage(), ClosingPage()};
  }

  // A pick from a combo's list, as the user makes it.
  static void Pick(QComboBox* combo, int index)
  {
    // setCurrentIndex on its own does not emit activated, the signal for a user's pick. Emitting
    // it by hand runs the handlers that react only to picks.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  // Compares swatch colours by the top-left pixel only.
  static QRgb SwatchPixel(const TImageBox* swatch) { return swatch->Image.pixel(0, 0); }
};

// --- the start prompt ---

enum class TPromptEnd { OK, Cancel, Escape, CloseBox };

// Marked is the check box state set before the prompt is ended, ShowWizardAfter is the expected
// setting afterwards, and WizardRuns says whether the five pages follow.
struct TPromptCase {
  const char* Name;
  TPromptEnd End;
  bool Marked;
  bool ShowWizardAfter;
  bool WizardRuns;
};

// GoogleTest uses this overload to name the case in failure output instead of dumping its bytes.
void PrintTo(const TPromptCase& c, std::ostream* os)
{
  *os << c.Name;
}

class StartPromptTest : public WizardTest, public ::testing::WithParamInterface<TPromptCase> {};

TEST_P(StartPromptTest, ButtonsAndCheckBoxDecideWizardAndSetting)
{
  const TPromptCase c = GetParam();
  Start();
  ASSERT_TRUE(Form1->ShowWizard);
  ASSERT_FALSE(Form1->N13->isChecked());

  // While the prompt is up, the menu item N13 already shows the setting as on and the check box
  // starts unmarked; the step then sets the box and ends the prompt in the chosen way.
  std::vector<TModalScript::TStep> steps{[&](QDialog& dialog) {
    ASSERT_EQ(&dialog, WizardDlg1.get());
    EXPECT_TRUE(Form1->N13->isChecked());
    EXPECT_FALSE(WizardDlg1->CheckBox1->isChecked());
    WizardDlg1->CheckBox1->setChecked(c.Marked);
    switch (c.End) {
    case TPromptEnd::OK: WizardDlg1->OKBtn->click(); break;
    case TPromptEnd::Cancel: WizardDlg1->CancelBtn->click(); break;
    case TPromptEnd::Escape: QTest::keyClick(WizardDlg1.get(), Qt::Key_Escape); break;
    case TPromptEnd::CloseBox: WizardDlg1->close(); break;
    }
  }};
  // The pages open inside the same FormActivate call as the prompt, so they are appended to the
  // same script.
  if (c.WizardRuns) {
    const auto run = PlainRun();
    steps.insert(steps.end(), run.begin(), run.end());
  }
  {
    // The inner block destroys the script, which checks that every step ran, before the results
    // below are checked.
    TModalScript script(steps);
    Form1->FormActivate();
  }
  EXPECT_EQ(Form1->ShowWizard, c.ShowWizardAfter);
  EXPECT_EQ(Form1->N13->isChecked(), c.ShowWizardAfter);
  EXPECT_EQ(FormEdit->HasGrid(), c.WizardRuns);

  // Later activations start nothing.
  TModalScript none({});
  Form1->FormActivate();
}

// With the box marked, OK and Cancel switch the setting off. Escape acts exactly as Cancel. The
// close box keeps the setting even when the box is marked.
INSTANTIATE_TEST_SUITE_P(
    Ends, StartPromptTest,
    ::testing::Values(TPromptCase{"OkRuns", TPromptEnd::OK, false, true, true},
                      TPromptCase{"OkMarkedRunsAndSwitchesOff", TPromptEnd::OK, true, false, true},
                      TPromptCase{"Declines", TPromptEnd::Cancel, false, true, false},
                      TPromptCase{"DeclinesAndSwitchesOff", TPromptEnd::Cancel, true, false, false},
                      TPromptCase{"EscapeIsTheCancelButton", TPromptEnd::Escape, true, false, false},
                      TPromptCase{"CloseBoxKeepsSetting", TPromptEnd::CloseBox, true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The widgets that get the focus from `from` on, one Tab after another.
std::vector<QWidget*> TabOrder(QWidget* from, int tabs)
{
  // The first entry is the current focus, which must be `from`. Each Tab goes to whatever has the
  // focus, and the new focus is appended. With tabs=3 there are four entries, and the last one
  // shows whether the chain wraps back.
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  EXPECT_EQ(visited.front(), from);
  for (int i = 0; i < tabs; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  return visited;
}

// A map made before the tool window's first activation (by a key in another window): the start
// prompt is no longer due, so its size page never resets the map under the editor.
TEST_F(WizardTest, NoStartPromptOnceAGridExists)
{
  Start();
  // FirstActivation is still set, so only the existing grid can be what keeps the prompt from
  // showing.
  ASSERT_TRUE(Form1->FirstActivation);
  NewMap(0);
  TModalScript none({});
  Form1->FormActivate();
  EXPECT_TRUE(FormEdit->HasGrid());
}

// The start holds the prompt while it makes the other windows and shows its boxes: an activation
// meanwhile offers nothing, and the release offers it once, at once if the window is active.
void HeldPromptComesOnce(TWindowSet& w, bool activeAtRelease)
{
  // While the hold lasts, activations leave FirstActivation set and offer no prompt; the empty
  // script fails the test if one appears.
  w.Form1->HoldFirstActivation();
  {
    // The activation that the show brings is the first one.
    TModalScript none({});
    w.Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.Form1.get()));
    w.Form1->FormActivate();
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(w.Form1->FirstActivation);
  // When the release should find the window inactive, another window is made active first, so the
  // prompt can come only at Form1's next activation.
  if (!activeAtRelease) {
    w.FormMap->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.FormMap.get()));
  }
  {
    TModalScript script({[&](QDialog& dialog) {
      ASSERT_EQ(&dialog, w.WizardDlg1.get());
      w.WizardDlg1->CancelBtn->click();
    }});
    // QTRY_VERIFY keeps processing events until the flag clears or its own timeout passes, which
    // gives the timer-driven script the chance to cancel the prompt.
    w.Form1->ReleaseFirstActivation();
    if (!activeAtRelease)
      w.Form1->activateWindow();
    QTRY_VERIFY(!w.Form1->FirstActivation);
  }
  // After the prompt has come once, a further activation must offer nothing.
  TModalScript none({});
  w.Form1->FormActivate();
  QCoreApplication::processEvents();
}

TEST_F(WizardTest, TheHeldStartPromptComesAtTheReleaseWhenActive)
{
  Start();
  HeldPromptComesOnce(*this, true);
}

TEST_F(WizardTest, TheHeldStartPromptComesAtTheNextActivation)
{
  Start();
  HeldPromptComesOnce(*this, false);
}

TEST_F(WizardTest, PromptOpensOnTheWizardButton)
{
  Start();
  TModalScript script({[&](QDialog& dialog) {
    // The test waits for the dialog to become active so that the Tab presses below move real
    // keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    TWizardDlg1& p = *WizardDlg1;
    // Space on the focused control runs the wizard and never changes the setting by accident.
    EXPECT_EQ(TabOrder(p.OKBtn, 3), (std::vector<QWidget*>{p.OKBtn, p.CancelBtn, p.CheckBox1, p.OKBtn}));
    p.CancelBtn->click();
  }});
  Form1->FormActivate();
}

TEST_F(WizardTest, PageToolButtonsTakeNoFocus)
{
  Start();
  TWizardDlg2& p = Pages();
  // Each entry pairs a page setup member with the expected Tab cycle from OK. On the type page one
  // Tab leads back to OK, so the tool buttons are outside the chain.
  const struct {
    void (TWizardDlg2::*SetUp)();
    std::vector<QWidget*> Order;
  } pages[] = {
      {&TWizardDlg2::SetTypePage, {p.OKBtn, p.OKBtn}},
      {&TWizardDlg2::SetLevelPage, {p.OKBtn, p.TrackBar1, p.SpinEdit1, p.OKBtn}},
  };
  p.show();
  p.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  for (const auto& page : pages) {
    (p.*page.SetUp)();
    p.OKBtn->setFocus();
    // The count of Tabs is one less than the entries: for the level page, 3 Tabs visit the slider
    // and the field and return to OK.
    EXPECT_EQ(TabOrder(p.OKBtn, int(page.Order.size()) - 1), page.Order);
  }
  p.hide();
}

TEST_F(WizardTest, SwitchedOffPromptStaysAwayAndNextStartIsToldSo)
{
  // With this setting the first activation shows no prompt and the menu item starts unchecked.
  WriteSettings("Wizard=0\r\n");
  Start();
  {
    TModalScript none({});
    Form1->FormActivate();
  }
  EXPECT_FALSE(Form1->N13->isChecked());

  // The menu switch changes only what the settings file tells the next start.
  Form1->N13->trigger();
  EXPECT_TRUE(Form1->ShowWizard);
  EXPECT_TRUE(Form1->N13->isChecked());
  // FormClose writes the settings file. The check looks for the line with the CRLF ending the file
  // uses.
  Form1->FormClose();
  QFile file(Dir.filePath("Veltrana.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Wizard=1\r\n"));

  // The wizard button runs the whole sequence all the same.
  TModalScript script(PlainRun());
  Form1->ButtonWizard->click();
  EXPECT_TRUE(FormEdit->HasGrid());
}

// --- the sequence ---

TEST_F(WizardTest, LandRunFillsMapThenSetsPencil)
{
  Start();
  TModalScript script({
      TypePage(FillTypeText, [&] {
        EXPECT_TRUE(Pages().ToolButtonNt->isChecked());
        // Clicking land on the page also changes the program state, the main window's tool button
        // and the overview's status text.
        Pages().ToolButtonld->click();
        EXPECT_EQ(State.SurfaceType, stLd);
        EXPECT_TRUE(Form1->ToolButtonld->isChecked());
        EXPECT_FALSE(Pages().ToolButtonNt->isChecked());
        EXPECT_EQ(FormMap->PanelText(0), "Высота");
      }),
      LevelPage([&] {
        // Land runs the slider the other way: its top means the highest level.
        Pages().TrackBar1->setValue(0);
        EXPECT_EQ(Form1->TrackBar1->value(), 0);
        EXPECT_EQ(Form1->SpinEdit1->value(), 255);
        EXPECT_EQ(Pages().SpinEdit1->value(), 255);
        EXPECT_EQ(State.CurrentColor, RGBColor(0, 113, 0));
        EXPECT_EQ(SwatchPixel(Pages().ImageCurColor), qRgb(0, 113, 0));
        EXPECT_EQ(SwatchPixel(Form1->ImageCurColor), qRgb(0, 113, 0));
        EXPECT_EQ(Pages().Label2->text(), "Высота");
      }),
      SizePage([&] {
        // The size page starts at 64x64, and index 1 gives a map size of 128.
        EXPECT_EQ(Pages().ComboBox1->currentText(), "64x64");
        Pick(Pages().ComboBox1, 1);
        // The overview follows at once, before the map is made.
        EXPECT_EQ(FormMap->ComboItemIndex(), 1);
        EXPECT_EQ(Doc.MapSize, 128);
      }),
      TypePage(PencilTypeText, [&] {
        // By the pencil type page the map has been made at 128. Its last cell, (127,127), holds
        // the fill page's land colour and level 255.
        EXPECT_TRUE(FormEdit->HasGrid());
        EXPECT_EQ(FormEdit->windowTitle(), "[Новый файл]");
        EXPECT_EQ(Doc.GetCellColor(127, 127), RGBColor(0, 113, 0));
        EXPECT_EQ(Doc.GetHeight(127, 127), 255);
        EXPECT_TRUE(Pages().ToolButtonld->isChecked());
        Pages().ToolButtonWt->click();
        EXPECT_EQ(FormMap->PanelText(0), "Глубина");
      }),
      LevelPage([&] {
        // Water does not turn the slider round, so field value 10 puts both sliders at 10.
        Pages().SpinEdit1->setValue(10);
        EXPECT_EQ(Form1->SpinEdit1->value(), 10);
        EXPECT_EQ(Form1->TrackBar1->value(), 10);
        EXPECT_EQ(Pages().TrackBar1->value(), 10);
        EXPECT_EQ(SwatchPixel(Pages().ImageCurColor), qRgb(0, 0, 235));
        EXPECT_EQ(Pages().Label2->text(), "Глубина");
      }),
      PointSizePage([&] {
        // Entry index 5 of the point-size list gives a point size of 21 and checks the matching
        // menu item.
        Pick(Pages().ComboBox2, 5);
        EXPECT_EQ(State.PointSize, 21);
        EXPECT_TRUE(Form1->N21x211->isChecked());
      }),
      ClosingPage([&] {
        EXPECT_EQ(Pages().StaticText1->text(),
                  "Все необходимые установки сделаны.\r\nРисуйте карту в окне [Новый файл] нажав левую кнопку "
                  "мыши(ЛК), для ластика нажмите и удерживайте клавишу Ctrl и ЛК.");
        // No cancel here: Esc leaves the page up.
        QTest::keyClick(&Pages(), Qt::Key_Escape);
        EXPECT_TRUE(Pages().isVisible());
      }),
  });
  // RunWizard returns only after the last page closes. Every page in between is answered by the
  // script.
  Form1->RunWizard();

  EXPECT_EQ(Doc.MapSize, 128);
  // The grid image is CellPitch pixels wide per cell: 128 cells give 128 * CellPitch.
  EXPECT_EQ(FormEdit->GridImage().width(), 128 * CellPitch);
  EXPECT_EQ(State.SurfaceType, stWt);
  EXPECT_EQ(State.Level, 10);
  EXPECT_EQ(State.PointSize, 21);
  // A map made by the wizard counts as unmodified.
  EXPECT_FALSE(Doc.Modified);
}

TEST_F(WizardTest, EmptyTypeLeavesOutLevelPages)
{
  // With these settings the empty-type map gets black cells of height 40, as checked at the end.
  WriteSettings("curColorVal=40\r\nGColor=1\r\n");
  Start();
  TModalScript script({
      TypePage(FillTypeText, [&] { Pages().ToolButtonNt->click(); }),
      SizePage(),
      TypePage(PencilTypeText, [&] {
        // A press on the button that is down lets all four be up; the main window keeps one down.
        Pages().ToolButtonNt->click();
        for (QToolButton* b : {Pages().ToolButtonNt, Pages().ToolButtonWt, Pages().ToolButtonld, Pages().ToolButtonMn})
          EXPECT_FALSE(b->isChecked());
        // The main window's Nt button stays down even though all four page buttons are up.
        EXPECT_TRUE(Form1->ToolButtonNt->isChecked());
      }),
      PointSizePage(),
      ClosingPage(),
  });
  Form1->RunWizard();
  EXPECT_EQ(State.SurfaceType, stNt);
  EXPECT_EQ(Doc.GetCellColor(0, 0), ColorBlack);
  EXPECT_EQ(Doc.GetHeight(0, 0), 40);
}

TEST_F(WizardTest, SizePageSelectsNoneWhenOverviewSelectsNone)
{
  Start();
  // The overview picks 128 and then clears its selection to -1, while the map size stays 128.
  Pick(FormMap->ComboBox1, 1);
  FormMap->SelectSizeEntry(-1);
  ASSERT_EQ(Doc.MapSize, 128);

  auto steps = PlainRun();
  steps[1] = SizePage([&] {
    // The page mirrors the overview's lack of a selection: no index and empty text.
    EXPECT_EQ(Pages().ComboBox1->currentIndex(), -1);
    EXPECT_EQ(Pages().ComboBox1->currentText(), "");
  });
  TModalScript script(steps);
  Form1->RunWizard();
  // Passing the size page with nothing selected keeps the map at 128.
  EXPECT_EQ(Doc.MapSize, 128);
  EXPECT_EQ(FormEdit->GridImage().width(), 128 * CellPitch);
}

TEST_F(WizardTest, LeavingTheSizeFieldChoosesNothing)
{
  Start();
  const TColor probe = RGBColor(0, 0, 200);
  auto steps = PlainRun();
  steps[1] = SizePage([&] {
    TWizardDlg2& p = Pages();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    QLineEdit* field = p.ComboBox1->lineEdit();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    // Typing a full entry text sets the map size at once, before the field is left.
    QTest::keyClicks(field, "128x128");
    ASSERT_EQ(Doc.MapSize, 128);
    // A second reset of the overview would show up in this colour.
    State.CurrentColor = probe;
    QTest::keyClick(field, Qt::Key_Tab);
    // Leaving the field by Tab must not make the map again; if it did, cell (0,0) would carry the
    // probe colour.
    EXPECT_NE(Doc.GetCellColor(0, 0), probe);
  });
  TModalScript script(steps);
  Form1->RunWizard();
  EXPECT_EQ(Doc.MapSize, 128);
}

struct TPointSizeCase {
  const char* Name;
  QByteArray Settings;
  // Shown is the combo text, ShownIndex is what ComboBox2Index reports, and MarkedSize is the size
  // whose menu item is checked afterwards.
  const char* Shown;
  int ShownIndex;
  int PointSizeAfter;
  int MarkedSize;
};

void PrintTo(const TPointSizeCase& c, std::ostream* os)
{
  *os << c.Name;
}

class PointSizePageTest : public WizardTest, public ::testing::WithParamInterface<TPointSizeCase> {};

TEST_P(PointSizePageTest, ShowsAndKeepsPointSize)
{
  const TPointSizeCase c = GetParam();
  WriteSettings(c.Settings);
  Start();
  auto steps = PlainRun();
  steps[3] = PointSizePage([&] {
    EXPECT_EQ(Pages().ComboBox2->currentText(), c.Shown);
    EXPECT_EQ(Pages().ComboBox2Index(), c.ShownIndex);
  });
  TModalScript script(steps);
  Form1->RunWizard();
  EXPECT_EQ(State.PointSize, c.PointSizeAfter);
  EXPECT_TRUE(Form1->PointSizeItem(c.MarkedSize)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PointSizePageTest,
    ::testing::Values(TPointSizeCase{"SevenIsShownAndMarked", "pointSz=7\r\n", "7x7", 3, 7, 7},
                      // No entry for 4: the combo's own first state shows and nothing changes.
                      TPointSizeCase{"FourIsKept", "pointSz=4\r\n", "1x1", -1, 4, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// What the user does on the point-size page while it shows "1x1" with no entry selected and
// PointSize is 4: only a pick from the list, the arrow keys or typed text choose a size.
struct TPointSizeUse {
  const char* Name;
  // Use acts on the page. PointSizeAfter and MarkedSize are the expected point size and checked
  // menu item afterwards.
  std::function<void(TWizardDlg2&)> Use;
  int PointSizeAfter;
  int MarkedSize;
};

void PrintTo(const TPointSizeUse& c, std::ostream* os)
{
  *os << c.Name;
}

// Clicks into the list's text field of the active page, as the user does.
void ClickIntoField(TWizardDlg2& page)
{
  // The page is activated and awaited first, so the click gives the field keyboard focus. The
  // click lands 5 pixels in, at mid height.
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  QLineEdit* field = page.ComboBox2->lineEdit();
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
  ASSERT_TRUE(field->hasFocus());
}

void TypeIntoField(TWizardDlg2& page, const char* text)
{
  ClickIntoField(page);
  // Selecting all makes the typed text replace "1x1" instead of adding to it.
  page.ComboBox2->lineEdit()->selectAll();
  QTest::keyClicks(page.ComboBox2->lineEdit(), text);
}

class PointSizeChoiceTest : public WizardTest, public ::testing::WithParamInterface<TPointSizeUse> {};

TEST_P(PointSizeChoiceTest, OnlyTheUsersChoiceSelects)
{
  const TPointSizeUse& c = GetParam();
  WriteSettings("pointSz=4\r\n");
  Start();
  auto steps = PlainRun();
  // Only the point-size page is replaced; the other four pages of the plain run pass unchanged.
  steps[3] = PointSizePage([&] {
    ASSERT_EQ(Pages().ComboBox2->currentText(), "1x1");
    c.Use(Pages());
  });
  TModalScript script(steps);
  Form1->RunWizard();
  EXPECT_EQ(State.PointSize, c.PointSizeAfter);
  EXPECT_TRUE(Form1->PointSizeItem(c.MarkedSize)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    FocusAndChoice, PointSizeChoiceTest,
    ::testing::Values(
        TPointSizeUse{"ClickIntoFieldThenContinue",
                      [](TWizardDlg2& p) {
                        ClickIntoField(p);
                        // Pressing OK after only a click keeps point size 4, and the menu still
                        // marks 1x1.
                        QTest::mouseClick(p.OKBtn, Qt::LeftButton);
                      },
                      4, 1},
        TPointSizeUse{"TabThroughField",
                      [](TWizardDlg2& p) {
                        ClickIntoField(p);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        EXPECT_FALSE(p.ComboBox2->hasFocus());
                      },
                      4, 1},
        TPointSizeUse{"EnterInFieldContinues",
                      [](TWizardDlg2& p) {
                        ClickIntoField(p);
                        QTest::keyClick(p.ComboBox2->lineEdit(), Qt::Key_Return);
                        EXPECT_FALSE(p.isVisible());
                      },
                      4, 1},
        TPointSizeUse{"ArrowKeysChoose",
                      [](TWizardDlg2& p) {
                        ClickIntoField(p);
                        // Two Down presses from "1x1" with no selection reach "3x3", which chooses
                        // point size 3.
                        QTest::keyClick(p.ComboBox2, Qt::Key_Down);
                        QTest::keyClick(p.ComboBox2, Qt::Key_Down);
                        EXPECT_EQ(p.ComboBox2->currentText(), "3x3");
                      },
                      3, 3},
        TPointSizeUse{"PickFromDropDown",
                      [](TWizardDlg2& p) {
                        p.ComboBox2->showPopup();
                        QAbstractItemView* view = p.ComboBox2->view();
                        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
                        // Row 4 of the list holds "9x9". The click lands in the middle of that
                        // row's rectangle.
                        const QRect entry = view->visualRect(view->model()->index(4, 0));
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
                        EXPECT_EQ(p.ComboBox2->currentText(), "9x9");
                      },
                      9, 9},
        TPointSizeUse{"TypedEntryTextThenTab",
                      [](TWizardDlg2& p) {
                        // Typed text that matches an entry selects that entry when Tab leaves the
                        // field.
                        TypeIntoField(p, "7x7");
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                      },
                      7, 7},
        TPointSizeUse{"TypedOtherTextThenEnter",
                      [](TWizardDlg2& p) {
                        // Text that matches no entry chooses nothing: point size stays 4 and 1x1
                        // stays marked.
                        TypeIntoField(p, "4x4");
                        QTest::keyClick(p.ComboBox2->lineEdit(), Qt::Key_Return);
                      },
                      4, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// A text typed over the level 100 of land into the tool window's or the wizard's level field:
// the level, both sliders (land turns them round) and both swatches follow at once; the text is
// corrected when the field is left by Tab or Enter.
struct TTypedLevel {
  const char* Name;
  const char* Typed;  // empty: the field's text is deleted
  int Level;
  // Expected green channel of the land swatch. The cases fit 240 - Level / 2 in integer division:
  // level 100 gives 190, and 255 gives 113.
  int Green;
  const char* TextAfter;
  // Only Tab is checked to move the focus away; Enter is used where the field keeps the focus.
  Qt::Key Leave = Qt::Key_Tab;
};

void PrintTo(const TTypedLevel& c, std::ostream* os)
{
  *os << c.Name;
}

class TypedLevelTest : public WizardTest, public ::testing::WithParamInterface<TTypedLevel> {};

TEST_P(TypedLevelTest, LevelSliderAndColourFollowBothFields)
{
  const TTypedLevel& c = GetParam();
  Start();
  // Clearing the flag keeps activations from bringing up the start prompt while the windows are
  // shown.
  Form1->FirstActivation = false;
  struct TField {
    const char* Name;
    QWidget* Window;
    TLevelEdit* Edit;
    QSlider* Slider;
    TImageBox* Swatch;
  };
  const TField fields[] = {
      {"tool window", Form1.get(), Form1->SpinEdit1, Form1->TrackBar1, Form1->ImageCurColor},
      {"wizard", &Pages(), Pages().SpinEdit1, Pages().TrackBar1, Pages().ImageCurColor},
  };
  for (const TField& field : fields) {
    SCOPED_TRACE(field.Name);
    // Each round starts from land at level 100, so both fields begin from the same level.
    Form1->ToolButtonldClick();
    Form1->SpinEdit1->setValue(100);
    // Shows the page's level parts; without this the wizard's field would not be visible to click.
    Pages().SetLevelPage();
    field.Window->show();
    field.Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(field.Window));
    QTest::mouseClick(field.Edit, Qt::LeftButton, {}, QPoint(4, field.Edit->height() / 2));
    ASSERT_TRUE(field.Edit->hasFocus());
    // Ctrl+A selects the whole field, so the typed text replaces "100".
    QTest::keyClick(field.Edit, Qt::Key_A, Qt::ControlModifier);
    if (*c.Typed)
      QTest::keyClicks(field.Edit, c.Typed);
    else
      QTest::keyClick(field.Edit, Qt::Key_Backspace);

    const QRgb color = qRgb(0, c.Green, 0);
    EXPECT_EQ(field.Edit->value(), c.Level);
    EXPECT_EQ(State.Level, c.Level);
    EXPECT_EQ(Form1->SpinEdit1->value(), c.Level);
    // Land turns the slider round, so its value is MaxLevel minus the level.
    EXPECT_EQ(field.Slider->value(), MaxLevel - c.Level);
    EXPECT_EQ(Form1->TrackBar1->value(), MaxLevel - c.Level);
    EXPECT_EQ(SwatchPixel(field.Swatch), color);
    EXPECT_EQ(SwatchPixel(Form1->ImageCurColor), color);

    QTest::keyClick(field.Edit, c.Leave);
    if (c.Leave == Qt::Key_Tab) {
      EXPECT_FALSE(field.Edit->hasFocus());
    }
    EXPECT_EQ(field.Edit->text(), c.TextAfter);
    EXPECT_EQ(State.Level, c.Level);
    field.Window->hide();
  }
}

// Digits past the top clamp to 255, and anything at or below 0 gives 0. Letters are dropped as
// they are typed ("1a2b" gives 12, and only letters keep 100). A sign inside the digits makes no
// number and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedLevelTest,
    ::testing::Values(TTypedLevel{"AboveRangeIsTheTop", "300", 255, 113, "255"},
                      TTypedLevel{"ManyDigitsAreTheTop", "99999999999", 255, 113, "255"},
                      TTypedLevel{"NegativeIsTheBottom", "-5", 0, 240, "0"},
                      TTypedLevel{"EmptyIsZero", "", 0, 240, "0"},
                      TTypedLevel{"PlusSign", "+7", 7, 237, "7"},
                      TTypedLevel{"LeadingZeros", "007", 7, 237, "7", Qt::Key_Return},
                      TTypedLevel{"SignsInsideAreNoNumber", "5-5", 0, 240, "0", Qt::Key_Return},
                      TTypedLevel{"LettersCannotBeTyped", "1a2b", 12, 234, "12"},
                      TTypedLevel{"OnlyLettersKeepTheLevel", "abc", 100, 190, "100"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WizardTest, SliderAndFieldMirrorIntoBothWindows)
{
  struct TCase {
    void (TForm1::*Select)();
    int Position;
    int Level;
    QRgb Color;
  };
  // Water keeps the slider's sense, mountains turn it round.
  const TCase cases[] = {
      {&TForm1::ToolButtonWtClick, 100, 100, qRgb(0, 0, 190)},
      {&TForm1::ToolButtonMnClick, 100, 155, qRgb(163, 0, 0)},
  };
  Start();
  // For mountains, slider position 100 gives level 155, so slider and level add up to 255; for
  // water both are 100.
  for (const TCase& c : cases) {
    (*Form1.*c.Select)();
    Pages().SetLevelPage();
    Pages().TrackBar1->setValue(c.Position);
    EXPECT_EQ(Form1->TrackBar1->value(), c.Position);
    EXPECT_EQ(Form1->SpinEdit1->value(), c.Level);
    EXPECT_EQ(Pages().SpinEdit1->value(), c.Level);
    EXPECT_EQ(SwatchPixel(Pages().ImageCurColor), c.Color);
    EXPECT_EQ(SwatchPixel(Form1->ImageCurColor), c.Color);

    // Setting the page's field must bring the main window's field, both sliders, both swatches and
    // the state level along with it.
    Pages().SpinEdit1->setValue(0);
    EXPECT_EQ(Form1->SpinEdit1->value(), 0);
    EXPECT_EQ(Pages().TrackBar1->value(), Form1->TrackBar1->value());
    EXPECT_EQ(SwatchPixel(Pages().ImageCurColor), SwatchPixel(Form1->ImageCurColor));
    EXPECT_EQ(State.Level, 0);
  }
}

// --- the wizard button ---

TEST_F(WizardTest, WizardButtonAsksForModifiedMapFirst)
{
  struct TCase {
    const char* Name;
    bool Yes;
    std::optional<QString> SaveName;
    bool WizardRuns;
  };
  Start();
  const QString saved = Dir.filePath("saved.png");
  // FormClose has written Veltrana.ini as a regular file, so saving to this path beneath it fails.
  const QString underFile = Dir.filePath("Veltrana.ini/x.png");
  Form1->FormClose();  // makes Veltrana.ini a regular file to put a path under
  const TCase cases[] = {
      {"No", false, std::nullopt, true},
      {"YesThenCancel", true, std::nullopt, false},
      {"YesThenFailedSave", true, underFile, false},
      {"YesThenSave", true, saved, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from N2Click with the map unmodified, then marks the map modified so the
    // wizard button has to ask.
    Doc.Modified = false;
    Form1->N2Click();
    Doc.Modified = true;
    Dialogs.Questions.clear();
    Dialogs.Errors.clear();
    Dialogs.ConfirmAnswer = c.Yes;
    Dialogs.SaveAnswer = c.SaveName;

    std::vector<TModalScript::TStep> steps;
    if (c.WizardRuns) {
      steps = PlainRun();
      steps[0] = TypePage(FillTypeText, [&] {
        // The editor stays up, empty, until the wizard's New.
        EXPECT_TRUE(FormEdit->isVisible());
        EXPECT_FALSE(FormEdit->HasGrid());
        EXPECT_TRUE(FormMap->ComboBox1->isEnabled());
      });
    }
    TModalScript script(steps);
    Form1->ButtonWizard->click();

    // Every case asks exactly one question, the save prompt, whatever the answer and the outcome
    // of the save.
    EXPECT_EQ(Dialogs.Questions, std::vector<QString>{SavePrompt});
    EXPECT_TRUE(FormEdit->HasGrid());
    // Modified stays true only in the cases where the wizard does not run.
    EXPECT_EQ(Doc.Modified, !c.WizardRuns);
    // An error is reported only in the case whose save path lies under a file.
    EXPECT_EQ(Dialogs.Errors.empty(), c.SaveName != underFile);
  }
  EXPECT_TRUE(QFile::exists(saved));
}

TEST_F(WizardTest, TheWizardsNewMapStartsAFreshHistory)
{
  Start();
  Form1->N2Click();
  // One stroke on the grid leaves one undo step. That stroke also modifies the map, so the save
  // question is answered no below.
  FormEdit->GridMouseDown(Qt::LeftButton, {}, 12, 12);
  FormEdit->GridMouseUp();
  ASSERT_EQ(Editor.Steps().UndoSteps(), 1);
  Dialogs.ConfirmAnswer = false;
  {
    TModalScript script(PlainRun());
    Form1->RunWizard();
  }
  EXPECT_EQ(Editor.Steps().UndoSteps(), 0);
  EXPECT_FALSE(Doc.Modified);
}

// --- the About box and the ReadMe ---

// The About box and the wizard's dialogs are made on the first need, not at start.
TEST(LazyDialogs, WaitUntilTheHelpMenuOrTheStartPromptNeedsThem)
{
  // A plain struct instead of the fixture, so each need gets a fresh window set in its own loop
  // round.
  struct TSet : TDialogsOf<TAnsweringDialogs>, TWindowSet {};
  const std::vector<std::pair<const char*, std::function<void(TSet&)>>> needs{
      {"About", [](TSet& w) { w.Form1->N10->trigger(); }},
      {"start prompt", [](TSet& w) {
         TModalScript script({[&](QDialog&) { w.WizardDlg1->CancelBtn->click(); }});
         w.Form1->FormActivate();
       }},
  };
  for (const auto& [what, need] : needs) {
    SCOPED_TRACE(what);
    TSet w;
    w.Start(w.Dialogs);
    EXPECT_EQ(w.AboutBox, nullptr);
    EXPECT_EQ(w.WizardDlg1, nullptr);
    EXPECT_EQ(w.WizardDlg2, nullptr);
    need(w);
    // Either need makes all three dialogs together, and Form1 points at the same objects the set
    // owns.
    ASSERT_NE(w.AboutBox, nullptr);
    EXPECT_NE(w.WizardDlg1, nullptr);
    EXPECT_NE(w.WizardDlg2, nullptr);
    EXPECT_EQ(w.Form1->AboutBox, w.AboutBox.get());
    EXPECT_EQ(w.Form1->WizardDlg1, w.WizardDlg1.get());
    EXPECT_EQ(w.Form1->WizardDlg2, w.WizardDlg2.get());
  }
}

TEST_F(WizardTest, AboutBoxIsOneModelessBoxHiddenThreeWays)
{
  Start();
  const std::vector<std::function<void()>> hides{
      [&] { AboutBox->OKButton->click(); },
      [&] { QTest::keyClick(AboutBox.get(), Qt::Key_Return); },
      [&] { AboutBox->close(); },
  };
  for (const auto& hide : hides) {
    // A second trigger must still leave one box. The count after the loop shows that triggers
    // reuse it instead of making another.
    Form1->N10->trigger();
    Form1->N10->trigger();
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_FALSE(AboutBox->isModal());
    EXPECT_EQ(AboutBox->windowTitle(), "About");
    EXPECT_EQ(AboutBox->ProductNameLb->text(), "Veltrana");
    EXPECT_EQ(AboutBox->VersionLb->text(), "Version 1.0.1");
    hide();
    EXPECT_FALSE(AboutBox->isVisible());
  }
  // Counts top-level TAboutBox widgets: exactly one may exist after six triggers.
  int boxes = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    boxes += dynamic_cast<TAboutBox*>(w) != nullptr;
  EXPECT_EQ(boxes, 1);
}

TEST_F(WizardTest, ReadMeOpensFromProgramFolderWhateverTheWorkingFolder)
{
  Start();
  QTemporaryDir elsewhere;
  const QString before = QDir::currentPath();
  // Moves the working folder to an empty temporary folder, so a path built from the working folder
  // would differ from Dir.
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  // No ReadMe.txt in the folder: the shell is asked all the same, and the program says nothing.
  Form1->N11->trigger();
  // Restored before the checks, so a failed expectation does not leave later tests in the
  // temporary folder.
  QDir::setCurrent(before);
  EXPECT_EQ(Dialogs.Opened, std::vector<QString>{Dir.path() + "/ReadMe.txt"});
  EXPECT_TRUE(Dialogs.Errors.empty());
}

TEST_F(WizardTest, TheEnglishProgramOpensTheEnglishReadMe)
{
  Start();
  UseProgramLanguage(TProgramLanguage::English);
  Form1->N11->trigger();
  // Switched back at once, so later tests see the Russian texts the other cases compare with.
  UseProgramLanguage(TProgramLanguage::Russian);
  EXPECT_EQ(Dialogs.Opened, std::vector<QString>{Dir.path() + "/ReadMe.en.txt"});
}

TEST(ReadMeFileTest, BothLieBesideTheBuiltProgram)
{
  const struct {
    const char* Name;
    const char* Words[5];
  } readMes[] = {
    {"/ReadMe.txt", {"Veltrana", "Ctrl", "правой кнопкой", "PNG", "Veltrana.ini"}},
    {"/ReadMe.en.txt", {"Veltrana", "Ctrl", "right-button", "PNG", "Veltrana.ini"}},
  };
  for (const auto& readMe : readMes) {
    // VELTRANA_PROGRAM_DIR is a build macro. Each ReadMe must open and contain every listed word
    // once its bytes are read as UTF-8.
    QFile file(QStringLiteral(VELTRANA_PROGRAM_DIR) + QLatin1String(readMe.Name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << readMe.Name;
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* word : readMe.Words)
      EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << readMe.Name << ": " << word;
  }
}

}  // namespace

int main(int argc, char** argv)
{
  // Without a chosen platform the tests run offscreen, so no display is needed; a platform set in
  // the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // The QApplication must exist before the program font is set and before any test makes a window.
  QApplication app(argc, argv);
  UseProgramFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
