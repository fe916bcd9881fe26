/*
 * Builds the two modal dialogs for generating land and for eroding it. TLandDialog sets a form of
 * fields beside a fixed square preview, and every field's change calls Redraw. Redraw reads the
 * fields back through Params, generates the land and shows its shaded picture. SetParams fills the
 * fields with Filling set, so the signals it fires draw nothing until the one redraw at its end.
 * Each Ask fills the fields from the last accepted values, runs the dialog modally and keeps what
 * was accepted; TErosionDialog works the same way through Show and Values, without a preview.
 */
#include "LandDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Side of the preview label in pixels; every map size is scaled to it.
constexpr int PreviewSide = 256;
constexpr int MaxFeature = 1024;
constexpr int MinFeature = 2;
constexpr int MaxDialogDroplets = 1'000'000;
constexpr int DefaultErosionDroplets = 50000;
constexpr double RoughnessStep = 0.05;
constexpr double StrengthStep = 0.1;

QSpinBox* NewSpin(QWidget* parent, const char* name, int lowest, int highest)
{
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(lowest, highest);
  return spin;
}

// Two decimals show the 0.05 roughness step exactly.
QDoubleSpinBox* NewDoubleSpin(QWidget* parent, const char* name, double lowest, double highest, double step)
{
  auto* spin = new QDoubleSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(lowest, highest);
  spin->setSingleStep(step);
  spin->setDecimals(2);
  return spin;
}

// The buttons under a dialog: the accepting one its default, then "Отмена".
std::pair<QPushButton*, QPushButton*> NewButtons(QDialog& dialog, QLayout& layout, const QString& accept)
{
  // The box belongs to the dialog; accepted and rejected end exec with Accepted or Rejected, which
  // Ask tests.
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(accept, QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(QCoreApplication::translate("TLandDialog", "Отмена"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
  return {ok, cancel};
}

std::uint32_t NewSeed()
{
  // bounded(n) yields 0..n-1, so adding one makes MaxSeed itself reachable, the top of the seed
  // field's range.
  return QRandomGenerator::global()->bounded(MaxSeed + 1u);
}

} // namespace

TLandDialog::TLandDialog(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("LandDialog"));
  setWindowTitle(tr("Создать рельеф"));
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  top->addLayout(row);
  auto* form = new QFormLayout;
  row->addLayout(form);

  Size = new QComboBox(this);
  Size->setObjectName(QStringLiteral("Size"));
  // Item i stands for MapSizeForIndex(i); Params and SetParams map back through the same index.
  for (int index = 0; index < MapSizeCount; ++index)
    Size->addItem(QString::number(MapSizeForIndex(index)));
  form->addRow(tr("Размер карты"), Size);
  Seed = NewSpin(this, "Seed", 0, int(MaxSeed));
  Random = new QPushButton(tr("Случайно"), this);
  // Otherwise Random, once focused, would become the default button and Enter would press it
  // instead of "Создать".
  Random->setAutoDefault(false);
  auto* seedRow = new QHBoxLayout;
  seedRow->addWidget(Seed, 1);
  seedRow->addWidget(Random);
  form->addRow(tr("Зерно"), seedRow);
  Feature = NewSpin(this, "Feature", MinFeature, MaxFeature);
  form->addRow(tr("Размер холмов, клеток"), Feature);
  Roughness = NewDoubleSpin(this, "Roughness", 0, 1, RoughnessStep);
  form->addRow(tr("Шероховатость"), Roughness);
  Water = NewSpin(this, "Water", 0, MaxShare);
  form->addRow(tr("Вода, %"), Water);
  Mountains = NewSpin(this, "Mountains", 0, MaxShare);
  form->addRow(tr("Горы, %"), Mountains);
  Island = new QCheckBox(tr("Остров"), this);
  Island->setObjectName(QStringLiteral("Island"));
  form->addRow(QString(), Island);
  Erosion = NewSpin(this, "Erosion", 0, MaxDialogDroplets);
  // Each arrow step moves by a tenth of the default count, 5000 droplets.
  Erosion->setSingleStep(DefaultErosionDroplets / 10);
  form->addRow(tr("Эрозия, капель"), Erosion);

  PreviewLabel = new QLabel(this);
  PreviewLabel->setObjectName(QStringLiteral("Preview"));
  PreviewLabel->setFixedSize(PreviewSide, PreviewSide);
  PreviewLabel->setAlignment(Qt::AlignCenter);
  row->addWidget(PreviewLabel);
  std::tie(Create, Cancel) = NewButtons(*this, *top, tr("Создать"));

  const auto changed = [this] { Redraw(); };
  connect(Size, &QComboBox::currentIndexChanged, this, changed);
  connect(Seed, &QSpinBox::valueChanged, this, changed);
  connect(Feature, &QSpinBox::valueChanged, this, changed);
  connect(Roughness, &QDoubleSpinBox::valueChanged, this, changed);
  // Caps mountains so both shares fit; if MaxShare were 100, water at 70 caps mountains at 30.
  // Lowering the maximum below the current value clamps it, which fires Mountains' own signal and
  // a second redraw.
  connect(Water, &QSpinBox::valueChanged, this, [this] {
    // The shares never add up past the whole map.
    Mountains->setMaximum(MaxShare - Water->value());
    Redraw();
  });
  connect(Mountains, &QSpinBox::valueChanged, this, changed);
  connect(Island, &QCheckBox::toggled, this, changed);
  connect(Erosion, &QSpinBox::valueChanged, this, changed);
  connect(Random, &QPushButton::clicked, this, [this] { Seed->setValue(int(NewSeed())); });
  // Shows the starting values and draws the first preview.
  SetParams(Last);
}

TLandParams TLandDialog::Params() const
{
  TLandParams p;
  p.Size = MapSizeForIndex(Size->currentIndex());
  p.Seed = std::uint32_t(Seed->value());
  p.FeatureSize = float(Feature->value());
  p.Roughness = float(Roughness->value());
  p.WaterShare = Water->value();
  p.MountainShare = Mountains->value();
  p.Island = Island->isChecked();
  p.ErosionDroplets = Erosion->value();
  return p;
}

void TLandDialog::SetParams(const TLandParams& params)
{
  // Without this flag, each setValue below would generate a whole map from half-filled fields.
  Filling = true;
  // A size not in the list leaves the combo where it was.
  for (int index = 0; index < MapSizeCount; ++index)
    if (MapSizeForIndex(index) == params.Size)
      Size->setCurrentIndex(index);
  Seed->setValue(int(params.Seed));
  Feature->setValue(int(params.FeatureSize));
  Roughness->setValue(params.Roughness);
  Water->setValue(params.WaterShare);
  // Set explicitly because Water fires no signal when its value is unchanged. It must come before
  // Mountains' value, or that value would be clamped to the old maximum.
  Mountains->setMaximum(MaxShare - params.WaterShare);
  Mountains->setValue(params.MountainShare);
  Island->setChecked(params.Island);
  Erosion->setValue(params.ErosionDroplets);
  Filling = false;
  // A single preview for all the fields set above.
  Redraw();
}

void TLandDialog::Redraw()
{
  if (Filling)
    return;
  const TLandParams params = Params();
  // Invalid parameters leave the last preview on show.
  if (LandParamsFault(params))
    return;
  // One colour per cell, row by row, at the map's full size.
  const std::vector<TColor> picture = ReliefPicture(GenerateLand(params));
  QImage image(params.Size, params.Size, QImage::Format_RGB32);
  for (int y = 0; y < params.Size; ++y) {
    // Each row is reached through scanLine because rows may be padded; Format_RGB32 keeps one QRgb
    // per pixel.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < params.Size; ++x) {
      // The index is computed in size_t, so large maps cannot overflow int.
      const TColor c = picture[std::size_t(y) * std::size_t(params.Size) + std::size_t(x)];
      line[x] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    }
  }
  // Kept at full resolution for Preview.
  PreviewImage = image;
  // Nearest-pixel scaling to the label's side, so a 512-cell map shows every second cell.
  PreviewLabel->setPixmap(QPixmap::fromImage(image.scaled(PreviewSide, PreviewSide)));
}

