#include "CommandTable.h"

#include "LevelEdit.h"
#include "LevelWords.h"
#include "PointSizes.h"
#include "Unit1.h"
#include "UnitEdit.h"
#include "UnitMap.h"
#include "UnitTerrain3D.h"

#include <QGuiApplication>
#include <QToolButton>

#include <array>

namespace {

constexpr int BigLevelStep = 10;

TFormEdit& Editor(const TCommandRun& run)
{
  return *run.Form1.FormEdit;
}

bool HasMap(const TForm1& f)
{
  return f.FormEdit && f.FormEdit->HasGrid();
}

bool CanEditMap(const TForm1& f)
{
  return HasMap(f) && !f.FormEdit->Drawing();
}

bool CanUndo(const TForm1& f)
{
  return CanEditMap(f) && f.Editor.Steps().UndoSteps() > 0;
}

bool CanRedo(const TForm1& f)
{
  return CanEditMap(f) && f.Editor.Steps().RedoSteps() > 0;
}

bool HasSelection(const TForm1& f)
{
  return CanEditMap(f) && f.FormEdit->Selection.has_value();
}

bool HasFloating(const TForm1& f)
{
  return f.FormEdit && f.FormEdit->Floating.has_value();
}

bool HasFloatingOrSelection(const TForm1& f)
{
  return f.FormEdit && (f.FormEdit->Floating || f.FormEdit->Selection);
}

void StepLevel(TForm1& f, int steps)
{
  // The empty type has no level to change.
  if (f.State.SurfaceType == stNt)
    return;
  f.SpinEdit1->setValue(ClampLevel(f.State.Level + steps));
}

void StepPointSize(TForm1& f, int size)
{
  f.PointSizeClick(size);
  // The pointer may rest on the grid: its outline takes the new size at once.
  f.FormEdit->RefreshOutline(QGuiApplication::keyboardModifiers());
}

void SelectMode(TForm1& f, TPencilMode mode)
{
  if (mode != TPencilMode::Select)
    f.FormEdit->LeaveSelectMode();
  f.State.Mode = mode;
  f.FormMap->SetPanelText(4, PencilModeWord(mode));
}

void ToggleRelief(TForm1& f)
{
  TFormMap& overview = *f.FormMap;
  overview.ShowRelief(!overview.ReliefShown());
  f.FormEdit->ShowRelief(overview.ReliefShown() ? &overview.Relief() : nullptr);
}

template <TPencilMode Mode>
void RunMode(const TCommandRun& run)
{
  SelectMode(run.Form1, Mode);
}

template <TPencilMode Mode>
bool IsMode(const TForm1& f)
{
  return f.State.Mode == Mode;
}

template <TMirror Mirror>
void RunMirror(const TCommandRun& run)
{
  Editor(run).SetMirror(Mirror);
}

template <TMirror Mirror>
bool IsMirror(const TForm1& f)
{
  return f.FormEdit && f.FormEdit->Mirror == Mirror;
}

template <TBlockTransform Transform>
void RunMapTransform(const TCommandRun& run)
{
  Editor(run).TransformMap(Transform);
}

template <TBlockTransform Transform>
void RunFloatingTransform(const TCommandRun& run)
{
  Editor(run).TurnFloating(Transform);
}

template <int Dx, int Dy>
void RunShift(const TCommandRun& run)
{
  Editor(run).ShiftMap(Dx, Dy);
}

template <int SizeIndex>
void RunResize(const TCommandRun& run)
{
  Editor(run).ResizeMap(SizeIndex);
}

template <int Steps>
void RunLevelStep(const TCommandRun& run)
{
  StepLevel(run.Form1, Steps);
}

using enum TMenuPlace;
using enum TItemKind;
using enum TKeyScope;
constexpr TRadioGroup ModeGroup = TRadioGroup::Mode;
constexpr TRadioGroup MirrorGroup = TRadioGroup::Mirror;

#define TEXT(text) QT_TRANSLATE_NOOP("Commands", text)

const auto Table = std::to_array<TCommand>({
  {.Id = "file.new", .Text = TEXT("Новый"), .Menu = File, .Keys = "Ctrl+N", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N2Click(); }},
  {.Id = "file.open", .Text = TEXT("Загрузить"), .Menu = File, .Keys = "Ctrl+O", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N3Click(); }},
  {.Id = "file.save", .Text = TEXT("Сохранить"), .Menu = File, .Keys = "Ctrl+S", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N5Click(); }, .SeparatorBefore = true},
  {.Id = "file.wizard", .Text = TEXT("Вызвать Мага при следующем запуске"), .Menu = File, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N13Click(); }, .Kind = Check},
  {.Id = "file.exit", .Text = TEXT("Выход"), .Menu = File, .Keys = "Ctrl+Q", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N7Click(); }, .SeparatorBefore = true},

  {.Id = "edit.undo", .Text = TEXT("Отменить"), .Menu = Edit, .Keys = "Ctrl+Z", .KeysRow = "undo",
   .Run = [](const TCommandRun& r) { Editor(r).Undo(); }, .Enabled = CanUndo, .Scope = Everywhere},
  {.Id = "edit.redo", .Text = TEXT("Вернуть"), .Menu = Edit, .Keys = "Ctrl+Shift+Z; Ctrl+Y", .KeysRow = "redo",
   .Run = [](const TCommandRun& r) { Editor(r).Redo(); }, .Enabled = CanRedo, .Scope = Everywhere},
  {.Id = "edit.cut", .Text = TEXT("Вырезать"), .Menu = Edit, .Keys = "Ctrl+X", .KeysRow = "clipboard",
   .Run = [](const TCommandRun& r) { Editor(r).CutSelection(); }, .Enabled = HasSelection, .SeparatorBefore = true},
  {.Id = "edit.copy", .Text = TEXT("Копировать"), .Menu = Edit, .Keys = "Ctrl+C", .KeysRow = "clipboard",
   .Run = [](const TCommandRun& r) { Editor(r).CopySelection(); }, .Enabled = HasSelection},
  {.Id = "edit.paste", .Text = TEXT("Вставить"), .Menu = Edit, .Keys = "Ctrl+V", .KeysRow = "paste",
   .Run = [](const TCommandRun& r) { Editor(r).PasteBlock(); }, .Enabled = CanEditMap},
  {.Id = "edit.delete", .Text = TEXT("Удалить"), .Menu = Edit, .Keys = "Del", .KeysRow = "delete",
   .Run = [](const TCommandRun& r) { Editor(r).DeleteSelection(); }, .Enabled = HasSelection},
  {.Id = "edit.select", .Text = TEXT("Выделить"), .Menu = Edit, .Keys = "M", .KeysRow = "select",
   .Run = RunMode<TPencilMode::Select>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Select>},
  {.Id = "edit.drop", .Text = "", .Menu = None, .Keys = "Esc", .KeysRow = "drop",
   .Run = [](const TCommandRun& r) { Editor(r).DropFloatingOrSelection(); }, .Enabled = HasFloatingOrSelection},
  {.Id = "floating.flipx", .Text = "", .Menu = None, .Keys = "X", .KeysRow = "floating",
   .Run = RunFloatingTransform<TBlockTransform::FlipX>, .Enabled = HasFloating},
  {.Id = "floating.flipy", .Text = "", .Menu = None, .Keys = "Y", .KeysRow = "floating",
   .Run = RunFloatingTransform<TBlockTransform::FlipY>, .Enabled = HasFloating},
  {.Id = "floating.turn", .Text = "", .Menu = None, .Keys = "Z", .KeysRow = "floating",
   .Run = RunFloatingTransform<TBlockTransform::TurnClockwise>, .Enabled = HasFloating},
  {.Id = "floating.turnback", .Text = "", .Menu = None, .Keys = "Shift+Z", .KeysRow = "floating",
   .Run = RunFloatingTransform<TBlockTransform::TurnCounterClockwise>, .Enabled = HasFloating},

  {.Id = "map.flipx", .Text = TEXT("Отразить слева направо"), .Menu = EditMap, .Keys = "Ctrl+Shift+X",
   .KeysRow = "map.flip", .Run = RunMapTransform<TBlockTransform::FlipX>, .Enabled = CanEditMap,
   .Repeats = false, .SeparatorBefore = true},
  {.Id = "map.flipy", .Text = TEXT("Отразить сверху вниз"), .Menu = EditMap, .Keys = "Ctrl+Shift+Y",
   .KeysRow = "map.flip", .Run = RunMapTransform<TBlockTransform::FlipY>, .Enabled = CanEditMap, .Repeats = false},
  {.Id = "map.turn", .Text = TEXT("Повернуть по часовой"), .Menu = EditMap, .Keys = "Ctrl+Shift+R",
   .KeysRow = "map.turn", .Run = RunMapTransform<TBlockTransform::TurnClockwise>, .Enabled = CanEditMap,
   .Repeats = false},
  {.Id = "map.turnback", .Text = TEXT("Повернуть против часовой"), .Menu = EditMap, .Keys = "Ctrl+Shift+L",
   .KeysRow = "map.turn", .Run = RunMapTransform<TBlockTransform::TurnCounterClockwise>, .Enabled = CanEditMap,
   .Repeats = false},
  // Ctrl+Alt+arrows switch workspaces on common desktops: Ctrl+Shift+arrows reach the program there.
  {.Id = "map.left", .Text = TEXT("Сдвинуть влево"), .Menu = EditMap, .Keys = "Ctrl+Alt+Left; Ctrl+Shift+Left",
   .KeysRow = "map.shift", .Run = RunShift<-1, 0>, .Enabled = CanEditMap, .SeparatorBefore = true},
  {.Id = "map.right", .Text = TEXT("Сдвинуть вправо"), .Menu = EditMap, .Keys = "Ctrl+Alt+Right; Ctrl+Shift+Right",
   .KeysRow = "map.shift", .Run = RunShift<1, 0>, .Enabled = CanEditMap},
  {.Id = "map.up", .Text = TEXT("Сдвинуть вверх"), .Menu = EditMap, .Keys = "Ctrl+Alt+Up; Ctrl+Shift+Up",
   .KeysRow = "map.shift", .Run = RunShift<0, -1>, .Enabled = CanEditMap},
  {.Id = "map.down", .Text = TEXT("Сдвинуть вниз"), .Menu = EditMap, .Keys = "Ctrl+Alt+Down; Ctrl+Shift+Down",
   .KeysRow = "map.shift", .Run = RunShift<0, 1>, .Enabled = CanEditMap},
  {.Id = "map.size64", .Text = TEXT("Размер 64×64"), .Menu = EditMap, .Keys = "Ctrl+Alt+1", .KeysRow = "map.size",
   .Run = RunResize<0>, .Enabled = CanEditMap, .Repeats = false, .SeparatorBefore = true},
  {.Id = "map.size128", .Text = TEXT("128×128"), .Menu = EditMap, .Keys = "Ctrl+Alt+2", .KeysRow = "map.size",
   .Run = RunResize<1>, .Enabled = CanEditMap, .Repeats = false},
  {.Id = "map.size256", .Text = TEXT("256×256"), .Menu = EditMap, .Keys = "Ctrl+Alt+3", .KeysRow = "map.size",
   .Run = RunResize<2>, .Enabled = CanEditMap, .Repeats = false},

  {.Id = "view.zoomin", .Text = TEXT("Крупнее"), .Menu = View, .Keys = "Ctrl+=; Ctrl++", .KeysRow = "zoom",
   .Run = [](const TCommandRun& r) { Editor(r).ZoomIn(); }, .Enabled = HasMap},
  {.Id = "view.zoomout", .Text = TEXT("Мельче"), .Menu = View, .Keys = "Ctrl+-", .KeysRow = "zoom",
   .Run = [](const TCommandRun& r) { Editor(r).ZoomOut(); }, .Enabled = HasMap},
  {.Id = "view.zoomreset", .Text = TEXT("Обычный масштаб"), .Menu = View, .Keys = "Ctrl+0", .KeysRow = "zoom.reset",
   .Run = [](const TCommandRun& r) { Editor(r).ZoomReset(); }, .Enabled = HasMap},
  {.Id = "view.relief", .Text = TEXT("Тени рельефа"), .Menu = View, .Keys = "H", .KeysRow = "relief",
   .Run = [](const TCommandRun& r) { ToggleRelief(r.Form1); }, .Kind = Check,
   .Checked = [](const TForm1& f) { return f.FormMap && f.FormMap->ReliefShown(); }, .SeparatorBefore = true},
  // Where OpenGL is missing it still runs: it tells why.
  {.Id = "view.3d", .Text = TEXT("3D-вид"), .Menu = View, .Keys = "F3", .KeysRow = "3d",
   .Run = [](const TCommandRun& r) { r.Form1.FormTerrain3D->Toggle(r.Asker); },
   .Enabled = [](const TForm1& f) { return f.FormTerrain3D != nullptr; }, .Kind = Check,
   .Checked = [](const TForm1& f) { return f.FormTerrain3D && f.FormTerrain3D->isVisible(); },
   .Scope = WithTerrain3D},
  {.Id = "mirror.off", .Text = TEXT("Выключено"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::Off>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::Off>,
   .SeparatorBefore = true},
  {.Id = "mirror.leftright", .Text = TEXT("Слева направо"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::LeftRight>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::LeftRight>},
  {.Id = "mirror.topbottom", .Text = TEXT("Сверху вниз"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::TopBottom>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::TopBottom>},
  {.Id = "mirror.both", .Text = TEXT("С четырёх сторон"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::Both>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::Both>},
  {.Id = "mirror.cycle", .Text = "", .Menu = None, .Keys = "K", .KeysRow = "mirror",
   .Run = [](const TCommandRun& r) { Editor(r).CycleMirror(); }},

  {.Id = "tool.pencil", .Text = TEXT("Карандаш"), .Menu = Tool, .Keys = "P", .KeysRow = "tool.pencil",
   .Run = RunMode<TPencilMode::Pencil>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Pencil>},
  {.Id = "tool.smooth", .Text = TEXT("Сгладить"), .Menu = Tool, .Keys = "S", .KeysRow = "tool.smooth",
   .Run = RunMode<TPencilMode::Smooth>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Smooth>},
  {.Id = "tool.raise", .Text = TEXT("Выше"), .Menu = Tool, .Keys = "R", .KeysRow = "tool.raise",
   .Run = RunMode<TPencilMode::Raise>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Raise>},
  {.Id = "tool.lower", .Text = TEXT("Ниже"), .Menu = Tool, .Keys = "L", .KeysRow = "tool.raise",
   .Run = RunMode<TPencilMode::Lower>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Lower>},
  {.Id = "tool.level", .Text = TEXT("Уровень"), .Menu = Tool, .Keys = "F", .KeysRow = "tool.level",
   .Run = RunMode<TPencilMode::Level>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Level>},

  {.Id = "pencil.smaller", .Text = "", .Menu = None, .Keys = "[", .KeysRow = "pointsize",
   .Run = [](const TCommandRun& r) { StepPointSize(r.Form1, SmallerPointSize(r.Form1.State.PointSize)); }},
  {.Id = "pencil.larger", .Text = "", .Menu = None, .Keys = "]", .KeysRow = "pointsize",
   .Run = [](const TCommandRun& r) { StepPointSize(r.Form1, LargerPointSize(r.Form1.State.PointSize)); }},
  {.Id = "type.empty", .Text = "", .Menu = None, .Keys = "1", .KeysRow = "type",
   .Run = [](const TCommandRun& r) { r.Form1.ToolButtonNt->click(); }},
  {.Id = "type.water", .Text = "", .Menu = None, .Keys = "2", .KeysRow = "type",
   .Run = [](const TCommandRun& r) { r.Form1.ToolButtonWt->click(); }},
  {.Id = "type.land", .Text = "", .Menu = None, .Keys = "3", .KeysRow = "type",
   .Run = [](const TCommandRun& r) { r.Form1.ToolButtonld->click(); }},
  {.Id = "type.mountains", .Text = "", .Menu = None, .Keys = "4", .KeysRow = "type",
   .Run = [](const TCommandRun& r) { r.Form1.ToolButtonMn->click(); }},
  // The keypad's + and - count as these; Shift with the main = gives +.
  {.Id = "level.up", .Text = "", .Menu = None, .Keys = "=; +", .KeysRow = "level", .Run = RunLevelStep<1>},
  {.Id = "level.down", .Text = "", .Menu = None, .Keys = "-", .KeysRow = "level", .Run = RunLevelStep<-1>},
  {.Id = "level.up10", .Text = "", .Menu = None, .Keys = "Shift++; Shift+=", .KeysRow = "level",
   .Run = RunLevelStep<BigLevelStep>},
  {.Id = "level.down10", .Text = "", .Menu = None, .Keys = "Shift+_; Shift+-", .KeysRow = "level",
   .Run = RunLevelStep<-BigLevelStep>},

  {.Id = "help.about", .Text = TEXT("О программе"), .Menu = Help, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N10Click(); }},
  {.Id = "help.readme", .Text = TEXT("Файл ReadMe"), .Menu = Help, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N11Click(); }, .SeparatorBefore = true},
  {.Id = "help.keys", .Text = TEXT("Клавиши"), .Menu = Help, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N14Click(); }},
});

#undef TEXT

} // namespace

std::span<const TCommand> CommandTable()
{
  return Table;
}
