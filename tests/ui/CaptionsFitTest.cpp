// No caption of any window is cut: every label, panel, button, check box, list entry and menu title
// fits its control, measured with the metrics of the font the control actually uses, in every
// state that changes a text, in Russian and in English.

#include "LevelEdit.h"
#include "LandDialogs.h"
#include "LevelWords.h"
#include "ProgramFont.h"
#include "ProgramLanguage.h"
#include "UnitAbout.h"
#include "UnitWizard1.h"
#include "UnitWizard2.h"
#include "WindowsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// A line edit keeps this many pixels free on each side of its text.
constexpr int LineEditTextMargin = 2;

QString Where(const QWidget* w, const QString& text)
{
  return w->window()->objectName() + QLatin1Char('/') + w->metaObject()->className() + QLatin1Char('/') +
         w->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"');
}

int WidestLine(const QFontMetrics& m, const QString& text)
{
  int widest = 0;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
    widest = std::max(widest, m.horizontalAdvance(line));
  return widest;
}

void CheckLabel(const QLabel* label, QStringList& cut)
{
  const QString text = label->text();
  if (text.isEmpty())
    return;
  const QFontMetrics m = label->fontMetrics();
  const QRect inside = label->contentsRect();
  if (label->wordWrap()) {
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const bool wordsFit = std::all_of(words.begin(), words.end(),
                                      [&](const QString& w) { return m.horizontalAdvance(w) <= inside.width(); });
    if (!wordsFit || label->heightForWidth(label->width()) > label->height())
      cut << Where(label, text);
  } else {
    const int indent = std::max(label->indent(), 0);
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    if (WidestLine(m, text) + indent > inside.width() || m.height() * lines > inside.height())
      cut << Where(label, text);
  }
  // An auto-sized label stays inside its window and inside a frame it starts in, and runs into
  // no other control.
  const QWidget* parent = label->parentWidget();
  const QRect r = label->geometry();
  if (!parent->rect().contains(r))
    cut << Where(label, text) + QStringLiteral(" runs out of its parent");
  for (const QObject* object : parent->children()) {
    const auto* sibling = qobject_cast<const QWidget*>(object);
    if (!sibling || sibling == label || !sibling->isVisibleTo(parent))
      continue;
    const auto* frame = qobject_cast<const QFrame*>(sibling);
    const bool around = frame && !qobject_cast<const QLabel*>(frame) && frame->geometry().contains(r.topLeft());
    if (around && !frame->geometry().contains(r))
      cut << Where(label, text) + QStringLiteral(" runs over the edge of ") + frame->objectName();
    else if (!around && sibling->geometry().intersects(r))
      cut << Where(label, text) + QStringLiteral(" runs into ") + Where(sibling, QString());
  }
}

void CheckButton(const QAbstractButton* button, QStringList& cut)
{
  const QString text = button->text();
  if (text.isEmpty() || qobject_cast<const QToolButton*>(button))
    return;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = text;
  const bool isCheckBox = qobject_cast<const QCheckBox*>(button) != nullptr;
  const QRect inside = button->style()->subElementRect(
    isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
  const QFontMetrics m = button->fontMetrics();
  if (m.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) > inside.width() || m.height() > inside.height())
    cut << Where(button, text);
}