std::optional<TLandParams> TLandDialog::Ask(int fixedSize)
{
  TLandParams start = Last;
  if (fixedSize > 0)
    start.Size = fixedSize;
  SetParams(start);
  // While a map is open, its size cannot be changed.
  Size->setEnabled(fixedSize <= 0);
  if (exec() != QDialog::Accepted)
    return std::nullopt;
  // Stored only on acceptance, fixed size included, so the next Ask starts from it; a cancel
  // leaves Last as it was.
  Last = Params();
  return Last;
}

TErosionDialog::TErosionDialog(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("ErosionDialog"));
  setWindowTitle(tr("Эрозия"));
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  top->addLayout(form);
  Droplets = NewSpin(this, "Droplets", 0, MaxDroplets);
  Droplets->setSingleStep(DefaultErosionDroplets / 10);
  form->addRow(tr("Капель"), Droplets);
  Strength = NewDoubleSpin(this, "Strength", MinStrength, MaxStrength, StrengthStep);
  form->addRow(tr("Сила"), Strength);
  Thermal = NewSpin(this, "Thermal", 0, MaxThermalPasses);
  form->addRow(tr("Осыпание, проходов"), Thermal);
  Seed = NewSpin(this, "Seed", 0, int(MaxSeed));
  form->addRow(tr("Зерно"), Seed);
  std::tie(Apply, Cancel) = NewButtons(*this, *top, tr("Применить"));
  // Fills the fields with the default erosion.
  Show(Last);
}

TErosion TErosionDialog::Values() const
{
  TErosion e;
  e.Droplets = Droplets->value();
  e.Strength = float(Strength->value());
  e.ThermalPasses = Thermal->value();
  e.Seed = std::uint64_t(Seed->value());
  return e;
}

void TErosionDialog::Show(const TErosion& erosion)
{
  Droplets->setValue(erosion.Droplets);
  Strength->setValue(erosion.Strength);
  Thermal->setValue(erosion.ThermalPasses);
  Seed->setValue(int(erosion.Seed));
}

std::optional<TErosion> TErosionDialog::Ask()
{
  // Refilling discards whatever a cancelled run left in the fields.
  Show(Last);
  if (exec() != QDialog::Accepted)
    return std::nullopt;
  Last = Values();
  return Last;
}
