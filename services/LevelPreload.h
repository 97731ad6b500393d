// The next-level preloader of the race request: the road a few steps ahead
// of the player's campaign position whose map resource the resource cache
// should keep ready. Only the target is kept here; the download loop belongs
// to the resource cache, which this build does not start.
#pragma once

class LevelPreload {
 public:
  // Roads ahead of the campaign cursor that are kept ready.
  static constexpr int LEVEL_AHEAD = 4;

  // The target becomes the campaign cursor's road + 4.
  void ReloadLevel();
  int preloadLevel() const { return _preloadLevel; }

 private:
  int _preloadLevel = 0;
};
