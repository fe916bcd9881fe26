/*
 * Builds the tool window's fixed-size client area and its menus. CreateControls lays out four
 * checkable tool buttons on a tool bar, a vertical level slider, a label, the wizard button, a
 * colour swatch, a legend picture and a level field. Each control's signal reaches its TForm1
 * handler through Guarded. CreateMenu takes the File and Help actions from TCommands, adds an
 * exclusive point-size menu before the Edit menu, and ends with WrapMenuBar. WrapMenuBar moves
 * trailing menus to a second row once the first row's width is known.
 */
#include "Unit1.h"

#include "Commands.h"
#include "Guard.h"
#include "MenuRows.h"
#include "LevelEdit.h"
#include "Pictures.h"
#include "PointSizes.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int ClientWidth = 188;
constexpr int ClientHeight = 368;
constexpr int ToolButtonWidth = 47;
constexpr int ToolButtonHeight = 46;
constexpr int ToolButtonTop = 2;
constexpr int ToolImageSide = 40;
constexpr QRect ToolBarRect{0, 0, 188, 50};
constexpr QRect TrackBarRect{8, 56, 33, 297};
constexpr int TrackBarTick = 8;
// The level word grows to its text as far as the wizard button, so "Глубина" is never cut.
constexpr QRect Label1Rect{56, 64, 60, 15};
constexpr QRect ButtonWizardRect{120, 72, 57, 49};
constexpr QRect SwatchRect{56, 96, 41, 25};
constexpr QPoint LegendPosition{56, 136};
constexpr QRect SpinEditRect{104, 323, 73, 22};

} // namespace

void TForm1::CreateControls()
{
  auto* client = new QWidget(this);
  client->setFixedSize(ClientWidth, ClientHeight);
  setCentralWidget(client);
  // A tool window that cannot be resized: menu and client area decide its size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowIcon(ProgramIcon());

  for (int i = 0; i < ToolImageCount; ++i) {
    ImageList1.append(ToolButtonImage(i, false));
    ImageList2.append(ToolButtonImage(i, true));
  }
  ToolBar1 = new QToolBar(client);
  ToolBar1->setGeometry(ToolBarRect);
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(ToolImageSide, ToolImageSide));
  // The loop indexes these two arrays with i up to ToolImageCount, so ToolImageCount must not
  // exceed their four entries.
  QToolButton** buttons[] = {&ToolButtonNt, &ToolButtonWt, &ToolButtonld, &ToolButtonMn};
  void (TForm1::*handlers[])() = {&TForm1::ToolButtonNtClick, &TForm1::ToolButtonWtClick,
                                  &TForm1::ToolButtonldClick, &TForm1::ToolButtonMnClick};
  for (int i = 0; i < ToolImageCount; ++i) {
    auto* button = new QToolButton(ToolBar1);
    QIcon icon;
    // Both the unchecked and checked states get the same pair of pixmaps, so checking a button
    // does not change its picture; the second image shows in Active mode, when the auto-raised
    // button is under the mouse.
    for (QIcon::State s : {QIcon::Off, QIcon::On}) {
      icon.addPixmap(ImageList1[i], QIcon::Normal, s);
      icon.addPixmap(ImageList2[i], QIcon::Active, s);
    }
    button->setIcon(icon);
    button->setAccessibleName(ToolWord(i));
    button->setIconSize(QSize(ToolImageSide, ToolImageSide));
    button->setFixedSize(ToolButtonWidth, ToolButtonHeight);
    button->setCheckable(true);
    button->setAutoRaise(true);
    // Tool buttons are for the mouse: Tab goes between the slider, the wizard button and the field.
    button->setFocusPolicy(Qt::NoFocus);
    // Placed by hand: the tool bar's own layout adds margins that push the last button off.
    button->move(i * ToolButtonWidth, ToolButtonTop);
    // The member pointer is copied out of the local array, because the lambda outlives this
    // function.
    const auto handler = handlers[i];
    connect(button, &QToolButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    *buttons[i] = button;
  }

  TrackBar1 = new QSlider(Qt::Vertical, client);
  TrackBar1->setGeometry(TrackBarRect);
  // Inverted appearance and controls together put MinLevel at the top, with keys and wheel moving
  // the same way the handle looks.
  TrackBar1->setRange(MinLevel, MaxLevel);
  TrackBar1->setInvertedAppearance(true);
  TrackBar1->setInvertedControls(true);
  TrackBar1->setTickInterval(TrackBarTick);
  TrackBar1->setTickPosition(QSlider::TicksRight);
  TrackBar1->setEnabled(false);
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { Guarded([&] { TrackBar1Change(); }); });

  Label1 = new QLabel(client);
  Label1->setGeometry(Label1Rect);

  ButtonWizard = new QPushButton(tr("Маг"), client);
  ButtonWizard->setGeometry(ButtonWizardRect);
  connect(ButtonWizard, &QPushButton::clicked, this, [this] { Guarded([&] { ButtonWizardClick(); }); });

  ImageCurColor = new TImageBox(client);
  ImageCurColor->move(SwatchRect.topLeft());
  // The swatch image only has SwatchRect's size and format here; its pixels are not filled in this
  // function.
  ImageCurColor->SetImage(QImage(SwatchRect.size(), QImage::Format_RGB32));

  Image1 = new TImageBox(client);
  Image1->move(LegendPosition);
  Image1->SetImage(LegendImage());
  Image1->OnMouseDown = [this](QMouseEvent* e) {
    // The fractional y is floored to a whole pixel row, so a press at y = 12.7 reports row 12.
    Guarded([&] { Image1MouseDown(int(std::floor(e->position().y()))); });
  };

  SpinEdit1 = new TLevelEdit(client);
  SpinEdit1->setGeometry(SpinEditRect);
  SpinEdit1->setEnabled(false);
  connect(SpinEdit1, &TLevelEdit::valueChanged, this, [this] { Guarded([&] { SpinEdit1Change(); }); });
}

