// The tool window's land commands: "Создать рельеф…" and "Эрозия…" of the "Файл" menu.

#include "LandCells.h"
#include "LandDialogs.h"
#include "Unit1.h"
#include "UnitEdit.h"
#include "UnitMap.h"

#include <QProgressDialog>

#include <algorithm>

namespace {

// A run that takes longer than this shows its progress and can be cancelled.
constexpr int ShowProgressAfterMs = 333;
constexpr int ProgressSteps = 1000;

} // namespace

void TForm1::N15Click()
{
  if (!LandDialog)
    LandDialog = new TLandDialog(this);
  const bool open = FormEdit->HasGrid();
  const std::optional<TLandParams> params = LandDialog->Ask(open ? Doc.MapSize : 0);
  if (!params)
    return;
  if (!open) {
    // No map yet: a new one at the size chosen, as "Новый" makes it.
    for (int index = 0; index < MapSizeCount; ++index)
      if (MapSizeForIndex(index) == params->Size)
        FormMap->SelectSizeEntry(index);
    N2Click();
    if (!FormEdit->HasGrid() || Doc.MapSize != params->Size)
      return;
  }
  FormEdit->PlaceCells(GenerateLand(*params), TCell{0, 0});
}

void TForm1::N16Click()
{
  if (!FormEdit->HasGrid())
    return;
  if (!ErosionDialog)
    ErosionDialog = new TErosionDialog(this);
  const std::optional<TErosion> erosion = ErosionDialog->Ask();
  if (!erosion)
    return;
  const TCellRect area = FormEdit->Selection.value_or(TCellRect{0, 0, Doc.MapSize - 1, Doc.MapSize - 1});
  QProgressDialog progress(tr("Эрозия…"), tr("Отмена"), 0, ProgressSteps, FormEdit);
  progress.setWindowTitle(tr("Эрозия"));
  progress.setObjectName(QStringLiteral("ErosionProgress"));
  // Modal to the program: no stroke may change the map under a run.
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(ShowProgressAfterMs);
  progress.setValue(0);
  const std::optional<TCellBlock> eroded = ErodedBlock(Doc, area, *erosion, [&](long long done, long long total) {
    progress.setValue(int(done * ProgressSteps / std::max(total, 1LL)));
    return !progress.wasCanceled();
  });
  progress.reset();
  if (eroded)
    FormEdit->PlaceCells(*eroded, TCell{area.Left, area.Top});
}
