/*
 * Defines the program's fixed command table. Each TCommand entry pairs an id, a menu text marked
 * for translation, a menu place, key sequences and a key-help row id with a Run action. An entry
 * may also give predicates for its enabled and checked state. The helpers above the table read the
 * main form's state, so those predicates can be asked at any time. The templated runners turn one
 * enum value or number into a command's action. CommandTable hands the array out as a read-only
 * span.
 */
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

// The level keys step by 1; with Shift they step by this much.
constexpr int BigLevelStep = 10;

// Precondition: Form1.FormEdit is non-null. The helper dereferences it without checking.
TFormEdit& Editor(const TCommandRun& run)
{
  return *run.Form1.FormEdit;
}

// A map exists only when the editor form exists and has a grid. The zoom entries need no more than
// this.
bool HasMap(const TForm1& f)
{
  return f.FormEdit && f.FormEdit->HasGrid();
}

// Editing also requires that FormEdit->Drawing() is false. Every map-changing predicate below
// builds on this.
bool CanEditMap(const TForm1& f)
{
  return HasMap(f) && !f.FormEdit->Drawing();
}

// Reads the undo history from f.Editor, not from f.FormEdit. The count must be above zero.
bool CanUndo(const TForm1& f)
{
  return CanEditMap(f) && f.Editor.Steps().UndoSteps() > 0;
}

// The same test as CanUndo, against the redo count.
bool CanRedo(const TForm1& f)
{
  return CanEditMap(f) && f.Editor.Steps().RedoSteps() > 0;
}

// Paste needs an editable map and an image on the clipboard, as ClipboardHasImage reports.
bool CanPaste(const TForm1& f)
{
  return CanEditMap(f) && f.FormEdit->ClipboardHasImage();
}

// Cut, copy and delete need a current selection as well as an editable map.
bool HasSelection(const TForm1& f)
{
  return CanEditMap(f) && f.FormEdit->Selection.has_value();
}

// Checks only for a floating block and not CanEditMap, so the floating-block keys stay enabled
// while Drawing() is true.
bool HasFloating(const TForm1& f)
{
  return f.FormEdit && f.FormEdit->Floating.has_value();
}

// Esc needs either a floating block or a selection. Unlike HasSelection, it does not need an
// editable map.
bool HasFloatingOrSelection(const TForm1& f)
{
  return f.FormEdit && (f.FormEdit->Floating || f.FormEdit->Selection);
}

// The level is never changed while the surface type is stNt, whatever the key.
void StepLevel(TForm1& f, int steps)
{
  // The empty type has no level to change.
  if (f.State.SurfaceType == stNt)
    return;
  // ClampLevel bounds the sum, so a step of ±10 near either end still yields a valid value. The
  // result is written to SpinEdit1, not to State.Level.
  f.SpinEdit1->setValue(ClampLevel(f.State.Level + steps));
}

// size is the new point size itself, already chosen by SmallerPointSize or LargerPointSize, not a
// step.
void StepPointSize(TForm1& f, int size)
{
  f.PointSizeClick(size);
  // The pointer may rest on the grid: its outline takes the new size at once.
  f.FormEdit->RefreshOutline(QGuiApplication::keyboardModifiers());
}

// LeaveSelectMode runs only when switching to a mode other than Select. The mode is then stored
// and its word shown in status panel 4.
void SelectMode(TForm1& f, TPencilMode mode)
{
  if (mode != TPencilMode::Select)
    f.FormEdit->LeaveSelectMode();
  f.State.Mode = mode;
  f.FormMap->SetPanelText(4, PencilModeWord(mode));
}

// Toggles the overview's relief first, then gives the editor the overview's relief, or nullptr
// when it is now hidden. The two forms therefore agree.
void ToggleRelief(TForm1& f)
{
  TFormMap& overview = *f.FormMap;
  overview.ShowRelief(!overview.ReliefShown());
  // ReliefShown is read again here, after the toggle, so the editor gets the new state.
  f.FormEdit->ShowRelief(overview.ReliefShown() ? &overview.Relief() : nullptr);
}

