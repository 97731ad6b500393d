// A tutorial over the current screens: each step darkens everything but one
// rectangle (the embedded spotlight), shows a speech bubble with the rider's
// picture, and waits for a named button below to be pressed or for the
// player to move on (the tutorial's next control or the back key). After the
// last step it closes. Its start and end are reported as retention events.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "ui/UI_BasicMonitor.h"
#include "ui/UI_Focus.h"
#include "ui/UI_Message.h"

class UI_Tutorial : public UI_BasicMonitor {
 public:
  // One step.
  struct Order {
    std::string uiButton;  // a button object's name; the step then waits for it
    engine::Rect focusRect;  // x and y: the centre
    bool focusThrough = false;
    std::string messageContents;  // translation key
    UI_Message::PointPosition messagePointPosition = UI_Message::PointPosition::Top;
    float messagePointPositionRatio = 0.5f;
    int messageLimitWidth = -1;
    engine::Vector3 messagePosition;

    template <class F>
    static void Declare(F& f) {
      f.field("uiButton", &Order::uiButton).field("focusRect", &Order::focusRect);
      f.field("focusThrough", &Order::focusThrough).field("messageContents", &Order::messageContents);
      f.field("messagePointPosition", &Order::messagePointPosition);
      f.field("messagePointPositionRatio", &Order::messagePointPositionRatio);
      f.field("messageLimitWidth", &Order::messageLimitWidth).field("messagePosition", &Order::messagePosition);
    }
  };

  static inline const std::string ICON_NAME = "Image - Explain Rider (256)";
  static constexpr int ICON_HEIGHT = 80;
  // The tutorial that woke last.
  static inline engine::Ref<UI_Tutorial> instance;

  engine::Ref<UI_Focus> UI_focus;
  engine::Ref<engine::GameObject> UI_nextButton;

  // Opens the tutorial with no parent and gives it its steps.
  static UI_Tutorial* Show(std::vector<Order> orders);
  // The back key, the next control and the bubble's button: the next step,
  // unless the step waits for its button.
  void OnBack() override;

  int orderIndex() const { return _orderIndex; }
  bool nextEnable() const { return _nextEnable; }
  UI_Message* message() const { return _ui_Message.get(); }

  void Awake() override;
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_focus", &UI_Tutorial::UI_focus).field("UI_nextButton", &UI_Tutorial::UI_nextButton);
  }

 protected:
  void OnClose() override;

 private:
  void ShowNextOrder();
  std::vector<Order> _orders;
  int _orderIndex = -1;
  engine::Ref<UI_Message> _ui_Message;
  bool _nextEnable = true;
};
