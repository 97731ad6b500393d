/*
 * Builds one shared popup on demand and refills it for each question. Setup returns the live box,
 * the AddMessage methods then write its texts, labels and button visibility, and Wire ties a
 * button to closing and the caller's action. A close ends in DoClose, which shrinks the panel and
 * fires actionHide when the tween completes.
 */
#include "ui/ConfirmBox.h"

#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

REGISTER_COMPONENT(ConfirmBox);

ConfirmBox* ConfirmBox::Setup() {
  if (!instance) {
    GameObject* go = SceneObjectTool::InstantiateResources("UI/Popups/ConfirmBox");
    if (!go || !go->GetComponent<ConfirmBox>()) {
      Debug::LogError("ConfirmBox: the template \"UI/Popups/ConfirmBox\" holds no confirm box");
      // An object without the component was still created, so it is destroyed here; instance stays
      // unset and the next call tries again.
      if (go) engine::Destroy(go);
      return nullptr;
    }
    instance = go;
  }
  instance->SetActive(true);
  return instance->GetComponent<ConfirmBox>();
}

void ConfirmBox::SetTexts(const std::string& str, const std::string& message) {
  if (titleText) titleText->text = str;
  if (messegerText) messegerText->text = message;
}

void ConfirmBox::Wire(Button* button, Action action) {
  if (!button) return;
  button->gameObject()->SetActive(true);
  button->onClick.RemoveAllListeners();
  Ref<ConfirmBox> self(this);
  // Closing comes first because the action may set up this same shared box for another question,
  // which a later close would take down.
  button->onClick.AddListener([self, action] {
    if (self) self->Close();
    if (action) action();
  });
}

void ConfirmBox::SetLabel(Text* label, const std::string& given, const char* fallback) {
  if (label) label->text = given.empty() ? fallback : given;
}

void ConfirmBox::AddMessageYesNo(const std::string& str, const std::string& message, Action actionYes, Action actionNo,
                                 const std::string& stringYes, const std::string& stringNo) {
  SetTexts(str, message);
  Wire(yesBtn.get(), std::move(actionYes));
  SetLabel(textYes.get(), stringYes, "Yes");
  Wire(noBtn.get(), std::move(actionNo));
  SetLabel(textNo.get(), stringNo, "No");
  if (closeBtn) closeBtn->gameObject()->SetActive(true);
}

void ConfirmBox::FillYesOnly(const std::string& str, const std::string& message, Action actionYes, bool showClose) {
  SetTexts(str, message);
  Wire(yesBtn.get(), std::move(actionYes));
  // Every question sets its own yes label: an earlier custom one does not stay.
  SetLabel(textYes.get(), "", "Yes");
  if (noBtn) noBtn->gameObject()->SetActive(false);
  if (closeBtn) closeBtn->gameObject()->SetActive(showClose);
}

void ConfirmBox::AddMessageYes(const std::string& str, const std::string& message, Action actionYes) {
  FillYesOnly(str, message, std::move(actionYes), false);
}

void ConfirmBox::AddMessageYesHasCloseBtn(const std::string& str, const std::string& message, Action actionYes) {
  FillYesOnly(str, message, std::move(actionYes), true);
}

void ConfirmBox::OnStart() { BaseBox::OnStart(); }

void ConfirmBox::DoClose() {
  BaseBox::DoClose();
  if (moreActionOff) moreActionOff();
  RectTransform* panel = mainPanel.get();
  if (!panel) return;
  // Starting from full size gives the shrink the same course even if the panel was still growing.
  panel->transform()->set_localScale(Vector3::one());
  Ref<ConfirmBox> self(this);
  DOScale(panel->transform(), 0, 0.5f)->SetEase(Ease::InBack)->SetUpdate(true)->OnComplete([self] {
    if (!self) return;
    // The action is taken out and cleared before the call, so it runs once and a callback may set
    // a new actionHide without losing it.
    if (Action hide = std::move(self->actionHide)) {
      self->actionHide = nullptr;
      hide();
    }
  });
}
