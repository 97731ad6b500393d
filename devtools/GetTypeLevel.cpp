/*
 * LoadData starts a download and Update polls it each frame. Once it is done, every row becomes a
 * ScanLevel and Soft spreads the values over the five lists, where one index stands for one row of
 * a load.
 */
#include "devtools/GetTypeLevel.h"

REGISTER_COMPONENT(GetTypeLevel);

ScanLevel::ScanLevel(const CSVOnlineReader::Row& dict) {
  const std::pair<const char*, int*> columns[] = {{"Boom", &boomLevel},
                                                  {"CageLevel", &CageLevel},
                                                  {"Sleep Level", &Sleep},
                                                  {"Egg Level", &Egg},
                                                  {"LockStandLevel", &LockStandLevel}};
  // The table's order matters: a row without "Sleep Level" keeps its first two values and leaves
  // the last three at 0.
  for (auto& [name, field] : columns) {
    auto cell = dict.find(name);
    if (cell == dict.end() || !CsvFieldTable<ScanLevel>::Convert(cell->second, *field)) return;
  }
}

void GetTypeLevel::LoadData(const std::string& dataID) {
  lsScanLevels.clear();
  // Replaces a download still in progress, whose rows are then never collected.
  pending_ = CSVOnlineReader::ReadGSheet(dataID, sheetID);
}

void GetTypeLevel::Update() {
  if (!pending_ || !pending_->done()) return;
  auto download = std::move(pending_);
  pending_ = nullptr;
  lsScanLevels.clear();
  for (auto& row : download->rows()) lsScanLevels.emplace_back(row);
  Soft();
}

void GetTypeLevel::Soft() {
  for (auto& s : lsScanLevels) {
    lsLevelType.boomLevel.push_back(s.boomLevel);
    lsLevelType.cageLevel.push_back(s.CageLevel);
    lsLevelType.sleepLevel.push_back(s.Sleep);
    lsLevelType.eggLevel.push_back(s.Egg);
    lsLevelType.lockStandLevel.push_back(s.LockStandLevel);
  }
}
