// The file dialogs look at a folder by names and file kinds only: no file in it is ever opened,
// since a read of some files (/proc/kmsg) never returns.

#include "Dialogs.h"
#include "NameOnlyIconProvider.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr int PollMs = 10;
constexpr int MaxPolls = 500;
constexpr std::size_t EventBufferBytes = 64 * 1024;
// The folder's map and subfolder; "notes" is left out by the dialogs' *.png filter, yet looked at.
constexpr int ShownEntries = 2;

// Reports the names of the files in one folder that anyone opened since the last call.
class TOpenWatch {
public:
  explicit TOpenWatch(const QString& folder) : Fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
  {
    EXPECT_GE(::inotify_add_watch(Fd, folder.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS), 0);
  }
  ~TOpenWatch() { ::close(Fd); }
  TOpenWatch(const TOpenWatch&) = delete;
  TOpenWatch& operator=(const TOpenWatch&) = delete;

  QStringList OpenedFiles()
  {
    QStringList names;
    std::vector<char> buffer(EventBufferBytes);
    ssize_t n;
    while ((n = ::read(Fd, buffer.data(), buffer.size())) > 0) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        if (event->len > 0 && !(event->mask & IN_ISDIR))
          names.append(QString::fromLocal8Bit(event->name));
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    names.removeDuplicates();
    return names;
  }

private:
  int Fd;
};

class FileDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Folder.isValid());
    std::ofstream(Folder.filePath(QStringLiteral("map.png")).toStdString()) << "\x89PNG\r\n\x1a\n";
    std::ofstream(Folder.filePath(QStringLiteral("notes")).toStdString()) << "plain text";
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("sub")));
  }

  QFileInfoList Entries() const
  {
    return QDir(Folder.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }

  QTemporaryDir Folder;
};

TEST_F(FileDialogTest, IconProviderDecidesByNameAndKind)
{
  TOpenWatch watch(Folder.path());
  // The watch sees Qt's own provider sniff the files, so it would see ours do it too.
  const QFileIconProvider sniffing;
  for (const QFileInfo& info : Entries())
    sniffing.type(info);
  EXPECT_TRUE(watch.OpenedFiles().contains(QStringLiteral("notes")));

  const TNameOnlyIconProvider provider;
  for (const QFileInfo& info : Entries()) {
    EXPECT_FALSE(provider.icon(info).isNull()) << info.fileName().toStdString();
    EXPECT_FALSE(provider.type(info).isEmpty()) << info.fileName().toStdString();
  }
  EXPECT_EQ(provider.type(QFileInfo(Folder.filePath(QStringLiteral("sub")))), QStringLiteral("Folder"));
  EXPECT_EQ(provider.type(QFileInfo(Folder.filePath(QStringLiteral("map.png")))), QStringLiteral("PNG image"));
  EXPECT_EQ(watch.OpenedFiles(), QStringList());
}

// Both dialogs list the folder, show every icon and type, and complete a typed name.
TEST_F(FileDialogTest, DialogsOpenNoFile)
{
  TQtDialogs dialogs(QStringLiteral("Veltrana"));
  const QString start = Folder.filePath(QStringLiteral("map.png"));
  for (const bool save : {false, true}) {
    TOpenWatch watch(Folder.path());
    int listed = 0;
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        if (++polls > MaxPolls)
          poll.stop(), ADD_FAILURE() << "no file dialog appeared";
        return;
      }
      if (save)
        dialog->setDirectory(Folder.path());
      auto* model = dialog->findChild<QFileSystemModel*>();
      ASSERT_NE(model, nullptr);
      const QModelIndex folder = model->index(Folder.path());
      if (model->rowCount(folder) < ShownEntries && ++polls <= MaxPolls)
        return;
      poll.stop();
      listed = model->rowCount(folder);
      for (int row = 0; row < listed; ++row)
        for (int column = 0; column < model->columnCount(folder); ++column) {
          model->data(model->index(row, column, folder), Qt::DecorationRole);
          model->data(model->index(row, column, folder), Qt::DisplayRole);
        }
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("no"));
      QApplication::processEvents();
      dialog->reject();
    });
    poll.start(PollMs);
    if (save)
      dialogs.SaveFileName(nullptr, QStringLiteral("PNG (*.png)"), QStringLiteral("PNG"));
    else
      dialogs.OpenFileName(nullptr, start, QStringLiteral("PNG (*.png)"));
    EXPECT_EQ(listed, ShownEntries) << (save ? "save" : "open");
    EXPECT_EQ(watch.OpenedFiles(), QStringList()) << (save ? "save" : "open");
  }
}

} // namespace