void CheckCombo(const QComboBox* combo, QStringList& cut)
{
  const QLineEdit* edit = combo->lineEdit();
  if (!edit)
    return;
  const int room = edit->contentsRect().width() - 2 * LineEditTextMargin;
  for (int i = 0; i < combo->count(); ++i)
    if (edit->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
      cut << Where(combo, combo->itemText(i));
}

void CheckMenuBar(const QMenuBar* bar, QStringList& cut)
{
  for (QAction* action : bar->actions())
    if (!bar->rect().contains(bar->actionGeometry(action)))
      cut << Where(bar, action->text());
}

// Each item's text and key fit the item as the menu lays itself out when it opens (unless something
// holds it narrower), and the menu fits the screen: a menu grows to its widest item, so only a
// screen too narrow, or a width held fixed, cuts one.
void CheckMenu(QMenu* menu, QStringList& cut)
{
  menu->ensurePolished();
  menu->adjustSize();
  const QScreen* screen = menu->screen();
  if (screen && menu->sizeHint().width() > screen->availableGeometry().width())
    cut << Where(menu, menu->title()) + QStringLiteral(" is wider than the screen");
  const QFontMetrics m = menu->fontMetrics();
  for (QAction* action : menu->actions()) {
    if (action->isSeparator())
      continue;
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    const int needed = m.horizontalAdvance(QString(action->text()).remove(QLatin1Char('&'))) +
                       (key.isEmpty() ? 0 : m.horizontalAdvance(key));
    const QRect item = menu->actionGeometry(action) & menu->rect();
    if (item.width() < needed)
      cut << Where(menu, action->text());
  }
}

// Every text of the window's controls that are shown on it and do not fit, and of its menus.
QStringList CutCaptions(QWidget* window)
{
  QStringList cut;
  window->ensurePolished();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window))
      continue;
    w->ensurePolished();
    if (const auto* label = qobject_cast<const QLabel*>(w))
      CheckLabel(label, cut);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
      CheckButton(button, cut);
    else if (const auto* combo = qobject_cast<const QComboBox*>(w))
      CheckCombo(combo, cut);
    else if (const auto* bar = qobject_cast<const QMenuBar*>(w))
      CheckMenuBar(bar, cut);
  }
  for (QMenu* menu : window->findChildren<QMenu*>())
    CheckMenu(menu, cut);
  return cut;
}

class CaptionsFitTest : public WindowsTest, public testing::WithParamInterface<TProgramLanguage> {
protected:
  void SetUp() override
  {
    // Before the windows, which make their texts as they are created.
    UseProgramLanguage(GetParam());
    WindowsTest::SetUp();
    AboutBox = std::make_unique<TAboutBox>(W->Dialogs, W->ProgramDir);
    WizardDlg1 = std::make_unique<TWizardDlg1>(*W->Form1);
    WizardDlg2 = std::make_unique<TWizardDlg2>(*W->Form1, *W->FormMap, *W->FormEdit);
    W->Form1->AttachDialogs(*AboutBox, *WizardDlg1, *WizardDlg2);
    W->Form1->setObjectName(QStringLiteral("Form1"));
    W->FormMap->setObjectName(QStringLiteral("FormMap"));
    for (QWidget* window : std::initializer_list<QWidget*>{W->Form1.get(), W->FormMap.get(), AboutBox.get(),
                                                           WizardDlg1.get(), WizardDlg2.get()})
      window->show();
  }

  void TearDown() override
  {
    WizardDlg2.reset();
    WizardDlg1.reset();
    AboutBox.reset();
    W.reset();
    UseProgramLanguage(TProgramLanguage::Russian);
  }

  void ExpectAllFit(QWidget* window, const QString& state)
  {
    EXPECT_EQ(CutCaptions(window), QStringList()) << state.toStdString();
  }

  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TWizardDlg1> WizardDlg1;
  std::unique_ptr<TWizardDlg2> WizardDlg2;
};

TEST_P(CaptionsFitTest, TheWindowsUseTheProgramFont)
{
  const QFont font = ProgramFont();
  for (QWidget* w : std::initializer_list<QWidget*>{W->Form1->Label1, W->FormMap->Panels[0], WizardDlg1->Label1,
                                                    WizardDlg2->OKBtn, AboutBox->VersionLb}) {
    EXPECT_EQ(QFontInfo(w->font()).family(), QFontInfo(font).family()) << Where(w, QString()).toStdString();
    EXPECT_EQ(QFontInfo(w->font()).pixelSize(), font.pixelSize()) << Where(w, QString()).toStdString();
  }
}

