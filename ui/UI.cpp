/*
 * Opens, stacks, parks and closes screens, handing the opener's arguments to a new screen through
 * static pending fields. Open fills those fields and instantiates the template; the screen's Awake
 * runs BaseWakeUp, which takes them, clears them and registers the screen. A pooled screen has
 * already woken, so Open calls BaseWakeUp on it directly. Close takes a screen off the stack and
 * gives the focus to the one beneath. This static state is shared by all screens, and a reset hook
 * clears it with the engine.
 */
#include "ui/UI.h"

#include <algorithm>

#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/UISprite.h"

REGISTER_COMPONENT(UI);

// ------------------------------------------------------------ widget groups

int UI::ToggleController::value() const {
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i] && toggles[i]->value()) return static_cast<int>(i);
  return 0;
}

// The flag is raised for the write so that a toggle can go off before another of its group is on;
// it ends false whatever it was before. An index that matches no toggle switches them all off,
// after which value() reads 0.
void UI::ToggleController::Set(const std::vector<engine::Ref<engine::UIToggle>>& toggles, int index) {
  for (size_t i = 0; i < toggles.size(); ++i) {
    engine::UIToggle* t = toggles[i].get();
    if (!t) continue;
    t->optionCanBeNone = true;
    t->set_value(static_cast<int>(i) == index);
    t->optionCanBeNone = false;
  }
}