// One instantiation per mode gives each radio entry its own runner, with no lambda per entry.
template <TPencilMode Mode>
void RunMode(const TCommandRun& run)
{
  SelectMode(run.Form1, Mode);
}

// The checked test for the mode radio entries, true only for the form's current mode.
template <TPencilMode Mode>
bool IsMode(const TForm1& f)
{
  return f.State.Mode == Mode;
}

// Sets the editor's mirror to one fixed value. Unlike mirror.cycle, it does not step through the
// mirror values.
template <TMirror Mirror>
void RunMirror(const TCommandRun& run)
{
  Editor(run).SetMirror(Mirror);
}

// Reports unchecked when there is no editor form, so the mirror menu can be asked about before one
// exists.
template <TMirror Mirror>
bool IsMirror(const TForm1& f)
{
  return f.FormEdit && f.FormEdit->Mirror == Mirror;
}

// Transforms the whole map through the editor. The map entries pair this with CanEditMap.
template <TBlockTransform Transform>
void RunMapTransform(const TCommandRun& run)
{
  Editor(run).TransformMap(Transform);
}

// Transforms only the floating block. The floating entries pair this with HasFloating.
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

// SizeIndex 0, 1 and 2 are bound to the map.size64, map.size128 and map.size256 entries.
template <int SizeIndex>
void RunResize(const TCommandRun& run)
{
  Editor(run).ResizeMap(SizeIndex);
}

// Steps may be negative. ±1 and ±BigLevelStep are bound below.
template <int Steps>
void RunLevelStep(const TCommandRun& run)
{
  StepLevel(run.Form1, Steps);
}

using enum TMenuPlace;
using enum TItemKind;
using enum TKeyScope;
// The mode entries from both the Edit and Tool menus share this group, so Select and the pencil
// tools are one radio set.
constexpr TRadioGroup ModeGroup = TRadioGroup::Mode;
constexpr TRadioGroup MirrorGroup = TRadioGroup::Mirror;


