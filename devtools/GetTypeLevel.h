// A level-design reader kept from the puzzle template: downloads one sheet of
// level numbers and collects its five level columns into integer lists.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "devtools/CSVOnlineReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class ScanLevel {
 public:
  int boomLevel = 0;
  int CageLevel = 0;
  int Sleep = 0;
  int Egg = 0;
  int LockStandLevel = 0;

  ScanLevel() = default;
  // Reads the columns in order; the first missing column or bad number ends
  // the reading and leaves the rest at 0.
  explicit ScanLevel(const CSVOnlineReader::Row& dict);
};

class LevelType {
 public:
  std::vector<int> boomLevel, cageLevel, sleepLevel, eggLevel, lockStandLevel;

  template <class F>
  static void Declare(F& f) {
    f.field("boomLevel", &LevelType::boomLevel).field("cageLevel", &LevelType::cageLevel);
    f.field("sleepLevel", &LevelType::sleepLevel).field("eggLevel", &LevelType::eggLevel);
    f.field("lockStandLevel", &LevelType::lockStandLevel);
  }
};

class GetTypeLevel : public engine::Component {
 public:
  std::string docID;
  int sheetID = 0;
  std::vector<ScanLevel> lsScanLevels;
  LevelType lsLevelType;

  template <class F>
  static void Declare(F& f) {
    f.field("docID", &GetTypeLevel::docID).field("sheetID", &GetTypeLevel::sheetID);
    f.field("lsLevelType", &GetTypeLevel::lsLevelType);
  }

  // Starts the download of tab `sheetID` of document `dataID`; the rows land
  // in a later frame, without holding up the frame loop.
  void LoadData(const std::string& dataID);
  // Appends every scanned level's five values to the five lists.
  void Soft();
  bool loading() const { return static_cast<bool>(pending_); }

  void Update() override;

 private:
  std::shared_ptr<CSVOnlineReader::SheetDownload> pending_;
};
