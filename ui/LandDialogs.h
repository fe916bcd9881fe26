#pragma once
// The dialogs of generated land and erosion: "Создать рельеф" with its parameters and a live
// shaded preview, and "Эрозия" with the droplets, strength, thermal passes and seed. Each keeps the
// values it was last accepted with while the program runs.

#include "Erosion.h"
#include "LandGenerator.h"

#include <QCoreApplication>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TLandDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TLandDialog)

public:
  explicit TLandDialog(QWidget* parent);

  // Opens with the values last used; a fixedSize above 0 (a map is open) is shown and kept.
  // The parameters when "Создать" was pressed, nothing for "Отмена".
  std::optional<TLandParams> Ask(int fixedSize);

  TLandParams Params() const;
  void SetParams(const TLandParams& params);
  // The preview as it stands, at one pixel per cell.
  const QImage& Preview() const { return PreviewImage; }

  QComboBox* Size = nullptr;
  QSpinBox* Seed = nullptr;
  QPushButton* Random = nullptr;
  QSpinBox* Feature = nullptr;
  QDoubleSpinBox* Roughness = nullptr;
  QSpinBox* Water = nullptr;
  QSpinBox* Mountains = nullptr;
  QCheckBox* Island = nullptr;
  QSpinBox* Erosion = nullptr;
  QPushButton* Create = nullptr;
  QPushButton* Cancel = nullptr;

private:
  QLabel* PreviewLabel = nullptr;
  QImage PreviewImage;
  TLandParams Last;
  bool Filling = false;
  void Redraw();
};

class TErosionDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TErosionDialog)

public:
  explicit TErosionDialog(QWidget* parent);

  // The erosion when "Применить" was pressed, nothing for "Отмена"; it opens with the values last used.
  std::optional<TErosion> Ask();

  TErosion Values() const;

  QSpinBox* Droplets = nullptr;
  QDoubleSpinBox* Strength = nullptr;
  QSpinBox* Thermal = nullptr;
  QSpinBox* Seed = nullptr;
  QPushButton* Apply = nullptr;
  QPushButton* Cancel = nullptr;

private:
  TErosion Last;
  void Show(const TErosion& erosion);
};
