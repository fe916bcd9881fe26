/*
 * Tests the title taken from the program's path, the full-stop rule for error text, RunGuarded,
 * and the Qt boxes and file dialogs of TQtDialogs. Each Qt dialog runs modally and blocks the call
 * that opens it. So every such test first queues an AnswerModal timer, which finds the dialog once
 * it is up, records what it shows and closes it; only then does the test make the blocking call.
 */
#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "FakeDialogs.h"
#include "Guard.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The cases show the rule: cut the file name at its first dot, keep the first character and lower
// the rest. Dots in folders do not count, and a name starting with a dot gives an empty title.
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

// The stop is added only when the last character's code is above the full stop's. So '/', '?',
// letters and digits get one, while '.', '+' and '-' do not, and empty text stays empty.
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

// The throw skips the rest of the step and the end callback still runs. The message is reported
// once, over the given window. A step that does not throw returns true and reports nothing more.
TEST(Guard, ReportsTheMessageAndEndsTheCommand)
{
  TFakeDialogs dialogs;
  bool laterStep = false;
  bool dragEnded = false;
  QWidget window;
  const bool ok = RunGuarded(dialogs, &window, [&] {
    throw std::runtime_error("Cannot create file /nowhere/x.png");
    laterStep = true;
  }, [&] { dragEnded = true; });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(laterStep);
  EXPECT_TRUE(dragEnded);
  EXPECT_EQ(dialogs.Errors, QStringList{QStringLiteral("Cannot create file /nowhere/x.png")});
  EXPECT_EQ(dialogs.Parents, QList<QWidget*>{&window});
  EXPECT_TRUE(RunGuarded(dialogs, &window, [] {}));
  EXPECT_EQ(dialogs.Errors.size(), 1);
}

// Answers the next modal dialog of type T once it is up; fails the test on a time-out.
template <class T>
void AnswerModal(const std::function<void(T*)>& answer)
{
  // The timer is created on the heap and deletes itself. It polls every 10 ms and gives up after
  // 200 ticks, about two seconds. The answer is copied into the slot, while the caller's
  // references stay valid because the caller is blocked in the dialog until it closes.
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, answer] {
    if (auto* box = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(box);
      // A dialog that refuses the answer must not hang the run.
      QTimer::singleShot(3000, [answered = QPointer<T>(box)] {
        if (answered && answered->isVisible()) {
          ADD_FAILURE() << "the dialog stayed open after its answer";
          static_cast<QDialog*>(answered.data())->done(QDialog::Rejected);
        }
      });
    } else if (++*ticks > 200) {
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
  // Queued before ShowError, which does not return until the box is closed.
  AnswerModal<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = int(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  dialogs.ShowError(nullptr, QStringLiteral("Ошибка 02"));
  EXPECT_EQ(title, QStringLiteral("Veltrana"));
  EXPECT_EQ(text, QStringLiteral("Ошибка 02."));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
}

TEST(QtDialogs, ConfirmAsksYesOrNo)
{
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  // Confirm must return true for Yes and false for No.
  for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    AnswerModal<QMessageBox>([&](QMessageBox* box) {
      title = box->windowTitle();
      icon = box->icon();
      box->button(answer)->click();
    });
    EXPECT_EQ(dialogs.Confirm(nullptr, QStringLiteral("Сохранить файл?")), answer == QMessageBox::Yes);
    EXPECT_EQ(title, QStringLiteral("Confirm"));
    EXPECT_EQ(icon, QMessageBox::Question);
  }
}

// A name the user typed is shown as typed, never read as markup.
TEST(QtDialogs, BoxesShowPlainText)
{
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  const QString refused = QStringLiteral("Cannot open file \"/tmp/<b>x.png\". No such file or directory");
  const QString question = QStringLiteral("<i>Сохранить</i> файл?");
  const std::function<void()> asks[] = {
    [&] { dialogs.ShowError(nullptr, refused); },
    [&] { dialogs.Confirm(nullptr, question); },
    [&] { ShowErrorBox(nullptr, QStringLiteral("Veltrana"), refused); },
  };
  // The question keeps its text without a stop although it ends in '?', so Confirm does not apply
  // the error-box rule.
  const QString shown[] = {refused + '.', question, refused + '.'};
  for (int i = 0; i < 3; ++i) {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    AnswerModal<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      format = box->textFormat();
      // The format is read from the message label as well as the box; the label may be missing,
      // which leaves AutoText and fails the check.
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        labelFormat = label->textFormat();
      // Error boxes have an Ok button; the confirm box does not, so its No is clicked.
      QAbstractButton* answer = box->button(QMessageBox::Ok);
      (answer ? answer : box->button(QMessageBox::No))->click();
    });
    asks[i]();
    EXPECT_EQ(text, shown[i]);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(labelFormat, Qt::PlainText);
  }
}

