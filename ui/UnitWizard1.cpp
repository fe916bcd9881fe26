#include "UnitWizard1.h"

#include "DialogParts.h"
#include "Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr QSize ClientSize{313, 214};
constexpr QRect Bevel1Rect{8, 8, 297, 161};
constexpr QRect ProgramIconRect{16, 16, 65, 57};
constexpr QPoint Label1Pos{104, 64};
constexpr QRect CheckBox1Rect{64, 136, 201, 17};
constexpr QRect OKBtnRect{79, 180, 75, 25};
constexpr QRect CancelBtnRect{159, 180, 75, 25};

}  // namespace

TWizardDlg1::TWizardDlg1(TForm1& form1, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Form1(form1)
{
  SetUpFixedDialog(*this, "WizardDlg1", tr("Маг"), ClientSize);

  Bevel1 = NewBevel(this, Bevel1Rect);
  ProgramIcon = NewProgramPicture(this, ProgramIconRect);

  Label1 = new QLabel(tr("Маг поможет начать работу с нуля."), this);
  Label1->setObjectName("Label1");
  Label1->move(Label1Pos);
  Label1->adjustSize();

  CheckBox1 = new QCheckBox(tr("не показывать больше это окно"), this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(CheckBox1Rect);
  // Wider faces than the layout was drawn for must not cut the caption off.
  CheckBox1->resize(std::max(CheckBox1Rect.width(), CheckBox1->sizeHint().width()), CheckBox1Rect.height());

  OKBtn = new QPushButton(tr("Маг"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(OKBtnRect);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TWizardDlg1::OKBtnClick);

  CancelBtn = new QPushButton(tr("Отказаться"), this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(CancelBtnRect);
  connect(CancelBtn, &QPushButton::clicked, this, &TWizardDlg1::CancelBtnClick);

  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, CheckBox1);
}

void TWizardDlg1::OKBtnClick()
{
  StoreChoice();
  accept();
}

void TWizardDlg1::CancelBtnClick()
{
  StoreChoice();
  reject();
}

void TWizardDlg1::StoreChoice()
{
  Form1.ShowWizard = !CheckBox1->isChecked();
  Form1.N13->setChecked(Form1.ShowWizard);
}

void TWizardDlg1::keyPressEvent(QKeyEvent* event)
{
  // Esc presses the cancel button, so it records the check box as the button does; the close
  // box alone (reject without a button) leaves the setting as it was.
  if (event->matches(QKeySequence::Cancel)) {
    CancelBtn->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TWizardDlg1::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // The prompt opens on "Маг", so Space or Enter runs the wizard and never marks the check box.
  OKBtn->setFocus();
}
