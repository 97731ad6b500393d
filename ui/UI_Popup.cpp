/*
 * Fills a popup's template with texts, buttons and colours, then sizes the frame around them. Show
 * does the filling at once and lists the slots it used; Layout runs later, from Start, and
 * arranges just those slots, so both must read the same parts at indices 0, 1 and 2. The ShowOK
 * and No/Yes variants choose texts, colours and callback and end in Show. Presses and the back
 * operation are reported by name to the stored callback.
 */
#include "ui/UI_Popup.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "engine/ui/UIBoxCollider.h"

REGISTER_COMPONENT(UI_Popup);

namespace {

// Compares the squared distance over all four channels. The limit is a distance of about 0.0032,
// so a colour that is off by one step of 1/255 (0.0039) in a single channel already counts as
// different.
bool NearlyEqual(const engine::Color& a, const engine::Color& b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-5f;
}

// Keeps z, and ignores null so that Layout can pass parts the template may lack.
void Place(engine::Component* c, float x, float y) {
  if (c) c->transform()->set_localPosition({x, y, c->transform()->localPosition().z});
}

}  // namespace

UI_Popup* UI_Popup::Show(const std::string& title, const std::string& contents, const std::vector<std::string>& buttons,
                         const std::vector<engine::Color>& buttonColors,
                         const std::vector<engine::Color>& buttonLabelColors, ButtonCallback onButtonClick,
                         bool shadow, float autoCloseTime) {
  UI_Popup* p = UI::Show<UI_Popup>(nullptr);
  if (!p) return nullptr;
  if (!shadow && p->UI_shadow) {
    // Nothing drawn, but the touch blocker stays where it was.
    engine::UISprite* s = p->UI_shadow.get();
    // Read before the size becomes zero, because both shifts need it. The sprite goes left by the
    // width and the collider's centre goes right by the same amount: at width 1000 the sprite
    // moves by -1000 and the centre by +1000, which cancel out.
    float width = static_cast<float>(s->width());
    engine::Vector3 at = s->transform()->localPosition();
    s->transform()->set_localPosition({at.x - width, at.y, at.z});
    s->SetDimensions(0, 0);
    if (auto* blocker = s->GetComponent<engine::UIBoxCollider>()) blocker->center.x += width;
  }
  // The title and the button texts are shown as given; the contents go through Localization.
  if (p->UI_title) p->UI_title->set_text(title);
  if (p->UI_contents) {
    p->UI_contents->set_text(Localization::Get(contents));
    p->UI_contents->MakePixelPerfect();
  }
  p->_useButtons.clear();
  // Texts beyond the last slot are dropped. An empty text still uses up its index, so {"", "Yes"}
  // fills the second slot and takes the second colours.
  for (size_t i = 0; i < buttons.size() && i < p->UI_buttons.size(); ++i) {
    ComponentLinker* slot = p->UI_buttons[i].get();
    if (buttons[i].empty() || !slot) continue;
    auto* button = slot->Get<engine::UIButton>(0);
    auto* sprite = slot->Get<engine::UISprite>(1);
    auto* label = slot->Get<engine::UILabel>(2);
    if (button) button->gameObject()->SetActive(true);
    // A colour list may be shorter than the button list; the rest get the defaults.
    engine::Color color = i < buttonColors.size() ? buttonColors[i] : DEFAULT_BUTTON_COLOR;
    // This colour selects a sprite of its own instead of a tint. The name goes to the button as
    // well, so that both hold the same normal look.
    if (NearlyEqual(color, DEFAULT_BUTTON_HIGHLIGHT1_COLOR)) {
      if (sprite) sprite->set_spriteName(HIGHLIGHT1_SPRITE);
      if (button) button->normalSprite = HIGHLIGHT1_SPRITE;
    } else {
      if (sprite) sprite->set_color(color);
      if (button) button->set_defaultColor(color);
    }
    if (label) {
      label->set_text(buttons[i]);
      label->set_color(i < buttonLabelColors.size() ? buttonLabelColors[i] : DEFAULT_BUTTON_LABLE_BLACK_COLOR);
    }
    p->_useButtons.push_back(slot);
  }
  p->_onButtonClick = std::move(onButtonClick);
  if (autoCloseTime > 0) p->Invoke("OnBack", autoCloseTime);
  return p;
}

UI_Popup* UI_Popup::ShowOK(const std::string& title, const std::string& contents, bool shadow, float autoCloseTime) {
  // The typed empty function selects the overload that closes the popup by itself; there is just
  // nothing to run afterwards.
  return ShowOK(title, contents, std::function<void()>(), shadow, autoCloseTime);
}

