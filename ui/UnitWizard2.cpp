/*
 * One dialog serves every page of the wizard: each SetXxxPage call hides all parts but that page's
 * own, puts its prompt in Label1 and copies the current settings from the main window or the
 * overview into its controls. The tool buttons, the level slider and spin box and the two lists
 * pass each user change on to the matching handler of the main window or the overview, through the
 * main window's Guarded, and then read the results back, so the wizard and the main window show
 * the same values. "Продолжить" accepts the dialog, and Esc is swallowed.
 */
#include "UnitWizard2.h"

#include "DialogParts.h"
#include "EditableList.h"
#include "ImageBox.h"
#include "LevelEdit.h"
#include "Pictures.h"
#include "PointSizes.h"
#include "Unit1.h"
#include "UnitEdit.h"
#include "UnitMap.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

constexpr QSize ClientSize{544, 388};
constexpr QRect Bevel1Rect{8, 8, 529, 337};
constexpr QRect ProgramIconRect{16, 16, 65, 57};
constexpr QPoint Label1Pos{16, 80};
constexpr QRect OKBtnRect{455, 356, 75, 25};
// Holds the tool bar; the four tool buttons are the type page's only controls besides the prompt.
constexpr QRect ControlBar1Rect{168, 120, 209, 57};
// The tool bar sits in its band right of the band's grip.
constexpr QRect ToolBar1Rect{11, 2, 188, 50};
constexpr QSize ToolButtonSize{47, 46};
constexpr int ToolButtonTop = 2;
constexpr QSize ToolImageSize{40, 40};
constexpr QRect Panel1Rect{384, 16, 145, 321};
constexpr QPoint Label2Pos{56, 16};
constexpr QRect ImageCurColorRect{56, 40, 41, 25};
constexpr QRect TrackBar1Rect{8, 8, 33, 297};
constexpr QRect SpinEdit1Rect{48, 283, 73, 22};
constexpr QRect ComboBox1Rect{168, 184, 97, 21};
constexpr QRect ComboBox2Rect{168, 208, 97, 21};
constexpr QRect StaticText1Rect{24, 232, 345, 97};
// Ticks every 8 levels between MinLevel and MaxLevel.
constexpr int TrackBarTickInterval = 8;

const char* const LevelText = QT_TRANSLATE_NOOP("TWizardDlg2", "Установите уровень поверхности.");
const char* const MapSizeText = QT_TRANSLATE_NOOP("TWizardDlg2", "Установите размер карты.");
const char* const PointSizeText = QT_TRANSLATE_NOOP("TWizardDlg2", "Установите размер точки карандаша-ластика.");
// Shown in the word-wrapped StaticText1, not in Label1, which the closing page hides.
const char* const ClosingText = QT_TRANSLATE_NOOP("TWizardDlg2",
    "Все необходимые установки сделаны.\r\n"
    "Рисуйте карту в окне [Новый файл] нажав левую кнопку мыши(ЛК), для ластика нажмите и "
    "удерживайте клавишу Ctrl и ЛК.");

}  // namespace