TEST_P(CaptionsFitTest, EveryCaptionFitsItsControl)
{
  TForm1& f = *W->Form1;
  for (QToolButton* type : {f.ToolButtonWt, f.ToolButtonld}) {
    type->click();
    f.SpinEdit1->setValue(MaxLevel);
    ExpectAllFit(&f, "main window");
  }
  // Those include both rows of the bar and the menus and submenus, all eight of them
  // (the bars' own overflow menus have no title).
  const QList<QMenu*> menus = f.findChildren<QMenu*>();
  EXPECT_EQ(std::count_if(menus.begin(), menus.end(), [](const QMenu* m) { return !m->title().isEmpty(); }), 8);
  EXPECT_EQ(f.findChildren<QMenuBar*>().size(), 2);

  QStringList panelTexts{LevelWord(stWt), LevelWord(stLd), QStringLiteral("255"), QStringLiteral("-255")};
  for (TPencilMode mode : {TPencilMode::Smooth, TPencilMode::Raise, TPencilMode::Lower, TPencilMode::Level,
                           TPencilMode::Select, TPencilMode::Erode})
    panelTexts << PencilModeWord(mode);
  for (const QString& text : panelTexts) {
    for (int panel : {0, 1, 3})
      W->FormMap->SetPanelText(panel, text);
    ExpectAllFit(W->FormMap.get(), text);
  }

  ExpectAllFit(AboutBox.get(), "about box");
  TLandDialog land(&f);
  land.show();
  ExpectAllFit(&land, "land dialog");
  TErosionDialog erosion(&f);
  erosion.show();
  ExpectAllFit(&erosion, "erosion dialog");
  ExpectAllFit(WizardDlg1.get(), "start prompt");

  TWizardDlg2& pages = *WizardDlg2;
  pages.SetTypePage();
  for (const char* prompt :
       {"Установите тип поверхности для заполнения новой карты.", "Установите тип поверхности для карандаша."}) {
    pages.SetPrompt(TForm1::tr(prompt));
    ExpectAllFit(&pages, TForm1::tr(prompt));
  }
  for (QToolButton* type : {f.ToolButtonWt, f.ToolButtonld}) {
    type->click();
    pages.SetLevelPage();
    ExpectAllFit(&pages, "level page");
  }
  pages.SetMapSizePage();
  ExpectAllFit(&pages, "size page");
  pages.SetPointSizePage();
  ExpectAllFit(&pages, "point size page");
  pages.SetClosingPage();
  ExpectAllFit(&pages, "closing page");
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFitTest,
                         testing::Values(TProgramLanguage::Russian, TProgramLanguage::English),
                         [](const testing::TestParamInfo<TProgramLanguage>& info) {
                           return info.param == TProgramLanguage::English ? "English" : "Russian";
                         });

// The checks above would pass on controls that cut nothing because they are empty or huge: a
// caption that does not fit must be found.
TEST(CaptionsFit, ACutCaptionIsFound)
{
  QWidget window;
  window.resize(200, 100);
  auto* label = new QLabel(QStringLiteral("Глубина"), &window);
  label->setGeometry(0, 0, 20, 15);
  auto* button = new QPushButton(QStringLiteral("Отказаться"), &window);
  button->setGeometry(0, 20, 30, 25);
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  combo->addItem(QStringLiteral("256x256"));
  combo->setGeometry(0, 50, 40, 21);
  auto* bar = new QMenuBar(&window);
  bar->setGeometry(0, 75, 200, 20);
  // A menu held narrower than its item, and one wider than any screen.
  QMenu* held = bar->addMenu(QStringLiteral("Файл"));
  held->addAction(QStringLiteral("Вызвать Мага при следующем запуске"));
  held->setFixedWidth(40);
  auto* wide = new QMenu(&window);
  wide->addAction(QString(QStringLiteral("Глубина ")).repeated(400));
  // Shown, so the list lays out its text field.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(CutCaptions(&window).size(), 6) << CutCaptions(&window).join(QLatin1Char('|')).toStdString();
}

} // namespace