UI_Popup* UI_Popup::ShowOK(const std::string& title, const std::string& contents, std::function<void()> onClose,
                           bool shadow, float autoCloseTime) {
  return ShowOK(
      title, contents,
      ButtonCallback([onClose = std::move(onClose)](UI_Popup* p, const std::string& name) {
        // "1" is the name reported for the first slot, "Close" the one from OnBack. Other names
        // are ignored.
        if (name != "1" && name != "Close") return;
        // Closing comes first, so onClose runs when the popup is already on its way out.
        p->Close();
        if (onClose) onClose();
      }),
      shadow, autoCloseTime);
}

UI_Popup* UI_Popup::ShowOK(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                           bool shadow, float autoCloseTime) {
  // The callback is passed on as it is, so with this overload it has to close the popup itself.
  return Show(title, contents, {"OK"}, {DEFAULT_BUTTON_HIGHLIGHT1_COLOR}, {DEFAULT_BUTTON_LABLE_WHITE_COLOR},
              std::move(onButtonClick), shadow, autoCloseTime);
}

UI_Popup* UI_Popup::ShowNoYes(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                              bool shadow) {
  return Show(title, contents, {"No", "Yes"}, {DEFAULT_BUTTON_COLOR, DEFAULT_BUTTON_COLOR},
              {DEFAULT_BUTTON_LABLE_BLACK_COLOR, DEFAULT_BUTTON_LABLE_BLACK_COLOR}, std::move(onButtonClick), shadow, 0);
}

UI_Popup* UI_Popup::ShowNoYES(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                              bool shadow) {
  return Show(title, contents, {"No", "Yes"}, {DEFAULT_BUTTON_COLOR, DEFAULT_BUTTON_HIGHLIGHT1_COLOR},
              {DEFAULT_BUTTON_LABLE_BLACK_COLOR, DEFAULT_BUTTON_LABLE_WHITE_COLOR}, std::move(onButtonClick), shadow, 0);
}

UI_Popup* UI_Popup::ShowNOYes(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                              bool shadow) {
  return Show(title, contents, {"No", "Yes"}, {DEFAULT_BUTTON_HIGHLIGHT1_COLOR, DEFAULT_BUTTON_COLOR},
              {DEFAULT_BUTTON_LABLE_WHITE_COLOR, DEFAULT_BUTTON_LABLE_BLACK_COLOR}, std::move(onButtonClick), shadow, 0);
}

void UI_Popup::UI_OnButtonClick() {
  // Current is null when no button is being clicked, and the call then does nothing.
  if (engine::UIButton* b = engine::UIButton::current) UI_OnButtonClick(b->gameObject());
}

void UI_Popup::UI_OnButtonClick(engine::GameObject* button) {
  // The name is the object's, not the label's text, so a callback does not depend on the wording
  // shown.
  if (button && _onButtonClick) _onButtonClick(this, button->name());
}

void UI_Popup::OnBack() {
  UI_BasicMonitor::OnBack();
  // Tested after the base call, so a popup that is closed by then, for example before its timer
  // fired, reports nothing.
  if (!isClose && _onButtonClick) _onButtonClick(this, "Close");
}

void UI_Popup::SetContentsColor(const engine::Color& color) {
  if (UI_contents) UI_contents->set_color(color);
}

void UI_Popup::Start() { Layout(); }

