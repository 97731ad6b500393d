// A reward popup: an item picture and a signed amount ("+1,500") or a
// translated text, played with a sound; the back key closes it.
#pragma once
#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UI_BasicMonitor.h"

class UI_ProductPopup : public UI_BasicMonitor {
 public:
  std::string SHOW_AUDIO_ID = "efx_ui_buy_get_05";
  int IMAGE_HEIGHT = 100;
  // The popup that woke last (kept after it closed).
  static inline engine::Ref<UI_ProductPopup> instance;

  engine::Ref<engine::UISprite> UI_image;
  engine::Ref<engine::UILabel> UI_contents;

  static UI_ProductPopup* Show(const std::string& image, int amount);
  static UI_ProductPopup* Show(const std::string& image, const std::string& text);
  void OnBack() override { Close(); }

  void Awake() override;
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("SHOW_AUDIO_ID", &UI_ProductPopup::SHOW_AUDIO_ID);
    f.field("IMAGE_HEIGHT", &UI_ProductPopup::IMAGE_HEIGHT);
    f.field("UI_image", &UI_ProductPopup::UI_image);
    f.field("UI_contents", &UI_ProductPopup::UI_contents);
  }

 private:
  std::string _image;
  int _intValue = 0;
  std::string _stringValue;  // empty: show the amount
};
