#include "Unit1.h"

#include "Guard.h"
#include "LevelEdit.h"
#include "LevelWords.h"
#include "MapFile.h"
#include "PointSizes.h"
#include "Settings.h"
#include "UnitEdit.h"
#include "UnitMap.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace {

const QString Caption = QStringLiteral("Veltrana v. 1.0.1");
const char* const NewFileCaption = QT_TRANSLATE_NOOP("TForm1", "[Новый файл]");
const char* const SavePrompt = QT_TRANSLATE_NOOP("TForm1", "Сохранить файл?");
const char* const SaveFilter = QT_TRANSLATE_NOOP("TForm1", "Графический формат PNG (*.png)");
const char* const OpenFilter = QT_TRANSLATE_NOOP("TForm1", "Графический формат PNG  (*.png)");
const QString DefaultExtension = QStringLiteral("PNG");

constexpr QPoint WindowPosition{194, 154};

} // namespace

QString MapCaption(const std::string& fileName)
{
  return fileName.empty() ? TForm1::tr(NewFileCaption) : QFile::decodeName(QByteArray::fromStdString(fileName));
}

TForm1::TForm1(TMapDocument& doc, TMapEditor& editor, TDrawingState& state, TDialogs& dialogs, QString programDir,
               std::string settingsPath, QWidget* parent)
  : QMainWindow(parent,
                Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
    Doc(doc), Editor(editor), State(state), Dialogs(dialogs), ProgramDir(std::move(programDir)),
    SettingsFilePath(std::move(settingsPath))
{
  CreateControls();
  CreateMenu();
  FormCreate();
}

TForm1::TForm1(TMapDocument& doc, TMapEditor& editor, TDrawingState& state, TDialogs& dialogs, QString programDir,
               QWidget* parent)
  : TForm1(doc, editor, state, dialogs, programDir, SettingsPath(programDir.toStdString()), parent)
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

void TForm1::NeedDialogs()
{
  if (!AboutBox && OnDialogsNeeded)
    OnDialogsNeeded();
}

bool TForm1::Guarded(const std::function<void()>& command, QWidget* window)
{
  return RunGuarded(Dialogs, window ? window : this, command);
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
  // The document starts unmodified: nothing was painted before the windows existed.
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
  const int index = PointSizeChoiceIndex(size);
  return index >= 0 ? items[index] : nullptr;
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
  FormEdit->setWindowTitle(tr(NewFileCaption));
  ShowEditor();
}

void TForm1::N3Click()
{
  if (!AskToSave())
    return;
  const auto name =
    Dialogs.OpenFileName(this, QFile::decodeName(QByteArray::fromStdString(Doc.CurrentFileName)), tr(OpenFilter));
  if (!name)
    return;
  OpenMap(QFile::encodeName(*name).toStdString());
}

void TForm1::OpenMap(const std::string& fileName)
{
  LoadMapFile(Doc, *FormMap, fileName);
  ShowLoadedMap(fileName, true);
}

void TForm1::RestoreMap(std::string_view map, const std::string& fileName)
{
  LoadMapBytes(Doc, *FormMap, map);
  ShowLoadedMap(fileName, false);
}

void TForm1::ShowLoadedMap(const std::string& fileName, bool atSavedPoint)
{
  FormMap->ShowRaster();
  Doc.CurrentFileName = fileName;
  FormEdit->RedrawFromOverview(atSavedPoint);
  FormEdit->setWindowTitle(MapCaption(fileName));
  ShowEditor();
}

void TForm1::ShowEditor()
{
  // Once a grid exists the start-up wizard is no longer due: its size page would reset the map.
  FirstActivation = false;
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
  // The file gets the map with the stroke under way, which ends here.
  Editor.EndStroke();
  const auto name = Dialogs.SaveFileName(asker ? asker : this, tr(SaveFilter), DefaultExtension);
  if (!name)
    return false;
  SaveMapFile(Doc, QFile::encodeName(*name).toStdString());
  Editor.MarkSaved();
  return true;
}

bool TForm1::AskToSave(QWidget* asker)
{
  // The prompt is about the map with the stroke under way, which ends here.
  Editor.EndStroke();
  // A Yes followed by a cancelled save dialog keeps the changes and ends the asking command. A No
  // gives nothing up yet: the command may still be cancelled, and the map is dropped only when it
  // is replaced or closed.
  return !(Doc.Modified && Dialogs.Confirm(asker ? asker : this, tr(SavePrompt)) && !SaveAs(asker));
}

void TForm1::N7Click()
{
  // The close asks, as the close box does.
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
  // The map is given up here, so the end of the run keeps no copy of it.
  Editor.CloseMap();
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
