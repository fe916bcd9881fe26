// Saves from the windows with a system call failed underneath: what the user is told and whether
// the map stays marked changed follow what is on disk.

#include "MapFixtures.h"
#include "SystemCallFaults.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QFile>

#include <cerrno>

namespace {

// The new map is in place, but its folder's sync failed: the user hears that it is saved and
// may not survive a power cut, and the map stays changed so that the next close asks again.
TEST_F(WindowsTest, AFailedFolderSyncSaysSavedAndKeepsTheMapChanged)
{
  W->NewMap(0);
  W->FormEdit->PaintAt({}, 8 * 3 + 2, 8 * 4 + 2);
  ASSERT_TRUE(W->Doc.Modified);
  const QString path = W->PathOf(QStringLiteral("map.png"));
  W->Dialogs.SaveAnswers = {path};
  // The first sync is the new file's, the second its folder's.
  FailNthCall(TSystemCall::Fsync, 2, EIO);
  W->Form1->N5->trigger();
  const bool fired = Fired(TSystemCall::Fsync);
  ClearFaults();
  EXPECT_TRUE(fired);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(W->Doc.Modified);
  ASSERT_EQ(W->Dialogs.Errors.size(), 1);
  EXPECT_EQ(W->Dialogs.Errors[0], QStringLiteral("File \"") + path +
                                     QStringLiteral("\" is saved, but the sync of its folder failed. Input/output "
                                                    "error. Save again so that the save survives a power cut."));

  // A save that fails before the rename keeps the old message.
  W->Dialogs.SaveAnswers = {path};
  FailNthCall(TSystemCall::Renameat, 1, EIO);
  W->Form1->N5->trigger();
  ClearFaults();
  EXPECT_TRUE(W->Doc.Modified);
  ASSERT_EQ(W->Dialogs.Errors.size(), 2);
  EXPECT_EQ(W->Dialogs.Errors[1], QStringLiteral("Cannot create file \"") + path +
                                     QStringLiteral("\". Input/output error"));
}

} // namespace
