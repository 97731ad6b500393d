/*
 * Plays a list of steps one after another over the open screens. ShowNextOrder drives it: Start
 * enters the first step, and later ones come from OnBack or from a one-shot press handler hung on
 * the step's button. _nextEnable, set at the end of each step's setup, decides whether OnBack may
 * advance. The steps must be in place before Start runs, as an empty list closes the tutorial at
 * once.
 */
#include "ui/UI_Tutorial.h"

#include "core/SceneObjectTool.h"
#include "engine/ui/UIButton.h"
#include "services/IGAWorksHelper.h"

REGISTER_COMPONENT(UI_Tutorial);

UI_Tutorial* UI_Tutorial::Show(std::vector<Order> orders) {
  UI_Tutorial* tutorial = UI::Show<UI_Tutorial>(nullptr);
  if (tutorial) tutorial->_orders = std::move(orders);
  return tutorial;
}

void UI_Tutorial::Awake() {
  UI_BasicMonitor::Awake();
  instance = this;
}

void UI_Tutorial::Start() {
  if (IGAWorksHelper* events = IGAWorksHelper::instance()) events->AdbrixFirstTimeExperience("start_tutorial");
  ShowNextOrder();
}

void UI_Tutorial::OnBack() {
  UI_BasicMonitor::OnBack();
  if (_nextEnable) ShowNextOrder();
}

void UI_Tutorial::OnClose() {
  UI_BasicMonitor::OnClose();
  if (IGAWorksHelper* events = IGAWorksHelper::instance()) events->AdbrixFirstTimeExperience("end_tutorial");
}

void UI_Tutorial::ShowNextOrder() {
  _orderIndex += 1;
  if (_orderIndex >= static_cast<int>(_orders.size())) {
    Close();
    return;
  }
  const Order& order = _orders[static_cast<size_t>(_orderIndex)];
  bool waits = false;
  if (!order.uiButton.empty()) {
    if (auto* button = SceneObjectTool::Find<engine::UIButton>(order.uiButton)) {
      // The handler sits on another object's button and can outlive the tutorial; the Ref then
      // tests false and the press does nothing here.
      engine::Ref<UI_Tutorial> self(this);
      button->onClick.Add([self] {
        if (self) self->ShowNextOrder();
      }, true);
      waits = true;
    }
  }
  if (UI_focus) UI_focus->Focus(order.focusRect, order.focusThrough);
  if (UI_Message* previous = _ui_Message.get(); !UI::IsNullOrClose(previous)) previous->Close();
  engine::Ref<UI_Tutorial> self(this);
  _ui_Message = UI_Message::Show(this, ICON_NAME, ICON_HEIGHT, order.messageContents, order.messagePointPosition,
                                 order.messagePointPositionRatio, [self](UI_Message*, const std::string&) {
                                   if (self) self->OnBack();
                                 }, order.messageLimitWidth, 0);
  if (_ui_Message) _ui_Message->transform()->set_localPosition(order.messagePosition);
  // A name that finds no button leaves waits false, so the step can still be left through OnBack.
  _nextEnable = !waits;
  if (UI_nextButton) UI_nextButton->SetActive(_nextEnable);
}