TWizardDlg2::TWizardDlg2(TForm1& form1, TFormMap& formMap, TFormEdit& formEdit, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      Form1(form1),
      FormMap(formMap),
      FormEdit(formEdit)
{
  SetUpFixedDialog(*this, "WizardDlg2", tr("Маг"), ClientSize);

  Bevel1 = NewBevel(this, Bevel1Rect);
  ProgramIcon = NewProgramPicture(this, ProgramIconRect);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->move(Label1Pos);

  OKBtn = new QPushButton(tr("Продолжить"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(OKBtnRect);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  ControlBar1 = new QFrame(this);
  ControlBar1->setObjectName("ControlBar1");
  ControlBar1->setGeometry(ControlBar1Rect);
  ControlBar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ToolBar1 = new QWidget(ControlBar1);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setGeometry(ToolBar1Rect);
  // The index fixes each button's place, its accessible name and its image in SetImageLists'
  // lists.
  ToolButtonNt = AddToolButton(0, "ToolButtonNt", &TWizardDlg2::ToolButtonNtClick);
  ToolButtonWt = AddToolButton(1, "ToolButtonWt", &TWizardDlg2::ToolButtonWtClick);
  ToolButtonld = AddToolButton(2, "ToolButtonld", &TWizardDlg2::ToolButtonldClick);
  ToolButtonMn = AddToolButton(3, "ToolButtonMn", &TWizardDlg2::ToolButtonMnClick);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(Panel1Rect);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Label2 = new QLabel(Panel1);
  Label2->setObjectName("Label2");
  Label2->move(Label2Pos);
  ImageCurColor = new TImageBox(Panel1);
  ImageCurColor->setObjectName("ImageCurColor");
  ImageCurColor->setGeometry(ImageCurColorRect);
  TrackBar1 = new QSlider(Qt::Vertical, Panel1);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setGeometry(TrackBar1Rect);
  TrackBar1->setRange(MinLevel, MaxLevel);
  TrackBar1->setTickInterval(TrackBarTickInterval);
  TrackBar1->setTickPosition(QSlider::TicksRight);
  // Position 0 at the top, as on the main window.
  TrackBar1->setInvertedAppearance(true);
  TrackBar1->setInvertedControls(true);
  // QSlider emits valueChanged on setValue as well, so the pages' own setValue calls also reach
  // Form1; the echo stops once the value no longer changes.
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { Guarded(&TWizardDlg2::TrackBar1Change); });
  SpinEdit1 = new TLevelEdit(Panel1);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setGeometry(SpinEdit1Rect);
  connect(SpinEdit1, &TLevelEdit::valueChanged, this, [this] { Guarded(&TWizardDlg2::SpinEdit1Change); });

  ComboBox1 = NewEditableList(this, {"64x64", "128x128", "256x256"});
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setGeometry(ComboBox1Rect);
  // The chosen index is kept before the handler runs, since ComboBox1Change reads it rather than
  // the list.
  OnUserChoice(ComboBox1, this, [this](int index) {
    ComboBox1Selected = index;
    Guarded(&TWizardDlg2::ComboBox1Change);
  });

  QStringList sizeEntries;
  for (const TPointSizeChoice& choice : PointSizeChoices)
    sizeEntries.append(QString::fromLatin1(choice.ListEntry));
  ComboBox2 = NewEditableList(this, sizeEntries);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setGeometry(ComboBox2Rect);
  // No entry is selected, so ComboBox2Selected is -1 and a ComboBox2Change before any choice
  // leaves the point size alone, though the edit text shows the first entry.
  SelectComboBox2(-1);
  ComboBox2->setEditText(sizeEntries.first());
  OnUserChoice(ComboBox2, this, [this](int index) {
    ComboBox2Selected = index;
    Guarded(&TWizardDlg2::ComboBox2Change);
  });

  StaticText1 = new QLabel(this);
  StaticText1->setObjectName("StaticText1");
  StaticText1->setGeometry(StaticText1Rect);
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  setTabOrder(OKBtn, ToolButtonNt);
  setTabOrder(ToolButtonNt, ToolButtonWt);
  setTabOrder(ToolButtonWt, ToolButtonld);
  setTabOrder(ToolButtonld, ToolButtonMn);
  setTabOrder(ToolButtonMn, TrackBar1);
  setTabOrder(TrackBar1, SpinEdit1);
  setTabOrder(SpinEdit1, ComboBox1);
  setTabOrder(ComboBox1, ComboBox2);
}

QToolButton* TWizardDlg2::AddToolButton(int index, const char* name, void (TWizardDlg2::*handler)())
{
  auto* button = new QToolButton(ToolBar1);
  button->setObjectName(name);
  button->setAccessibleName(ToolWord(index));
  // Buttons sit side by side at x = index × 47, two pixels down, so the four span 188 pixels, the
  // tool bar's width.
  button->setGeometry(QRect(QPoint(index * ToolButtonSize.width(), ToolButtonTop), ToolButtonSize));
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setIconSize(ToolImageSize);
  // For the mouse only, as on the tool window.
  button->setFocusPolicy(Qt::NoFocus);
  // clicked carries the new checked state; setChecked emits no clicked, so only user clicks reach
  // the handlers.
  connect(button, &QToolButton::clicked, this, [this, button, handler](bool down) {
    // One group in which all may be up: a button going down releases the others.
    if (down) {
      // Clicking a down button up leaves all four up, and the main window's handler is still
      // called.
      for (QToolButton* other : {ToolButtonNt, ToolButtonWt, ToolButtonld, ToolButtonMn})
        if (other != button)
          other->setChecked(false);
    }
    Guarded(handler);
  });
  return button;
}

void TWizardDlg2::Guarded(void (TWizardDlg2::*handler)())
{
  // The handler runs inside the main window's Guarded, with this dialog passed along.
  Form1.Guarded([this, handler] { (this->*handler)(); }, this);
}

void TWizardDlg2::SetImageLists(const QList<QPixmap>& images, const QList<QPixmap>& hotImages)
{
  const std::array buttons{ToolButtonNt, ToolButtonWt, ToolButtonld, ToolButtonMn};
  for (int i = 0; i < int(buttons.size()); ++i) {
    QIcon icon;
    // A list shorter than four leaves the later buttons without that image; the hot image goes in
    // the icon's Active mode.
    if (i < images.size())
      icon.addPixmap(images[i], QIcon::Normal);
    if (i < hotImages.size())
      icon.addPixmap(hotImages[i], QIcon::Active);
    buttons[i]->setIcon(icon);
  }
}

void TWizardDlg2::ShowParts(std::initializer_list<TPart> visible)
{
  // A part missing from the list is hidden, so each page names all it shows; the closing page
  // hides even Label1.
  const auto shown = [visible](TPart part) { return std::find(visible.begin(), visible.end(), part) != visible.end(); };
  ControlBar1->setVisible(shown(TPart::ControlBar1));
  Panel1->setVisible(shown(TPart::Panel1));
  ComboBox1->setVisible(shown(TPart::ComboBox1));
  ComboBox2->setVisible(shown(TPart::ComboBox2));
  Label1->setVisible(shown(TPart::Label1));
  StaticText1->setVisible(shown(TPart::StaticText1));
}

void TWizardDlg2::SetTypePage()
{
  ShowParts({TPart::ControlBar1, TPart::Label1});
  // The page mirrors the main window's buttons; setChecked emits no clicked, so no handler runs
  // here.
  ToolButtonNt->setChecked(Form1.ToolButtonNt->isChecked());
  ToolButtonWt->setChecked(Form1.ToolButtonWt->isChecked());
  ToolButtonld->setChecked(Form1.ToolButtonld->isChecked());
  ToolButtonMn->setChecked(Form1.ToolButtonMn->isChecked());
}

void TWizardDlg2::SetLevelPage()
{
  ShowParts({TPart::Panel1, TPart::Label1});
  SetPrompt(tr(LevelText));
  // If this moves the slider, TrackBar1Change runs and hands Form1 the value it already has,
  // calling its handler.
  TrackBar1->setValue(Form1.TrackBar1->value());
  SpinEdit1->setValue(Form1.SpinEdit1->value());
  CopySwatch();
}

void TWizardDlg2::SetMapSizePage()
{
  ShowParts({TPart::ComboBox1, TPart::Label1});
  SetPrompt(tr(MapSizeText));
  // -1 when the overview's edit text matches no entry, which leaves no entry selected.
  SelectComboBox1(FormMap.ComboItemIndex());
}

void TWizardDlg2::SetPointSizePage()
{
  ShowParts({TPart::ComboBox2, TPart::Label1});
  SetPrompt(tr(PointSizeText));
  // A size not among the choices leaves the list as it was.
  if (const int entry = PointSizeChoiceIndex(Form1.State.PointSize); entry >= 0)
    SelectComboBox2(entry);
}

void TWizardDlg2::SetClosingPage()
{
  ShowParts({TPart::StaticText1});
  StaticText1->setText(tr(ClosingText));
}

void TWizardDlg2::SetPrompt(const QString& text)
{
  Label1->setText(text);
  Label1->adjustSize();
}

void TWizardDlg2::CopySwatch()
{
  // The swatch is made at the box's size and filled with the current colour, a new image each
  // time.
  QImage swatch(ImageCurColorRect.size(), QImage::Format_RGB32);
  swatch.fill(RgbOfColor(Form1.State.CurrentColor));
  ImageCurColor->SetImage(std::move(swatch));
  // Label2 repeats the text of the main window's Label1.
  Label2->setText(Form1.Label1->text());
  Label2->adjustSize();
}

void TWizardDlg2::ToolButtonNtClick()
{
  Form1.ToolButtonNtClick();
}

void TWizardDlg2::ToolButtonWtClick()
{
  Form1.ToolButtonWtClick();
}

void TWizardDlg2::ToolButtonldClick()
{
  Form1.ToolButtonldClick();
}

void TWizardDlg2::ToolButtonMnClick()
{
  Form1.ToolButtonMnClick();
}

void TWizardDlg2::TrackBar1Change()
{
  // The value goes into the main window's slider first, because its handler works from that
  // slider; the swatch and the spin box are read back after it.
  Form1.TrackBar1->setValue(TrackBar1->value());
  Form1.TrackBar1Change();
  CopySwatch();
  SpinEdit1->setValue(Form1.SpinEdit1->value());
}

void TWizardDlg2::SpinEdit1Change()
{
  Form1.SpinEdit1->setValue(SpinEdit1->value());
  Form1.SpinEdit1Change();
  CopySwatch();
  // QSlider emits only on a change, so the echo into TrackBar1Change stops once both sides agree.
  TrackBar1->setValue(Form1.TrackBar1->value());
}

void TWizardDlg2::ComboBox1Change()
{
  // The overview's list is set first because its ComboBox1Change reads the entry; while the editor
  // shows a map, that handler puts the list back.
  FormMap.SelectSizeEntry(ComboBox1Selected);
  FormMap.ComboBox1Change();
}

void TWizardDlg2::ComboBox2Change()
{
  // -1 or any out-of-range index leaves the point size unchanged; the menu item for the size in
  // force is checked either way.
  if (ComboBox2Selected >= 0 && ComboBox2Selected < int(PointSizeChoices.size()))
    Form1.State.PointSize = PointSizeChoices[std::size_t(ComboBox2Selected)].Size;
  // With no menu item for the size, nothing is checked.
  if (QAction* item = Form1.PointSizeItem(Form1.State.PointSize))
    item->setChecked(true);
}

void TWizardDlg2::SelectComboBox1(int index)
{
  ComboBox1->setCurrentIndex(index);
  // Read back from the list: an index it rejects, such as 5 for three entries, is stored as -1.
  ComboBox1Selected = ComboBox1->currentIndex();
}

void TWizardDlg2::SelectComboBox2(int index)
{
  ComboBox2->setCurrentIndex(index);
  ComboBox2Selected = ComboBox2->currentIndex();
}

void TWizardDlg2::keyPressEvent(QKeyEvent* event)
{
  // No cancel on this dialog: each page ends with "Продолжить" only.
  if (event->matches(QKeySequence::Cancel)) {
    // Accepted here so QDialog never sees Esc and never rejects the dialog.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TWizardDlg2::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // Each page starts on "Продолжить", its first control.
  OKBtn->setFocus();
}
