#include "Unit1.h"

#include "Guard.h"
#include "LevelEdit.h"
#include "MapFile.h"
#include "Pictures.h"
#include "Settings.h"
#include "UnitEdit.h"
#include "UnitMap.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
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

const QString Caption = QStringLiteral("Veltrana v. 1.0.1");
const QString NewFileCaption = QStringLiteral("[Новый файл]");
const QString SavePrompt = QStringLiteral("Сохранить файл?");
const QString SaveFilter = QStringLiteral("Графический формат PNG (*.png)");
const QString OpenFilter = QStringLiteral("Графический формат PNG  (*.png)");
const QString DefaultExtension = QStringLiteral("PNG");
const QString DepthWord = QStringLiteral("Глубина");
const QString HeightWord = QStringLiteral("Высота");

constexpr int ClientWidth = 188;
constexpr int ClientHeight = 368;
constexpr QPoint WindowPosition{194, 154};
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

struct TPointSizeItem {
  int Size;
  const char16_t* Caption;
};

// The first five captions use the Cyrillic letter х, the last the Latin x.
constexpr TPointSizeItem PointSizeItems[] = {
  {1, u"1х1"}, {3, u"3х3"}, {5, u"5х5"}, {7, u"7х7"}, {9, u"9х9"}, {21, u"21x21"},
};

QString LevelWord(TSurfaceType type)
{
  switch (type) {
  case stWt: return DepthWord;
  case stLd:
  case stMn: return HeightWord;
  case stNt: break;
  }
  return QString();
}

} // namespace

TForm1::TForm1(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, QString programDir,
               std::string settingsPath, QWidget* parent)
  : QMainWindow(parent,
                Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
    Doc(doc), State(state), Dialogs(dialogs), ProgramDir(std::move(programDir)),
    SettingsFilePath(std::move(settingsPath))
{
  CreateControls();
  CreateMenu();
  FormCreate();
}

TForm1::TForm1(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, QString programDir, QWidget* parent)
  : TForm1(doc, state, dialogs, programDir, SettingsPath(programDir.toStdString()), parent)
{
}

void TForm1::AttachWindows(TFormMap& formMap, TFormEdit& formEdit)
{
  FormMap = &formMap;
  FormEdit = &formEdit;
}

void TForm1::AttachDialogs(TAboutBox& aboutBox, TWizardDlg1& wizardDlg1, TWizardDlg2& wizardDlg2)
{
  AboutBox = &aboutBox;
  WizardDlg1 = &wizardDlg1;
  WizardDlg2 = &wizardDlg2;
}

bool TForm1::Guarded(const std::function<void()>& command, QWidget* window)
{
  return RunGuarded(Dialogs, window ? window : this, command);
}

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
  QToolButton** buttons[] = {&ToolButtonNt, &ToolButtonWt, &ToolButtonld, &ToolButtonMn};
  void (TForm1::*handlers[])() = {&TForm1::ToolButtonNtClick, &TForm1::ToolButtonWtClick,
                                  &TForm1::ToolButtonldClick, &TForm1::ToolButtonMnClick};
  for (int i = 0; i < ToolImageCount; ++i) {
    auto* button = new QToolButton(ToolBar1);
    QIcon icon;
    for (QIcon::State s : {QIcon::Off, QIcon::On}) {
      icon.addPixmap(ImageList1[i], QIcon::Normal, s);
      icon.addPixmap(ImageList2[i], QIcon::Active, s);
    }
    button->setIcon(icon);
    button->setIconSize(QSize(ToolImageSide, ToolImageSide));
    button->setFixedSize(ToolButtonWidth, ToolButtonHeight);
    button->setCheckable(true);
    button->setAutoRaise(true);
    // Tool buttons are for the mouse: Tab goes between the slider, the wizard button and the field.
    button->setFocusPolicy(Qt::NoFocus);
    // Placed by hand: the tool bar's own layout adds margins that push the last button off.
    button->move(i * ToolButtonWidth, ToolButtonTop);
    const auto handler = handlers[i];
    connect(button, &QToolButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    *buttons[i] = button;
  }

  TrackBar1 = new QSlider(Qt::Vertical, client);
  TrackBar1->setGeometry(TrackBarRect);
  TrackBar1->setRange(MinLevel, MaxLevel);
  TrackBar1->setInvertedAppearance(true);
  TrackBar1->setInvertedControls(true);
  TrackBar1->setTickInterval(TrackBarTick);
  TrackBar1->setTickPosition(QSlider::TicksRight);
  TrackBar1->setEnabled(false);
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { Guarded([&] { TrackBar1Change(); }); });

  Label1 = new QLabel(client);
  Label1->setGeometry(Label1Rect);

  ButtonWizard = new QPushButton(QStringLiteral("Маг"), client);
  ButtonWizard->setGeometry(ButtonWizardRect);
  connect(ButtonWizard, &QPushButton::clicked, this, [this] { Guarded([&] { ButtonWizardClick(); }); });

  ImageCurColor = new TImageBox(client);
  ImageCurColor->move(SwatchRect.topLeft());
  ImageCurColor->SetImage(QImage(SwatchRect.size(), QImage::Format_RGB32));

  Image1 = new TImageBox(client);
  Image1->move(LegendPosition);
  Image1->SetImage(LegendImage());
  Image1->OnMouseDown = [this](QMouseEvent* e) {
    Guarded([&] { Image1MouseDown(int(std::floor(e->position().y()))); });
  };

  SpinEdit1 = new TLevelEdit(client);
  SpinEdit1->setGeometry(SpinEditRect);
  SpinEdit1->setEnabled(false);
  connect(SpinEdit1, &TLevelEdit::valueChanged, this, [this] { Guarded([&] { SpinEdit1Change(); }); });
}

