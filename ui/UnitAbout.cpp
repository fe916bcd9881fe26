/*
 * Builds the fixed-size About dialog. The constructor places a framed panel holding the program
 * picture and text labels, plus an OK button. It calls FormCreate only after every label exists,
 * and FormCreate sets the final name and version texts. OK closes the dialog.
 */
#include "UnitAbout.h"

#include "DialogParts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize ClientSize{298, 213};
constexpr QRect Panel1Rect{8, 8, 281, 161};
constexpr QRect ProgramIconRect{8, 8, 65, 57};
constexpr QPoint ProductNamePos{88, 16};
constexpr QPoint VersionPos{88, 40};
constexpr QPoint CopyrightPos{8, 80};
constexpr QRect CommentsRect{8, 104, 265, 49};
constexpr QRect OKButtonRect{111, 180, 75, 25};

// adjustSize fits the label to its text, since a moved label has no width of its own.
QLabel* PlacedLabel(QWidget* parent, const QString& text, QPoint pos)
{
  auto* label = new QLabel(text, parent);
  label->move(pos);
  label->adjustSize();
  return label;
}

}  // namespace

TAboutBox::TAboutBox(TDialogs& dialogs, QString programDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Dialogs(dialogs),
      ProgramDir(std::move(programDir))
{
  SetUpFixedDialog(*this, "AboutBox", "About", ClientSize);

  // A raised panel inside a lowered ring.
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(Panel1Rect);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* inner = new QFrame(Panel1);
  // The inner frame is inset by one pixel, so the outer sunken ring stays visible around the
  // raised panel.
  inner->setGeometry(Panel1->rect().adjusted(1, 1, -1, -1));
  inner->setFrameStyle(QFrame::Panel | QFrame::Raised);

  ProgramIcon = NewProgramPicture(Panel1, ProgramIconRect);

  ProductNameLb = PlacedLabel(Panel1, "Product Name", ProductNamePos);
  ProductNameLb->setObjectName("ProductNameLb");
  VersionLb = PlacedLabel(Panel1, "Version", VersionPos);
  VersionLb->setObjectName("VersionLb");
  Copyright = PlacedLabel(Panel1, "Copyright (c) the Veltrana developers", CopyrightPos);
  Copyright->setObjectName("Copyright");
  Comments = new QLabel(Panel1);
  Comments->setObjectName("Comments");
  Comments->setGeometry(CommentsRect);
  Comments->setWordWrap(true);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(OKButtonRect);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  // Must come after the labels are created, because FormCreate writes into them.
  FormCreate();
}

void TAboutBox::FormCreate()
{
  ProductNameLb->setText("Veltrana");
  // Sized again, because the new text is longer than the placeholder the label was first fitted
  // to.
  ProductNameLb->adjustSize();
  VersionLb->setText("Version 1.0.1");
  VersionLb->adjustSize();
}

void TAboutBox::OKButtonClick()
{
  close();
}