// Works in two passes: the first adds up the content height H and finds the width W, the second
// walks y down from H / 2 with the same spacings. A spacing changed in one pass must be changed in
// the other, or the content drifts off centre. Without a contents label nothing is laid out.
void UI_Popup::Layout() {
  engine::UILabel* contents = UI_contents.get();
  if (!contents) return;
  const int n = static_cast<int>(_useButtons.size());
  const bool hasTitle = UI_title && !UI_title->text().empty();
  // The width comes first, because wrapping raises the height that the next test reads.
  if (contents->width() > CONTENTS_MAX_SIZE.x) {
    contents->set_overflowMethod(engine::UILabelOverflow::ResizeHeight);
    contents->set_width(static_cast<int>(CONTENTS_MAX_SIZE.x));
  }
  if (contents->height() > CONTENTS_MAX_SIZE.y) {
    contents->set_overflowMethod(engine::UILabelOverflow::ShrinkContent);
    contents->SetDimensions(static_cast<int>(CONTENTS_MAX_SIZE.x), static_cast<int>(CONTENTS_MAX_SIZE.y));
  }
  // One line spacing is taken off, so that it does not add to the margin below: a height of 24
  // with a spacing of 4 counts as 20.
  const float c = static_cast<float>(contents->height() - contents->spacingY());
  const float titleHeight = hasTitle ? static_cast<float>(UI_title->height()) : 0;
  const float lineHeight = UI_titleLine ? static_cast<float>(UI_titleLine->height()) : 0;
  float W, H, bottom;
  if (!hasTitle) {
    W = std::max(FRAME_MIN_WIDTH, static_cast<float>(contents->width()));
    H = c;
    bottom = TITLE_BOTTOM_SPACE;
  } else {
    W = std::max({FRAME_MIN_WIDTH, static_cast<float>(UI_title->width()), static_cast<float>(contents->width())});
    H = titleHeight + TITLE_BOTTOM_SPACE + TITLE_LINE_TOP_SPACE + lineHeight + TITLE_LINE_BOTTOM_SPACE +
        CONTENTS_TOP_SPACE + c;
    bottom = CONTENTS_BOTTOM_SPACE;
  }
  float R = 0;
  if (n > 0) {
    // n buttons have n - 1 gaps between them. Two buttons 200 wide with a gap of 30 give 230 * 2 -
    // 30 = 430.
    R = (BUTTON_SIZE.x + BUTTON_WIDTH_SPACE) * n - BUTTON_WIDTH_SPACE;
    // The margin under the text now lies inside H, above the row, and the row's own margin becomes
    // the frame's lower one.
    H += bottom + BUTTON_TOP_SPACE + BUTTON_SIZE.y;
    bottom = BUTTON_BOTTOM_SPACE;
    W = std::max(W, R);
  }
  const float top = H / 2;
  float y;
  if (!hasTitle) {
    Place(contents, 0, top);
    if (UI_titleLine) UI_titleLine->gameObject()->SetActive(false);
    y = top - (TITLE_BOTTOM_SPACE + c);
  } else {
    Place(UI_title.get(), 0, top);
    y = top - (TITLE_BOTTOM_SPACE + titleHeight + TITLE_LINE_TOP_SPACE);
    Place(UI_titleLine.get(), 0, y);
    y -= TITLE_LINE_BOTTOM_SPACE + lineHeight + CONTENTS_TOP_SPACE;
    Place(contents, 0, y);
    y -= CONTENTS_BOTTOM_SPACE + c;
  }
  if (n == 0) {
    if (UI_buttonFrame) UI_buttonFrame->gameObject()->SetActive(false);
  } else {
    // x is a button's left edge. The row of 430 starts at -215, and its second button at 15.
    float x = -R / 2;
    const int bw = static_cast<int>(BUTTON_SIZE.x), bh = static_cast<int>(BUTTON_SIZE.y);
    for (ComponentLinker* slot : _useButtons) {
      auto* button = slot->Get<engine::UIButton>(0);
      auto* sprite = slot->Get<engine::UISprite>(1);
      auto* label = slot->Get<engine::UILabel>(2);
      Place(button, x, y - BUTTON_TOP_SPACE);
      if (auto* area = button ? button->GetComponent<engine::UIBoxCollider>() : nullptr) {
        // The button's position is its top-left corner, so the touch area is centred half a size
        // to the right and down.
        area->center = {BUTTON_SIZE.x / 2, -BUTTON_SIZE.y / 2, 0};
        area->size = {BUTTON_SIZE.x, BUTTON_SIZE.y, 0};
      }
      if (sprite) sprite->SetDimensions(bw, bh);
      if (label) {
        Place(label, BUTTON_SIZE.x / 2, -BUTTON_SIZE.y / 2);
        label->SetDimensions(bw - 10, bh - 10);
      }
      x += BUTTON_SIZE.x + BUTTON_WIDTH_SPACE;
    }
  }
  float F = std::max(FRAME_MIN_WIDTH, W);
  // Placed before the side margins are added, so it stands above the content's right edge, inside
  // the frame's.
  Place(UI_quitButton.get(), F / 2, top);
  F += 2 * FRAME_WIDTH_SPACE;
  if (hasTitle && UI_titleLine) UI_titleLine->set_width(static_cast<int>(F));
  const int fw = static_cast<int>(F), fh = static_cast<int>(H + bottom + TITLE_TOP_SPACE);
  if (UI_frame) {
    Place(UI_frame.get(), 0, top + TITLE_TOP_SPACE);
    UI_frame->SetDimensions(fw, fh);
  }
  if (UI_frameGuide) {
    // One unit higher and two larger, so it shows by one unit all round.
    Place(UI_frameGuide.get(), 0, top + TITLE_TOP_SPACE + 1);
    UI_frameGuide->SetDimensions(fw + 2, fh + 2);
  }
  if (UI_frameShadow) {
    Place(UI_frameShadow.get(), 5, top + TITLE_TOP_SPACE - 5);
    UI_frameShadow->SetDimensions(fw, fh);
  }
  if (n > 0 && UI_buttonFrame) {
    // This is the frame's lower edge: its top less its height leaves top - H - bottom, and H is
    // twice top.
    Place(UI_buttonFrame.get(), 0, -(top + bottom));
    UI_buttonFrame->SetDimensions(fw, static_cast<int>(bottom + BUTTON_SIZE.y + BUTTON_TOP_SPACE +
                                                       BUTTON_FRAME_HEIGHT_OFFSET));
  }
}