// Fields left unnamed take TCommand's defaults. Entries with Menu None and empty Text are reached
// only by their keys. Keys may list several sequences separated by "; ". Entries with the same
// KeysRow share one row id, as the four "floating" keys do. std::to_array derives the array length
// from the list.
const auto Table = std::to_array<TCommand>({
  {.Id = "file.new", .Text = QT_TRANSLATE_NOOP("Commands", "Новый"), .Menu = File, .Keys = "Ctrl+N", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N2Click(); }},
  {.Id = "file.land", .Text = QT_TRANSLATE_NOOP("Commands", "Создать рельеф…"), .Menu = File, .Keys = "Ctrl+G", .KeysRow = "file.land",
   .Run = [](const TCommandRun& r) { r.Form1.N15Click(); }},
  {.Id = "file.erosion", .Text = QT_TRANSLATE_NOOP("Commands", "Эрозия…"), .Menu = File, .Keys = "Ctrl+E", .KeysRow = "file.erosion",
   .Run = [](const TCommandRun& r) { r.Form1.N16Click(); }},
  {.Id = "file.open", .Text = QT_TRANSLATE_NOOP("Commands", "Загрузить"), .Menu = File, .Keys = "Ctrl+O", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N3Click(); }},
  {.Id = "file.save", .Text = QT_TRANSLATE_NOOP("Commands", "Сохранить"), .Menu = File, .Keys = "Ctrl+S", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N5Click(); }, .SeparatorBefore = true},
  {.Id = "file.wizard", .Text = QT_TRANSLATE_NOOP("Commands", "Вызвать Мага при следующем запуске"), .Menu = File, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N13Click(); }, .Kind = Check},
  {.Id = "file.exit", .Text = QT_TRANSLATE_NOOP("Commands", "Выход"), .Menu = File, .Keys = "Ctrl+Q", .KeysRow = "file",
   .Run = [](const TCommandRun& r) { r.Form1.N7Click(); }, .SeparatorBefore = true},

  {.Id = "edit.undo", .Text = QT_TRANSLATE_NOOP("Commands", "Отменить"), .Menu = Edit, .Keys = "Ctrl+Z", .KeysRow = "undo",
   .Run = [](const TCommandRun& r) { Editor(r).Undo(); }, .Enabled = CanUndo, .Scope = Everywhere},
  {.Id = "edit.redo", .Text = QT_TRANSLATE_NOOP("Commands", "Вернуть"), .Menu = Edit, .Keys = "Ctrl+Shift+Z; Ctrl+Y", .KeysRow = "redo",
   .Run = [](const TCommandRun& r) { Editor(r).Redo(); }, .Enabled = CanRedo, .Scope = Everywhere},
  {.Id = "edit.cut", .Text = QT_TRANSLATE_NOOP("Commands", "Вырезать"), .Menu = Edit, .Keys = "Ctrl+X", .KeysRow = "clipboard",
   .Run = [](const TCommandRun& r) { Editor(r).CutSelection(); }, .Enabled = HasSelection, .SeparatorBefore = true},
  {.Id = "edit.copy", .Text = QT_TRANSLATE_NOOP("Commands", "Копировать"), .Menu = Edit, .Keys = "Ctrl+C", .KeysRow = "clipboard",
   .Run = [](const TCommandRun& r) { Editor(r).CopySelection(); }, .Enabled = HasSelection},
  {.Id = "edit.paste", .Text = QT_TRANSLATE_NOOP("Commands", "Вставить"), .Menu = Edit, .Keys = "Ctrl+V", .KeysRow = "paste",
   .Run = [](const TCommandRun& r) { Editor(r).PasteBlock(); }, .Enabled = CanPaste},
  {.Id = "edit.delete", .Text = QT_TRANSLATE_NOOP("Commands", "Удалить"), .Menu = Edit, .Keys = "Del", .KeysRow = "delete",
   .Run = [](const TCommandRun& r) { Editor(r).DeleteSelection(); }, .Enabled = HasSelection},
  {.Id = "edit.select", .Text = QT_TRANSLATE_NOOP("Commands", "Выделить"), .Menu = Edit, .Keys = "M", .KeysRow = "select",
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

  {.Id = "map.flipx", .Text = QT_TRANSLATE_NOOP("Commands", "Отразить слева направо"), .Menu = EditMap, .Keys = "Ctrl+Shift+X",
   .KeysRow = "map.flip", .Run = RunMapTransform<TBlockTransform::FlipX>, .Enabled = CanEditMap,
   .Repeats = false, .SeparatorBefore = true},
  {.Id = "map.flipy", .Text = QT_TRANSLATE_NOOP("Commands", "Отразить сверху вниз"), .Menu = EditMap, .Keys = "Ctrl+Shift+Y",
   .KeysRow = "map.flip", .Run = RunMapTransform<TBlockTransform::FlipY>, .Enabled = CanEditMap, .Repeats = false},
  {.Id = "map.turn", .Text = QT_TRANSLATE_NOOP("Commands", "Повернуть по часовой"), .Menu = EditMap, .Keys = "Ctrl+Shift+R",
   .KeysRow = "map.turn", .Run = RunMapTransform<TBlockTransform::TurnClockwise>, .Enabled = CanEditMap,
   .Repeats = false},
  {.Id = "map.turnback", .Text = QT_TRANSLATE_NOOP("Commands", "Повернуть против часовой"), .Menu = EditMap, .Keys = "Ctrl+Shift+L",
   .KeysRow = "map.turn", .Run = RunMapTransform<TBlockTransform::TurnCounterClockwise>, .Enabled = CanEditMap,
   .Repeats = false},
  // Ctrl+Alt+arrows switch workspaces on common desktops: Ctrl+Shift+arrows reach the program there.
  {.Id = "map.left", .Text = QT_TRANSLATE_NOOP("Commands", "Сдвинуть влево"), .Menu = EditMap, .Keys = "Ctrl+Alt+Left; Ctrl+Shift+Left",
   .KeysRow = "map.shift", .Run = RunShift<-1, 0>, .Enabled = CanEditMap, .SeparatorBefore = true},
  {.Id = "map.right", .Text = QT_TRANSLATE_NOOP("Commands", "Сдвинуть вправо"), .Menu = EditMap, .Keys = "Ctrl+Alt+Right; Ctrl+Shift+Right",
   .KeysRow = "map.shift", .Run = RunShift<1, 0>, .Enabled = CanEditMap},
  {.Id = "map.up", .Text = QT_TRANSLATE_NOOP("Commands", "Сдвинуть вверх"), .Menu = EditMap, .Keys = "Ctrl+Alt+Up; Ctrl+Shift+Up",
   .KeysRow = "map.shift", .Run = RunShift<0, -1>, .Enabled = CanEditMap},
  {.Id = "map.down", .Text = QT_TRANSLATE_NOOP("Commands", "Сдвинуть вниз"), .Menu = EditMap, .Keys = "Ctrl+Alt+Down; Ctrl+Shift+Down",
   .KeysRow = "map.shift", .Run = RunShift<0, 1>, .Enabled = CanEditMap},
  {.Id = "map.size64", .Text = QT_TRANSLATE_NOOP("Commands", "Размер 64×64"), .Menu = EditMap, .Keys = "Ctrl+Alt+1", .KeysRow = "map.size",
   .Run = RunResize<0>, .Enabled = CanEditMap, .Repeats = false, .SeparatorBefore = true},
  {.Id = "map.size128", .Text = QT_TRANSLATE_NOOP("Commands", "128×128"), .Menu = EditMap, .Keys = "Ctrl+Alt+2", .KeysRow = "map.size",
   .Run = RunResize<1>, .Enabled = CanEditMap, .Repeats = false},
  {.Id = "map.size256", .Text = QT_TRANSLATE_NOOP("Commands", "256×256"), .Menu = EditMap, .Keys = "Ctrl+Alt+3", .KeysRow = "map.size",
   .Run = RunResize<2>, .Enabled = CanEditMap, .Repeats = false},

  {.Id = "view.zoomin", .Text = QT_TRANSLATE_NOOP("Commands", "Крупнее"), .Menu = View, .Keys = "Ctrl+=; Ctrl++", .KeysRow = "zoom",
   .Run = [](const TCommandRun& r) { Editor(r).ZoomIn(); }, .Enabled = HasMap},
  {.Id = "view.zoomout", .Text = QT_TRANSLATE_NOOP("Commands", "Мельче"), .Menu = View, .Keys = "Ctrl+-", .KeysRow = "zoom",
   .Run = [](const TCommandRun& r) { Editor(r).ZoomOut(); }, .Enabled = HasMap},
  {.Id = "view.zoomreset", .Text = QT_TRANSLATE_NOOP("Commands", "Обычный масштаб"), .Menu = View, .Keys = "Ctrl+0", .KeysRow = "zoom.reset",
   .Run = [](const TCommandRun& r) { Editor(r).ZoomReset(); }, .Enabled = HasMap},
  {.Id = "view.relief", .Text = QT_TRANSLATE_NOOP("Commands", "Тени рельефа"), .Menu = View, .Keys = "H", .KeysRow = "relief",
   .Run = [](const TCommandRun& r) { ToggleRelief(r.Form1); }, .Kind = Check,
   .Checked = [](const TForm1& f) { return f.FormMap && f.FormMap->ReliefShown(); }, .SeparatorBefore = true},
  // Greyed once OpenGL is known missing, which its menu finds as it opens; an F3 before that tells why.
  {.Id = "view.3d", .Text = QT_TRANSLATE_NOOP("Commands", "3D-вид"), .Menu = View, .Keys = "F3", .KeysRow = "3d",
   .Run = [](const TCommandRun& r) { r.Form1.FormTerrain3D->Toggle(r.Asker); },
   .Enabled = [](const TForm1& f) { return f.FormTerrain3D && !f.FormTerrain3D->KnownUnavailable(); },
   .Kind = Check, .Checked = [](const TForm1& f) { return f.FormTerrain3D && f.FormTerrain3D->isVisible(); },
   .Scope = WithTerrain3D,
   .Probe = [](TForm1& f) { if (f.FormTerrain3D) f.FormTerrain3D->ProbeOpenGL(); },
   .WhyDisabled = [](const TForm1& f) { return f.FormTerrain3D ? f.FormTerrain3D->Unavailable() : QString(); }},
  {.Id = "mirror.off", .Text = QT_TRANSLATE_NOOP("Commands", "Выключено"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::Off>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::Off>,
   .SeparatorBefore = true},
  {.Id = "mirror.leftright", .Text = QT_TRANSLATE_NOOP("Commands", "Слева направо"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::LeftRight>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::LeftRight>},
  {.Id = "mirror.topbottom", .Text = QT_TRANSLATE_NOOP("Commands", "Сверху вниз"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::TopBottom>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::TopBottom>},
  {.Id = "mirror.both", .Text = QT_TRANSLATE_NOOP("Commands", "С четырёх сторон"), .Menu = ViewMirror, .Keys = "", .KeysRow = "",
   .Run = RunMirror<TMirror::Both>, .Kind = Radio, .Group = MirrorGroup, .Checked = IsMirror<TMirror::Both>},
  {.Id = "mirror.cycle", .Text = "", .Menu = None, .Keys = "K", .KeysRow = "mirror",
   .Run = [](const TCommandRun& r) { Editor(r).CycleMirror(); }},

  {.Id = "tool.pencil", .Text = QT_TRANSLATE_NOOP("Commands", "Карандаш"), .Menu = Tool, .Keys = "P", .KeysRow = "tool.pencil",
   .Run = RunMode<TPencilMode::Pencil>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Pencil>},
  {.Id = "tool.smooth", .Text = QT_TRANSLATE_NOOP("Commands", "Сгладить"), .Menu = Tool, .Keys = "S", .KeysRow = "tool.smooth",
   .Run = RunMode<TPencilMode::Smooth>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Smooth>},
  {.Id = "tool.raise", .Text = QT_TRANSLATE_NOOP("Commands", "Выше"), .Menu = Tool, .Keys = "R", .KeysRow = "tool.raise",
   .Run = RunMode<TPencilMode::Raise>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Raise>},
  {.Id = "tool.lower", .Text = QT_TRANSLATE_NOOP("Commands", "Ниже"), .Menu = Tool, .Keys = "L", .KeysRow = "tool.raise",
   .Run = RunMode<TPencilMode::Lower>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Lower>},
  {.Id = "tool.level", .Text = QT_TRANSLATE_NOOP("Commands", "Уровень"), .Menu = Tool, .Keys = "F", .KeysRow = "tool.level",
   .Run = RunMode<TPencilMode::Level>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Level>},
  {.Id = "tool.erode", .Text = QT_TRANSLATE_NOOP("Commands", "Эрозия"), .Menu = Tool, .Keys = "E", .KeysRow = "tool.erode",
   .Run = RunMode<TPencilMode::Erode>, .Kind = Radio, .Group = ModeGroup, .Checked = IsMode<TPencilMode::Erode>},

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

  {.Id = "help.about", .Text = QT_TRANSLATE_NOOP("Commands", "О программе"), .Menu = Help, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N10Click(); }},
  {.Id = "help.readme", .Text = QT_TRANSLATE_NOOP("Commands", "Файл ReadMe"), .Menu = Help, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N11Click(); }, .SeparatorBefore = true},
  {.Id = "help.keys", .Text = QT_TRANSLATE_NOOP("Commands", "Клавиши"), .Menu = Help, .Keys = "", .KeysRow = "",
   .Run = [](const TCommandRun& r) { r.Form1.N14Click(); }},
});


} // namespace

// Table has static storage, so the returned span stays valid for the whole run.
std::span<const TCommand> CommandTable()
{
  return Table;
}
