/*
 * Opens a bubble and fits its frame, icon and pointer to the translated text. Show stores the
 * settings and prepares the icon; measuring and placing happen in ContentsRefresh, which Start
 * runs first and OnActivate repeats on later activations. ContentsRefresh works from the stored
 * text, side, ratio and width limit, so these must be set before it runs. A timed close goes
 * through OnBack, which leaves the decision to the callback if there is one.
 */
#include "ui/UI_Message.h"

#include "core/AudioController.h"
#include "core/Localization.h"
#include "engine/scene/Resources.h"

REGISTER_COMPONENT(UI_Message);

namespace {
constexpr float kPointerGap = 11;  // from the frame's edge to the pointer's tip
}

UI_Message* UI_Message::Show(engine::Component* parent, const std::string& icon, int iconHeight,
                             const std::string& contents, PointPosition pointPosition, float pointPositionRatio,
                             ButtonCallback onButtonClick, int limitWidth, float autoCloseTime) {
  UI_Message* m = UI::Show<UI_Message>(parent);
  if (!m) return nullptr;
  engine::UISprite* iconSprite = m->UI_icon.get();
  if (iconSprite) iconSprite->set_spriteName(icon);
  if (iconSprite && !icon.empty() && iconSprite->atlas() && iconSprite->atlas()->HasSprite(icon)) {
    // The aspect is freed so that the picture's own size can be taken, then bound to the height so
    // that the width follows: a square picture given height 35 ends 35 wide.
    iconSprite->set_keepAspectRatio(engine::UIAspect::Free);
    iconSprite->MakePixelPerfect();
    iconSprite->set_keepAspectRatio(engine::UIAspect::BasedOnHeight);
    iconSprite->set_height(iconHeight);
  } else if (iconSprite) {
    engine::Destroy(iconSprite->gameObject());
    // ContentsRefresh picks its layout by this reference, so it is cleared along with the object.
    m->UI_icon = nullptr;
  }
  m->_contents = contents;
  m->_onButtonClick = std::move(onButtonClick);
  m->_pointPosition = pointPosition;
  m->_pointPositionRatio = pointPositionRatio;
  m->_limitWidth = limitWidth;
  // Zero or less sets no timer. The string is the name that Declare registers.
  if (autoCloseTime > 0) m->Invoke("OnBack", autoCloseTime);
  return m;
}

UI_Message* UI_Message::Show(engine::Component* parent, const std::string& contents, PointPosition pointPosition,
                             float pointPositionRatio, ButtonCallback onButtonClick, int limitWidth,
                             float autoCloseTime) {
  // The empty icon name makes the full Show remove the icon, so the height passed here has no
  // effect.
  return Show(parent, std::string(), ICON_HEIGHT, contents, pointPosition, pointPositionRatio,
              std::move(onButtonClick), limitWidth, autoCloseTime);
}

void UI_Message::Start() {
  _started = true;
  ContentsRefresh();
  if (AudioController* sound = AudioController::instance()) sound->Play(SHOW_AUDIO_ID, nullptr);
}

void UI_Message::OnActivate() {
  UI::OnActivate();
  // Before Start has run there is no layout to repeat; Start makes the first one itself.
  if (_started) ContentsRefresh();
}

void UI_Message::ContentsRefresh(PointPosition pointPosition, float pointPositionRatio) {
  _pointPosition = pointPosition;
  _pointPositionRatio = pointPositionRatio;
  ContentsRefresh();
}

void UI_Message::ContentsRefresh() {
  engine::UILabel* label = UI_contents.get();
  if (!label) return;
  // An earlier refresh may have left the label at a fixed width, and the limit has to be compared
  // with the natural width.
  label->set_overflowMethod(engine::UILabelOverflow::ResizeFreely);
  label->set_text(Localization::Get(_contents));
  label->MakePixelPerfect();
  if (_limitWidth != -1 && _limitWidth < label->width()) {
    label->set_overflowMethod(engine::UILabelOverflow::ResizeHeight);
    label->set_width(_limitWidth);
    label->MakePixelPerfect();
  }
  float w = static_cast<float>(label->width()), h = static_cast<float>(label->height());
  engine::Vector3 lp = label->transform()->localPosition();
  if (!UI_icon) {
    label->transform()->set_localPosition({-w / 2, lp.y, lp.z});
  } else {
    float iconWidth = static_cast<float>(UI_icon->width());
    // Icon and gap widen the row, so the text starts half of both further right. With a text 100
    // wide and an icon 35 wide, x is -50 + 27.5 = -22.5, the icon goes to -42.5, and the text ends
    // at 77.5, half of the whole 155.
    float x = -w / 2 + (ICON_SPACE + iconWidth) / 2;
    label->transform()->set_localPosition({x, lp.y, lp.z});
    engine::Vector3 ip = UI_icon->transform()->localPosition();
    UI_icon->transform()->set_localPosition({x - ICON_SPACE, ip.y, ip.z});
    w = ICON_SPACE + iconWidth + w;
    h = std::max(h, static_cast<float>(UI_icon->height()));
  }
  w += 2 * FRAME_WIDHT_SPACE;
  h += 2 * FRAME_HEIGHT_SPACE;
  int wi = static_cast<int>(w), hi = static_cast<int>(h);
  if (UI_frame) UI_frame->SetDimensions(wi, hi);
  if (UI_frameShadow) UI_frameShadow->SetDimensions(wi, hi);
  if (UI_frameBoxCollider) UI_frameBoxCollider->size = {w, h, 0};
  if (UI_frameGuide) UI_frameGuide->SetDimensions(static_cast<int>(w + 2), static_cast<int>(h + 2));
  if (UI_quitButton)
    UI_quitButton->transform()->set_localPosition({w / 2 + CLOSE_BUTTON_SPACE.x, h / 2 + CLOSE_BUTTON_SPACE.y, 0});
  engine::Vector3 point;
  engine::Vector3 euler{0, 0, 0};
  engine::Vector3 scale{1, 1, 1};
  // The ratio runs from left to right on Top and Bottom, and from the top down on Left and Right.
  float ratio = _pointPositionRatio;
  switch (_pointPosition) {
    case PointPosition::Top:
      point = {-w / 2 + w * ratio, h / 2 + kPointerGap, 0};
      break;
    case PointPosition::Bottom:
      point = {-w / 2 + w * ratio, -h / 2 - kPointerGap, 0};
      scale.y = -1;
      break;
    case PointPosition::Left:
      point = {-w / 2 - kPointerGap, h / 2 - h * ratio, 0};
      euler.z = 90;
      break;
    case PointPosition::Right:
      point = {w / 2 + kPointerGap, h / 2 - h * ratio, 0};
      euler.z = -90;
      break;
  }
  if (UI_point) {
    UI_point->transform()->set_localPosition(point);
    UI_point->transform()->set_localEulerAngles(euler);
    UI_point->transform()->set_localScale(scale);
  }
  // The opposite offset cancels the pointer's own: a tip at (0, -41) puts the container at (0,
  // 41).
  if (UI_action) UI_action->transform()->set_localPosition({-point.x, -point.y, -point.z});
}

void UI_Message::OnBack() {
  // A timer set by Show can still fire after a manual close; the callback must not hear of it
  // then.
  if (isClose) return;
  if (_onButtonClick) {
    _onButtonClick(this, "Close");
    return;
  }
  Close();
}
