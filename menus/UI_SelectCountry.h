// The country picker: a list of rows of flags; the flag the player clicks
// becomes the player's country, which the world-record scores carry.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/UISprite.h"
#include "menus/UI_SelectCountry_UILinker.h"
#include "ui/UIScrollViewHelper.h"
#include "ui/UI_BasicMonitor.h"

class UI_SelectCountry : public UI_BasicMonitor {
 public:
  int WIDTH_COUNT = 5;
  engine::Vector3 BOX_COLLIDER_SIZE{0, 0, 0};
  engine::Ref<engine::UISprite> UI_titleFlag;
  engine::Ref<UIScrollViewHelper> UI_scrollViewHelper;
  engine::Ref<engine::GameObject> UI_flagBase;
  bool clear = false;
  bool update = false;
  std::function<void()> onChange;

  static UI_SelectCountry* Show(std::function<void()> onChange);
  // Rows of the list for that many countries: count / width + 1.
  static int RowCount(int countries, int width) { return width > 0 ? countries / width + 1 : 0; }
  // The first row shown: three above the current country's row, at least 0.
  static int FirstRow(int countryIndex, int width);

  void UI_OnFlagClick(UI_SelectCountry_FlagUILinker* cell);
  void OnBack() override;
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    using T = UI_SelectCountry;
    UI_BasicMonitor::Declare(f);
    f.field("WIDTH_COUNT", &T::WIDTH_COUNT).field("BOX_COLLIDER_SIZE", &T::BOX_COLLIDER_SIZE);
    f.field("UI_titleFlag", &T::UI_titleFlag).field("UI_scrollViewHelper", &T::UI_scrollViewHelper);
    f.field("UI_flagBase", &T::UI_flagBase);
  }

 private:
  void ShowCountry();
  void FillRow(UIScrollViewHelperUILinker* row);
};
