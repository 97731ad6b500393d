/*
 * Show opens the popup and stores what it should display; Start, which must run after that, turns
 * the stored values into the picture, the label and a sound. Both Show forms set the amount and
 * the text, because Start prefers the text whenever it isn't empty.
 */
#include "ui/UI_ProductPopup.h"

#include "core/AudioController.h"
#include "core/Localization.h"
#include "engine/core/NumberFormat.h"

REGISTER_COMPONENT(UI_ProductPopup);

UI_ProductPopup* UI_ProductPopup::Show(const std::string& image, int amount) {
  UI_ProductPopup* p = UI::Show<UI_ProductPopup>(nullptr);
  if (!p) return nullptr;
  p->_image = image;
  p->_intValue = amount;
  p->_stringValue.clear();
  return p;
}

UI_ProductPopup* UI_ProductPopup::Show(const std::string& image, const std::string& text) {
  UI_ProductPopup* p = UI::Show<UI_ProductPopup>(nullptr);
  if (!p) return nullptr;
  p->_image = image;
  p->_intValue = 0;
  p->_stringValue = text;
  return p;
}

void UI_ProductPopup::Awake() {
  UI_BasicMonitor::Awake();
  instance = this;
}

void UI_ProductPopup::Start() {
  if (UI_image) {
    UI_image->set_spriteName(_image);
    UI_image->set_keepAspectRatio(engine::UIAspect::Free);
    // Takes the sprite's own size while the aspect is free; locking to height afterwards lets
    // set_height scale the width in proportion.
    UI_image->MakePixelPerfect();
    UI_image->set_keepAspectRatio(engine::UIAspect::BasedOnHeight);
    UI_image->set_height(IMAGE_HEIGHT);
  }
  if (UI_contents) {
    if (!_stringValue.empty()) {
      UI_contents->set_text(Localization::Get(_stringValue));
    } else {
      std::string text(1, _intValue >= 0 ? '+' : '-');
      // Widened before negating, since -2147483648 has no positive int counterpart; the sign is
      // already in the text.
      long long magnitude = _intValue < 0 ? -static_cast<long long>(_intValue) : _intValue;
      engine::NumberFormat::AppendN0(text, magnitude);
      UI_contents->set_text(text);
    }
  }
  if (AudioController* sound = AudioController::instance()) sound->Play(SHOW_AUDIO_ID, nullptr);
}
