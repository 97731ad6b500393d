// The garage screen of scene "Garage": the selected motorbike with its rider
// on the showroom stand, and three sliding lists of what the player owns:
// motorbikes with their stat bars, suits and helmets. Choosing an entry
// selects and stores it; a motorbike also takes the stand. Back closes an
// open list, and from the overview returns to the lobby.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/scene/Transform.h"
#include "menus/ShopInside.h"
#include "ui/UI_BasicMonitor.h"

class AudioObject;
class UIScrollViewHelperUILinker;
class UI_Shop_MotorbikeUILinker;
class UI_Shop_UILinker;
class UI_Top;

class UI_Garage : public UI_BasicMonitor {
 public:
  static constexpr int BOTTOM_SIZE = 5;
  static constexpr int INSIDE_SIZE = 3;
  static inline const engine::Color TITLE_FRAME_COLOR{48 / 255.0f, 143 / 255.0f, 203 / 255.0f, 1};
  static constexpr float IMAGE_HEIGHT = 100;
  // The live garage screen.
  static inline engine::Ref<UI_Garage> Instance;

  // ---- authored
  engine::Ref<engine::Light> light;
  std::string audioID;
  engine::Ref<engine::Transform> motorbikeStand;
  std::vector<ShopCameraEffect> cameraEffects;
  std::vector<ShopBottom> UI_bottoms;
  std::vector<ShopInside> UI_insides;

  // ---- state
  engine::Ref<AudioObject> BGM;
  int inside = -1;

  // The first row a list shows for a selection: the row before it.
  static int FirstRow(int selection) { return selection > 0 ? selection - 1 : 0; }
  // Base + step x the levels there are entries for (none below level 1).
  static float UpgradedValue(float base, float step, int level, int entries);

  // The owned items the lists show, as positions in the owned lists: only
  // those whose catalogue entry exists.
  const std::vector<int>& motorbikeRows() const { return _motorbikeRows; }
  const std::vector<int>& suitRows() const { return _suitRows; }
  const std::vector<int>& helmetRows() const { return _helmetRows; }
  // The row each list was opened at (the list itself may scroll the last rows into its view instead).
  int openRow(int list) const { return list >= 0 && list < INSIDE_SIZE ? _openRows[static_cast<size_t>(list)] : 0; }

  void UI_OnMotorbikeClick() { ShowInside(0); }
  void UI_OnSuitClick() { ShowInside(1); }
  void UI_OnHelmetClick() { ShowInside(2); }
  // The riders tab: no list, only the note that there is nothing to choose yet.
  static constexpr int RIDERS_INSIDE = INSIDE_SIZE;
  void UI_OnRidersClick() { ShowInside(RIDERS_INSIDE); }
  engine::Ref<engine::GameObject> ridersNote;
  // Select the entry of the row; a motorbike also takes the stand.
  void UI_OnMotorbikeSelectClick(UIScrollViewHelperUILinker* row);
  void UI_OnSuitSelectClick(UIScrollViewHelperUILinker* row);
  void UI_OnHelmetSelectClick(UIScrollViewHelperUILinker* row);
  void ShowInside(int index);
  void OnQuit();
  void OnLeave() override;
  void OnReturn() override;
  void OnBack() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("light", &UI_Garage::light).field("audioID", &UI_Garage::audioID);
    f.field("motorbikeStand", &UI_Garage::motorbikeStand).field("cameraEffects", &UI_Garage::cameraEffects);
    f.field("UI_bottoms", &UI_Garage::UI_bottoms).field("UI_insides", &UI_Garage::UI_insides);
    f.method("UI_OnMotorbikeClick", &UI_Garage::UI_OnMotorbikeClick);
    f.method("UI_OnRidersClick", &UI_Garage::UI_OnRidersClick).field("ridersNote", &UI_Garage::ridersNote);
    f.method("UI_OnSuitClick", &UI_Garage::UI_OnSuitClick).method("UI_OnHelmetClick", &UI_Garage::UI_OnHelmetClick);
  }

 private:
  void ShowSelected();
  void CheckOwned();
  void FillMotorbikeRow(UIScrollViewHelperUILinker* linker);
  void FillItemRow(UIScrollViewHelperUILinker* linker, bool helmet);
  void RefreshList(int index);
  std::vector<int> _motorbikeRows, _suitRows, _helmetRows;
  std::array<int, INSIDE_SIZE> _openRows{};
  engine::Ref<UI_Top> _top;
};
