/*
 * Keeps the version code current when first asked, so later versions still answer with that
 * earlier one.
 */
#include "services/Config.h"

#include "services/StringHelper.h"
#include "services/TavroPlayerPrefs.h"

int Config::VersionFirstInstall() {
  int stored = TavroPlayerPrefs::GetInt(StringHelper::VERSION_FIRST_INSTALL, 0);
  if (stored != 0) return stored;
  TavroPlayerPrefs::SetInt(StringHelper::VERSION_FIRST_INSTALL, versionCode);
  return versionCode;
}