// Each box and file dialog opens over the window that asked for it: its child, centred over it,
// above the stay-on-top windows and modal to the whole program.
TEST(QtDialogs, OpenOverTheAskingWindow)
{
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  QWidget window;
  window.setGeometry(250, 200, 300, 200);
  auto* field = new QLineEdit(&window);
  window.show();
  // Each call is given the line edit inside the window, yet the dialog's parent must be the window
  // itself.
  const std::function<void()> asks[] = {
    [&] { dialogs.ShowError(field, QStringLiteral("Ошибка")); },
    [&] { dialogs.Confirm(field, QStringLiteral("Сохранить файл?")); },
    [&] { dialogs.OpenFileName(field, QString(), QStringLiteral("PNG (*.png)")); },
    [&] { dialogs.SaveFileName(field, QStringLiteral("PNG (*.png)"), QStringLiteral("PNG")); },
  };
  for (const auto& ask : asks) {
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool onTop = false;
    QPoint offCentre;
    AnswerModal<QDialog>([&](QDialog* d) {
      parent = d->parentWidget();
      modality = d->windowModality();
      onTop = d->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      offCentre = d->frameGeometry().center() - window.frameGeometry().center();
      d->reject();
    });
    ask();
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_TRUE(onTop);
    // A tolerance of 2 pixels allows for rounding when the dialog is centred.
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
  }
}

// Types the full path into the dialog's name field and accepts it, as a user would; the folder
// the dialog shows (the one last visited, perhaps removed by an earlier test) plays no part.
void ChooseFile(QFileDialog* dialog, const QString& path)
{
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  // ASSERT_NE in a void function only returns from it, leaving the dialog open for AnswerModal's
  // later check.
  ASSERT_NE(name, nullptr);
  name->setText(path);
  static_cast<QDialog*>(dialog)->accept();
}

TEST(QtDialogs, SaveDialogAddsTheExtensionAndKeepsTheLastName)
{
  QTemporaryDir dir;
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  QStringList shownNames;
  bool asksBeforeOverwrite = true;
  const auto answer = [&](const QString& typed) {
    // typed is copied because this lambda's parameter is gone by the time the timer fires.
    AnswerModal<QFileDialog>([&, typed](QFileDialog* d) {
      shownNames.append(d->selectedFiles().value(0));
      asksBeforeOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
      ChooseFile(d, typed);
    });
  };
  // A name typed without an extension comes back with the extension exactly as passed, here upper
  // case. The dialog must not ask before overwriting.
  answer(dir.filePath(QStringLiteral("map")));
  EXPECT_EQ(dialogs.SaveFileName(nullptr, QStringLiteral("PNG (*.png)"), QStringLiteral("PNG")),
            dir.filePath(QStringLiteral("map.PNG")));
  EXPECT_FALSE(asksBeforeOverwrite);
  answer(dir.filePath(QStringLiteral("other.png")));
  dialogs.SaveFileName(nullptr, QStringLiteral("PNG (*.png)"), QStringLiteral("PNG"));
  ASSERT_EQ(shownNames.size(), 2);
  // The second dialog opens with the name the first one returned already selected.
  EXPECT_EQ(shownNames[1], dir.filePath(QStringLiteral("map.PNG")));
}

TEST(QtDialogs, OpenDialogStartsAtTheGivenFileAndTakesAMissingOne)
{
  QTemporaryDir dir;
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  QString shown;
  const QString missing = dir.filePath(QStringLiteral("missing.png"));
  AnswerModal<QFileDialog>([&](QFileDialog* d) {
    shown = d->selectedFiles().value(0);
    ChooseFile(d, missing);
  });
  // A file that does not exist is accepted and returned, and the dialog opens with the given
  // starting file selected.
  EXPECT_EQ(dialogs.OpenFileName(nullptr, dir.filePath(QStringLiteral("last.png")), QStringLiteral("PNG (*.png)")), missing);
  EXPECT_EQ(shown, dir.filePath(QStringLiteral("last.png")));
}

} // namespace
