#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "FakeDialogs.h"
#include "Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

TEST(ApplicationTitle, FromProgramPath)
{
  const struct {
    const char* Path;
    const char* Title;
  } cases[] = {
    {"/work/main/build/Veltrana", "Veltrana"},
    {"/opt/VELTRANA.exe", "Veltrana"},
    {"relative/veltrana.tar.gz", "veltrana"},
    {"/a.b/MAP-Tool.2", "Map-tool"},
    {"/x/.hidden", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplicationTitleFromPath(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Title)) << c.Path;
}

TEST(ErrorBoxText, AddsFullStopAfterCharactersAboveIt)
{
  const struct {
    const char* Message;
    const char* Shown;
  } cases[] = {
    {"Cannot open file /x/a.png", "Cannot open file /x/a.png."},
    {"Ошибка 01", "Ошибка 01."},
    {"Done.", "Done."},
    {"Really?", "Really?."},
    {"Unable to write to /x/", "Unable to write to /x/."},
    {"sum +", "sum +"},
    {"dash -", "dash -"},
    {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.Message)), QString::fromUtf8(c.Shown)) << c.Message;
}

TEST(Guard, ReportsTheMessageAndEndsTheCommand)
{
  TFakeDialogs dialogs;
  bool laterStep = false;
  bool dragEnded = false;
  const bool ok = RunGuarded(dialogs, [&] {
    throw std::runtime_error("Cannot create file /nowhere/x.png");
    laterStep = true;
  }, [&] { dragEnded = true; });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(laterStep);
  EXPECT_TRUE(dragEnded);
  EXPECT_EQ(dialogs.Errors, QStringList{QStringLiteral("Cannot create file /nowhere/x.png")});
  EXPECT_TRUE(RunGuarded(dialogs, [] {}));
  EXPECT_EQ(dialogs.Errors.size(), 1);
}

// Answers the next modal box by clicking the button with the given role text; fails on time-out.
void AnswerModal(const std::function<void(QMessageBox*)>& answer)
{
  auto* timer = new QTimer;
  int ticks = 0;
  QObject::connect(timer, &QTimer::timeout, [timer, &ticks, answer] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(box);
    } else if (++ticks > 200) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal box appeared";
    }
  });
  timer->start(10);
}

TEST(QtDialogs, ErrorBoxHasStopIconTitleAndFullStop)
{
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  AnswerModal([&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = int(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  dialogs.ShowError(QStringLiteral("Ошибка 02"));
  EXPECT_EQ(title, QStringLiteral("Veltrana"));
  EXPECT_EQ(text, QStringLiteral("Ошибка 02."));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
}

TEST(QtDialogs, ConfirmAsksYesOrNo)
{
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    AnswerModal([&](QMessageBox* box) {
      title = box->windowTitle();
      icon = box->icon();
      box->button(answer)->click();
    });
    EXPECT_EQ(dialogs.Confirm(QStringLiteral("Сохранить файл?")), answer == QMessageBox::Yes);
    EXPECT_EQ(title, QStringLiteral("Confirm"));
    EXPECT_EQ(icon, QMessageBox::Question);
  }
}

} // namespace
