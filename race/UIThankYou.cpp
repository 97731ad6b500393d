#include "race/UIThankYou.h"

#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "race/InGameManager.h"

REGISTER_COMPONENT(UIThankYou);

void UIThankYou::SetText(int index) {
  if (txtMoney) txtMoney->text = std::to_string(index);
}

void UIThankYou::OnEnable() {
  if (btnClaim) btnClaim->onClick.AddListener(this, &UIThankYou::Close);
}

void UIThankYou::OnDisable() {
  if (btnClaim) btnClaim->onClick.RemoveListener(this, &UIThankYou::Close);
}

void UIThankYou::GoToShop() {
  InGameManager::ShowLoadingCover();
  // Never left behind a loading cover: a missing shop scene falls back to the lobby.
  if (!engine::SceneManager::LoadScene("Shop")) engine::SceneManager::LoadScene("Lobby");
}

void UIThankYou::Close() {
  GoToShop();
  gameObject()->SetActive(false);
}