void TForm1::CreateMenu()
{
  QMenuBar* bar = menuBar();
  // Narrow items, so the menus fit the tool window's width in as few rows as they can.
  const QString narrow = QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 1px 3px; }");
  bar->setStyleSheet(narrow);
  Commands = new TCommands(*this, *bar);
  N1 = Commands->Menu(TMenuPlace::File);
  N2 = Commands->Action("file.new");
  N3 = Commands->Action("file.open");
  N15 = Commands->Action("file.land");
  N16 = Commands->Action("file.erosion");
  N5 = Commands->Action("file.save");
  N13 = Commands->Action("file.wizard");
  N7 = Commands->Action("file.exit");

  N8 = new QMenu(tr("Размер точки"), bar);
  // Inserted before the Edit menu's action, so the point-size menu sits just ahead of Edit in the
  // bar.
  bar->insertMenu(Commands->Menu(TMenuPlace::Edit)->menuAction(), N8);
  PointSizeGroup = new QActionGroup(this);
  PointSizeGroup->setExclusive(true);
  // The loop fills these six slots in PointSizeChoices order, so the choices must not number more
  // than six.
  QAction** items[] = {&N111, &N331, &N551, &N771, &N991, &N21x211};
  int i = 0;
  for (const TPointSizeChoice& choice : PointSizeChoices) {
    QAction* action = N8->addAction(tr(choice.MenuCaption));
    action->setCheckable(true);
    PointSizeGroup->addAction(action);
    const int size = choice.Size;
    connect(action, &QAction::triggered, this, [this, size] { Guarded([&] { PointSizeClick(size); }); });
    *items[i++] = action;
  }
  // Only the first item is checked to begin with; the exclusive group unchecks the others as the
  // user picks.
  N111->setChecked(true);

  N9 = Commands->Menu(TMenuPlace::Help);
  N10 = Commands->Action("help.about");
  N11 = Commands->Action("help.readme");
  N14 = Commands->Action("help.keys");
  // Called last, once every menu is in the bar, so the width it measures is final.
  WrapMenuBar(narrow);
}

void TForm1::WrapMenuBar(const QString& style)
{
  QMenuBar* bar = menuBar();
  // Polishing first applies the narrow style sheet, so sizeHint measures the padded items and not
  // the default ones.
  bar->ensurePolished();
  QList<QAction*> moved;
  // The last menus go to a second row while the first is wider than the window.
  while (bar->actions().size() > 1 && bar->sizeHint().width() > ClientWidth) {
    QAction* last = bar->actions().back();
    bar->removeAction(last);
    // Prepending keeps the moved menus in their original left-to-right order.
    moved.prepend(last);
  }
  if (moved.isEmpty())
    return;
  SecondMenuBar = new QMenuBar;
  SecondMenuBar->setStyleSheet(style);
  SecondMenuBar->addActions(moved);
  auto* row = new QToolBar(this);
  row->setMovable(false);
  row->setFloatable(false);
  // Hiding the toggle action keeps the row out of the context menu, so it cannot be switched off.
  row->toggleViewAction()->setVisible(false);
  row->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
  row->layout()->setContentsMargins(0, 0, 0, 0);
  row->addWidget(SecondMenuBar);
  addToolBar(Qt::TopToolBarArea, row);
  new TMenuRows({bar, SecondMenuBar}, this);
}