// The first tweener stands for the whole group: while it is enabled the group counts as running
// and is not restarted, and without it neither PlayForward nor Stop does anything.
void UI::TweenersController::PlayForward() {
  if (tweeners.empty() || !tweeners[0] || tweeners[0]->enabled()) return;
  for (auto& t : tweeners) {
    if (!t) continue;
    t->set_enabled(true);
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void UI::TweenersController::Stop() {
  if (tweeners.empty() || !tweeners[0] || !tweeners[0]->enabled()) return;
  for (auto& t : tweeners) {
    if (!t) continue;
    // Sampling at 0 before disabling leaves the widget at its start instead of somewhere along the
    // tween.
    t->Sample(0, false);
    t->set_enabled(false);
  }
}

void UI::TabController::Initialize(int tab) {
  tabCount = static_cast<int>(tabs.toggles.size());
  tabs.set_value(tab);
  UpdateContents(tab);
}

void UI::TabController::UpdateContents(int tab) {
  for (size_t i = 0; i < contents.size(); ++i)
    if (contents[i]) contents[i]->SetActive(static_cast<int>(i) == tab);
}

// ------------------------------------------------------------ class state

void UI::InstallReset() {
  // The static initialiser runs once, so the hook is registered a single time however many calls
  // arrive. Without the hook the stack, pool and roots would carry over an engine reset.
  static const bool installed = [] {
    engine::AddResetHook([] {
      rootChannel = RootChannel::_2D;
      focus = nullptr;
      pool.clear();
      stack.clear();
      debugStep = 0;
      root2D_ = nullptr;
      root3D_ = nullptr;
      keyFrame = -1;
      ResetPending();
    });
    return true;
  }();
  (void)installed;
}

void UI::SetPending(const std::string& name, engine::Component* parent, bool pooled, bool inHierarchy) {
  InstallReset();
  pendingName_ = name;
  pendingParent_ = parent;
  pendingPool_ = pooled;
  pendingHierarchy_ = inHierarchy;
}

// A destroyed root makes the cached reference false, so it is looked up again by name, and built
// from its template only when the scene has none. Returns null when that fails too.
engine::Transform* UI::FindOrMakeRoot(engine::Ref<engine::Transform>& cache, const std::string& name) {
  InstallReset();
  if (cache) return cache.get();
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) go = SceneObjectTool::InstantiateResources(ASSET_PATH + name);
  cache = go ? go->transform() : nullptr;
  return cache.get();
}

engine::Transform* UI::root2D() { return FindOrMakeRoot(root2D_, ROOT_2D_NAME); }
engine::Transform* UI::root3D() { return FindOrMakeRoot(root3D_, ROOT_3D_NAME); }
engine::Transform* UI::root() { return rootChannel == RootChannel::_3D ? root3D() : root2D(); }

engine::Camera* UI::camera() {
  engine::Transform* r = root();
  engine::Transform* cam = r ? r->Find("Camera") : nullptr;
  return cam ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

std::string UI::debugStepString() {
  // A debugStep of 2 gives "(2) " followed by six spaces.
  std::string s = "(" + std::to_string(debugStep) + ") ";
  for (int i = 0; i < debugStep; ++i) s += "   ";
  return s;
}

void UI::PlaceUnder(engine::GameObject* go, engine::Component* parent) {
  engine::Transform* under = parent ? parent->transform() : root();
  go->transform()->SetParent(under, false);
  go->transform()->set_localPosition({0, 0, 0});
}

// ------------------------------------------------------------ opening

engine::GameObject* UI::Open(const std::string& name, engine::Component* parent, bool pooled) {
  auto it = pool.find(name);
  if (it != pool.end() && it->second) {
    UI* ui = it->second.get();
    // PutPool on a name already in the pool returns that screen as it is, open or parked.
    if (pooled) return ui->gameObject();
    SetPending(name, parent, false, false);
    ui->BaseWakeUp();
    return ui->gameObject();
  }
  SetPending(name, parent, pooled, false);
  std::string path = ASSET_PATH + name;
  engine::GameObject* go = name.empty() ? nullptr : SceneObjectTool::InstantiateResources(path);
  if (!go) {
    // Nothing woke to take the parameters, so the next screen must not inherit them.
    ResetPending();
    engine::Debug::LogError("UI: no screen template at \"" + path + "\"; nothing opened");
    return nullptr;
  }
  if (!go->GetComponent<UI>()) {
    // Without a UI component no BaseWakeUp took the parameters, so they are cleared and the object
    // is placed here.
    ResetPending();
    PlaceUnder(go, parent);
  }
  return go;
}

UI* UI::PutPool(const std::string& name, engine::Component* parent) {
  engine::GameObject* go = Open(name, parent, true);
  return go ? go->GetComponent<UI>() : nullptr;
}

void UI::BaseWakeUp() {
  std::string name = pendingName_;
  engine::Component* parent = pendingParent_.get();
  bool pooled = pendingPool_, inHierarchy = pendingHierarchy_;
  // Cleared before the screen does anything that could wake another. The reset values have
  // inHierarchy true, so a screen that wakes without Open counts as placed in the scene.
  ResetPending();
  if (inHierarchy) {
    engine::Transform* up = transform()->parent();
    isEmbedded = up != root();
    if (building) {
      engine::Destroy(gameObject());
      return;
    }
    Regstration(true);
    return;
  }
  isEmbedded = parent != nullptr;
  PlaceUnder(gameObject(), parent);
  if (pooled)
    PoolRegstration(name);
  else
    Regstration(false);
}

bool UI::OnStack() const {
  return std::any_of(stack.begin(), stack.end(), [this](const engine::Ref<UI>& r) { return r.get() == this; });
}

void UI::Regstration(bool inHierarchy) {
  // Showing a pooled screen that is still open ends here, so it is not stacked twice and does not
  // receive its own OnLeave.
  if (OnStack()) return;
  isClose = false;
  gameObject()->SetActive(true);
  visible_ = true;
  if (isEmbedded) {
    UI* host = FindRootUI();
    if (!host) return;
    if (!inHierarchy) host->uiPanels.insert(host->uiPanels.end(), uiPanels.begin(), uiPanels.end());
  } else {
    if (UI* old = focus.get()) old->OnLeave();
    stack.emplace_back(this);
    focus = this;
  }
  PanelUpdate();
}

void UI::PoolRegstration(const std::string& name) {
  isPool = true;
  // Marks the parked screen as closed, so Close on it does nothing; Regstration clears the mark
  // when it is shown.
  isClose = true;
  gameObject()->SetActive(false);
  visible_ = false;
  pool[name] = this;
}

// The search starts at the parent, or the screen would find itself. With no screen above it, the
// focused one is the host.
UI* UI::FindRootUI() {
  for (engine::Transform* t = transform()->parent(); t; t = t->parent())
    if (UI* ui = t->gameObject()->GetComponent<UI>()) return ui;
  return focus.get();
}

// Dead references go first because the loops dereference what is left. One counter runs through
// all screens: if the bottom one has two panels they get 0 and 1, and the next screen starts at 2.
void UI::PanelUpdate() {
  int depth = 0;
  std::erase_if(stack, [](const engine::Ref<UI>& r) { return !r; });
  for (auto& entry : stack) {
    UI* ui = entry.get();
    std::erase_if(ui->uiPanels, [](const engine::Ref<engine::UIPanel>& p) { return !p; });
    for (auto& p : ui->uiPanels) p->set_depth(depth++);
  }
}

// ------------------------------------------------------------ closing

void UI::Close() {
  if (isClose) return;
  isClose = true;
  set_visible(false);
  UI* noted = nullptr;
  if (!isEmbedded) {
    auto it = std::find_if(stack.begin(), stack.end(), [this](const engine::Ref<UI>& r) { return r.get() == this; });
    if (it == stack.end()) return;
    stack.erase(it);
    if (stack.empty()) {
      focus = nullptr;
    } else if (UI* top = stack.back().get(); top && top != focus.get()) {
      focus = top;
      noted = top;
    }
  }
  OnClose();
  if (noted) noted->OnReturn();
  // Invoke is given the name under which Declare registers the method, so the two must stay equal.
  if (!isPool) Invoke("DestroyClosed", 1);
}

void UI::DestroyClosed() { engine::Destroy(gameObject()); }

bool UI::IsNullOrClose(const std::string& name) {
  for (auto& entry : stack)
    if (entry && entry->gameObject()->name() == name) return true;
  return false;
}

// The position counts places before the move, hence the step down when a screen moves up. With A,
// B, C, moving A to 2 erases it and inserts it at 1, giving B, A, C; moving it to 3 gives B, C, A.
// Positions out of range are clamped. If the top changes, the old focus gets OnLeave and the new
// one OnReturn.
void UI::set_stackIndex(int position) {
  auto it = std::find_if(stack.begin(), stack.end(), [this](const engine::Ref<UI>& r) { return r.get() == this; });
  if (it == stack.end()) return;
  int old = static_cast<int>(it - stack.begin());
  engine::Ref<UI> self = *it;
  stack.erase(it);
  int at = std::clamp(old < position ? position - 1 : position, 0, static_cast<int>(stack.size()));
  stack.insert(stack.begin() + at, self);
  PanelUpdate();
  UI* top = stack.empty() ? nullptr : stack.back().get();
  if (top && top != focus.get()) {
    if (UI* before = focus.get()) before->OnLeave();
    focus = top;
    top->OnReturn();
  }
}

void UI::set_visible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  gameObject()->SetActive(v);
}

void UI::Update() {
  if (focus.get() == this) OnFocusUpdate();
}

// A running colour tween would overwrite the new alpha, so it is disabled, and the button's
// duration is held at 0 during the change so that nothing fades. The old duration is put back at
// the end.
void UI::SetButtonColor(engine::UIButton* button, float alpha) {
  if (!button) return;
  engine::GameObject* target = button->tweenTarget ? button->tweenTarget.get() : button->gameObject();
  if (auto* tween = target->GetComponent<engine::TweenColor>()) tween->set_enabled(false);
  float duration = button->duration;
  button->duration = 0;
  engine::Color normal = button->defaultColor();
  normal.a = alpha;
  button->set_defaultColor(normal);
  button->hover.a = alpha;
  button->pressed.a = alpha;
  if (auto* sprite = target->GetComponent<engine::UISprite>()) sprite->set_color(normal);
  button->duration = duration;
}
