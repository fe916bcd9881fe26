/*
 * Joins the product folder that XdgFolder finds under the state home with the recovery folder's
 * name; ChooseRecoveryFolder supplies the environment and home.
 */
#include "RecoveryLocation.h"

#include "UserFolders.h"

namespace {

constexpr const char* ProductFolder = "Veltrana";
constexpr const char* DefaultStateFolder = ".local/state";
constexpr const char* RecoveryFolderName = "recovery";

} // namespace

std::string RecoveryFolderPath(const std::string& stateHome, const std::string& home)
{
  const std::string product = XdgFolder(stateHome, home, DefaultStateFolder, ProductFolder);
  // An empty product folder stays empty rather than becoming the bare "/recovery" at the
  // filesystem root.
  return product.empty() ? "" : product + "/" + RecoveryFolderName;
}

std::string ChooseRecoveryFolder()
{
  return RecoveryFolderPath(EnvironmentValue("XDG_STATE_HOME"), UserHomeFolder());
}