void TForm1::ConnectGuarded(QAction* action, void (TForm1::*handler)())
{
  connect(action, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

void TForm1::CreateMenu()
{
  QMenuBar* bar = menuBar();
  // Narrow items, so all three menus fit the tool window's width.
  bar->setStyleSheet(QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 1px 3px; }"));
  N1 = bar->addMenu(QStringLiteral("Файл"));
  N2 = N1->addAction(QStringLiteral("Новый"));
  N3 = N1->addAction(QStringLiteral("Загрузить"));
  N1->addSeparator();
  N5 = N1->addAction(QStringLiteral("Сохранить"));
  N13 = N1->addAction(QStringLiteral("Вызвать Мага при следующем запуске"));
  N13->setCheckable(true);
  N1->addSeparator();
  N7 = N1->addAction(QStringLiteral("Выход"));
  ConnectGuarded(N2, &TForm1::N2Click);
  ConnectGuarded(N3, &TForm1::N3Click);
  ConnectGuarded(N5, &TForm1::N5Click);
  ConnectGuarded(N13, &TForm1::N13Click);
  ConnectGuarded(N7, &TForm1::N7Click);

  N8 = bar->addMenu(QStringLiteral("Размер точки"));
  PointSizeGroup = new QActionGroup(this);
  PointSizeGroup->setExclusive(true);
  QAction** items[] = {&N111, &N331, &N551, &N771, &N991, &N21x211};
  int i = 0;
  for (const TPointSizeItem& item : PointSizeItems) {
    QAction* action = N8->addAction(QString::fromUtf16(item.Caption));
    action->setCheckable(true);
    PointSizeGroup->addAction(action);
    const int size = item.Size;
    connect(action, &QAction::triggered, this, [this, size] { Guarded([&] { PointSizeClick(size); }); });
    *items[i++] = action;
  }
  N111->setChecked(true);

  N9 = bar->addMenu(QStringLiteral("Справки"));
  N10 = N9->addAction(QStringLiteral("О программе"));
  N9->addSeparator();
  N11 = N9->addAction(QStringLiteral("Файл ReadMe"));
  ConnectGuarded(N10, &TForm1::N10Click);
  ConnectGuarded(N11, &TForm1::N11Click);
}

void TForm1::FormCreate()
{
  setWindowTitle(Caption);
  PlaceClientArea(*this, WindowPosition);
  Label1->clear();
  const TSettingsValues values = ReadSettings(SettingsFilePath);
  StoredSizeIndex = values.MapSizeIndex;
  State.PointSize = values.PointSize;
  if (QAction* item = PointSizeItem(values.PointSize))
    item->setChecked(true);
  ShowWizard = values.ShowWizard;
  SpinEdit1->setValue(values.Level);
  State.Level = SpinEdit1->value();
  if (values.SurfaceType == stNt)
    ToolButtonNtClick();
  else
    SelectType(values.SurfaceType);
  ShowCurrentColor();
  Doc.Modified = false;
  FirstActivation = true;
}

void TForm1::SelectType(TSurfaceType type)
{
  SelectSurfaceType(State, type);
  ToolButtonNt->setChecked(type == stNt);
  ToolButtonWt->setChecked(type == stWt);
  ToolButtonld->setChecked(type == stLd);
  ToolButtonMn->setChecked(type == stMn);
  Label1->setText(LevelWord(type));
  const bool hasLevel = type != stNt;
  SpinEdit1->setEnabled(hasLevel);
  TrackBar1->setEnabled(hasLevel);
  if (hasLevel)
    TrackBar1->setValue(SliderPositionForLevel(State, State.Level));
  UpdateCurrentColor(State);
  ShowCurrentColor();
}

void TForm1::SetStatusText(TSurfaceType type)
{
  if (FormMap && type != stNt)
    FormMap->SetPanelText(0, LevelWord(type));
}

void TForm1::ShowCurrentColor()
{
  ImageCurColor->Image.fill(RgbOfColor(State.CurrentColor));
  ImageCurColor->update();
}

void TForm1::ToolButtonNtClick()
{
  SelectType(stNt);
}

void TForm1::ToolButtonWtClick()
{
  SelectType(stWt);
  SetStatusText(stWt);
}

void TForm1::ToolButtonldClick()
{
  SelectType(stLd);
  SetStatusText(stLd);
}

void TForm1::ToolButtonMnClick()
{
  SelectType(stMn);
  SetStatusText(stMn);
}

void TForm1::SpinEdit1Change()
{
  State.Level = SpinEdit1->value();
  TrackBar1->setValue(SliderPositionForLevel(State, State.Level));
  UpdateCurrentColor(State);
  ShowCurrentColor();
}

void TForm1::TrackBar1Change()
{
  SpinEdit1->setValue(LevelForSliderPosition(State, TrackBar1->value()));
  State.Level = SpinEdit1->value();
  UpdateCurrentColor(State);
  ShowCurrentColor();
}

void TForm1::ApplyPickToControls(const TPick& pick, bool fromLegend)
{
  if (fromLegend) {
    switch (pick.SurfaceType) {
    case stWt: ToolButtonWtClick(); break;
    case stLd: ToolButtonldClick(); break;
    case stMn: ToolButtonMnClick(); break;
    case stNt: ToolButtonNtClick(); break;
    }
  } else {
    SelectType(pick.SurfaceType);
  }
  SpinEdit1->setValue(ClampLevel(pick.Level));
  SpinEdit1Change();
}

void TForm1::Image1MouseDown(int y)
{
  ApplyPickToControls(PickFromLegend(y), true);
}

QAction* TForm1::PointSizeItem(int size) const
{
  QAction* const items[] = {N111, N331, N551, N771, N991, N21x211};
  int i = 0;
  for (const TPointSizeItem& item : PointSizeItems) {
    if (item.Size == size)
      return items[i];
    ++i;
  }
  return nullptr;
}

void TForm1::PointSizeClick(int size)
{
  State.PointSize = size;
  if (QAction* item = PointSizeItem(size))
    item->setChecked(true);
}

void TForm1::N2Click()
{
  // Unsaved work is offered for saving before it is replaced, as Load does.
  if (!AskToSave())
    return;
  Doc.ClearHeights();
  FormEdit->NewGrid();
  Doc.CurrentFileName.clear();
  FormEdit->setWindowTitle(NewFileCaption);
  ShowEditor();
}

void TForm1::N3Click()
{
  if (!AskToSave())
    return;
  const auto name = Dialogs.OpenFileName(this, QString::fromStdString(Doc.CurrentFileName), OpenFilter);
  if (!name)
    return;
  OpenMap(QFile::encodeName(*name).toStdString());
}

void TForm1::OpenMap(const std::string& fileName)
{
  LoadMapFile(Doc, *FormMap, fileName);
  FormMap->ShowRaster();
  Doc.CurrentFileName = fileName;
  FormEdit->RedrawFromOverview();
  FormEdit->setWindowTitle(QFile::decodeName(QByteArray::fromStdString(fileName)));
  ShowEditor();
}

void TForm1::ShowEditor()
{
  // Shown and brought to the front, also when it is open already.
  FormEdit->show();
  FormEdit->raise();
  FormEdit->activateWindow();
}

void TForm1::N5Click()
{
  SaveAs();
}

bool TForm1::SaveAs(QWidget* asker)
{
  const auto name = Dialogs.SaveFileName(asker ? asker : this, SaveFilter, DefaultExtension);
  if (!name)
    return false;
  SaveMapFile(Doc, name->toStdString());
  Doc.Modified = false;
  if (FormEdit)
    FormEdit->MapSaved();
  return true;
}

bool TForm1::AskToSave(QWidget* asker)
{
  // A Yes followed by a cancelled save dialog keeps the changes and ends the asking command.
  if (Doc.Modified && Dialogs.Confirm(asker ? asker : this, SavePrompt) && !SaveAs(asker))
    return false;
  Doc.Modified = false;
  return true;
}

void TForm1::N7Click()
{
  if (!AskToSave())
    return;
  close();
}

void TForm1::FormClose()
{
  TSettingsValues values;
  values.MapSizeIndex = FormMap ? FormMap->ComboItemIndex() : StoredSizeIndex;
  values.PointSize = State.PointSize;
  values.Level = State.Level;
  values.SurfaceType = State.SurfaceType;
  values.ShowWizard = ShowWizard;
  WriteSettings(SettingsFilePath, values);
}

void TForm1::closeEvent(QCloseEvent* event)
{
  // The close box asks as Exit does, so nothing unsaved is dropped silently.
  bool goOn = false;
  Guarded([&] { goOn = AskToSave(); });
  if (!goOn) {
    event->ignore();
    return;
  }
  // A refused settings write is reported; the program still ends so the user is never trapped.
  Guarded([&] { FormClose(); });
  event->accept();
  if (OnClosed)
    OnClosed();
}

bool TForm1::event(QEvent* event)
{
  if (event->type() == QEvent::WindowActivate)
    Guarded([&] { FormActivate(); });
  return QMainWindow::event(event);
}
