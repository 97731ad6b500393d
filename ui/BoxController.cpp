/*
 * Tracks the open popup boxes, bottom first, and decides who gets the back key. Every push or
 * removal re-layers the whole stack, so sorting orders follow stack positions. A back press goes
 * to the top box, then to the saved reopen callbacks, then to the current scene. A scene load
 * empties the stack and runs those saved callbacks, and a coroutine clones box templates that have
 * no instance yet.
 */
#include "ui/BoxController.h"

#include "engine/core/Debug.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenUI.h"
#include "engine/scene/SceneManager.h"
#include "ui/UI.h"
#include "ui/WaitingBox.h"

using namespace engine;

REGISTER_COMPONENT(BoxController);

BoxController* BoxController::Instance() {
  if (instance_) return instance_.get();
  // A scene without a controller gets one the first time a box needs it.
  if (auto* found = FindObjectOfType<BoxController>()) {
    instance_ = found;
    return found;
  }
  auto* go = new GameObject("BoxController");
  return go->AddComponent<BoxController>();
}

void BoxController::Awake() {
  instance_ = this;
  gameObject()->set_name("BoxController");
  isLoadingShow = true;
  // The handler holds a Ref rather than a bare this, so a scene event that arrives after the
  // controller is destroyed does nothing.
  Ref<BoxController> self(this);
  sceneLoadedHandle_ = SceneManager::sceneLoaded.Add([self](Scene, LoadSceneMode) {
    if (self) self->OnSceneLoaded();
  });
}

void BoxController::OnDestroy() {
  SceneManager::sceneLoaded.Remove(sceneLoadedHandle_);
  // Another controller may have taken over instance_ in its own Awake by now, so only the current
  // holder clears it.
  if (instance_.get() == this) instance_ = nullptr;
}

void BoxController::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) DebugStack();
  // One back key is handled once, by the topmost screen or box.
  if (UI::keyFrame != Time::frameCount() && Input::GetButtonDown("Escape") && BackKeyIsOurs()) {
    // Stamped before the press is handled, so code that checks keyFrame later in this frame sees
    // the key as used.
    UI::keyFrame = Time::frameCount();
    ProcessBackBtn();
  }
}

namespace {
// A box's place in the order of both UI systems: its own canvas's, or that of
// the canvas it sits in.
int PlaceOfBox(BaseBox* box) {
  ScreenUI& order = ScreenUI::Get();
  int place = order.PlaceOf(box->gameObject());
  // A negative place means the box's own object is not in the order, so the canvas around it
  // stands in.
  if (place < 0)
    if (Canvas* c = Canvas::Of(box->transform())) place = order.PlaceOf(c->sortingCanvas()->gameObject());
  return place;
}
}  // namespace

bool BoxController::BackKeyIsOurs() const {
  UI* screen = UI::focus.get();
  bool screenOpen = screen && screen->gameObject()->activeInHierarchy();
  BaseBox* top = boxStack.empty() ? nullptr : boxStack.back().get();
  if (!top) return !screenOpen;
  // The comparison is strict: at equal places the screen keeps the key.
  return !screenOpen || PlaceOfBox(top) > ScreenUI::Get().PlaceOf(screen->gameObject());
}

void BoxController::AddNewBackObj(BaseBox* box) {
  if (!box) return;
  for (auto& b : boxStack)
    if (b.get() == box) return;  // already stacked (shown again while still on the stack)
  boxStack.emplace_back(box);
  SettingOderLayerPopup();
}

void BoxController::Remove() {
  if (boxStack.empty()) return;
  boxStack.pop_back();
  // Runs before the re-layering, so boxes the callback opens are layered too.
  if (boxStack.empty() && actionStackEmty) actionStackEmty();
  SettingOderLayerPopup();
}

void BoxController::Remove(BaseBox* box) {
  auto it = std::find_if(boxStack.begin(), boxStack.end(), [box](const Ref<BaseBox>& b) { return b.get() == box; });
  if (it == boxStack.end()) return;
  boxStack.erase(it);
  if (boxStack.empty() && actionStackEmty) actionStackEmty();
  SettingOderLayerPopup();
}

void BoxController::SettingOderLayerPopup() {
  // A copy: a box's layer callback may open or close boxes.
  std::vector<Ref<BaseBox>> boxes = boxStack;
  // Passed by reference through the stack from the bottom: the first popup box gets 20 and the
  // next 60, while a box without isPopup leaves it alone.
  int counter = 0;
  for (auto& b : boxes)
    if (b) b->ChangeLayerHandle(counter);
}

bool BoxController::IsShowingPopup() const {
  for (auto& b : boxStack)
    if (b && b->isPopup) return true;
  return false;
}

void BoxController::OnStackEmpty() {
  if (actionStackEmty) actionStackEmty();
}

void BoxController::AddBoxSave(const std::string& id, Action callback) {
  // The first callback under an id stays until RemoveBoxSave; later ones are dropped.
  if (!lstActionSaveBox.count(id)) lstActionSaveBox[id] = std::move(callback);
}

void BoxController::RemoveBoxSave(const std::string& id) { lstActionSaveBox.erase(id); }

bool BoxController::OpenBoxSave() {
  // A copy: reopening a box may register or remove entries.
  auto saved = lstActionSaveBox;
  bool any = false;
  for (auto& [id, cb] : saved)
    if (cb) {
      cb();
      any = true;
    }
  return any;
}

void BoxController::ProcessBackBtn() {
  if (isLoadingShow || isLockEscape) return;
  if (!boxStack.empty()) {
    if (BaseBox* top = boxStack.back().get()) top->Close();
    return;
  }
  // Saved boxes come before the scene, which hears of the press only when no reopen callback ran.
  if (!OpenBoxSave()) OnPressEscapeStackEmpty();
}

void BoxController::OnPressEscapeStackEmpty() {
  if (!currentScene) currentScene = FindObjectOfType<BaseScene>();
  if (currentScene) currentScene->OnEscapeWhenStackBoxEmpty();
}

void BoxController::DebugStack() const {
  for (auto& b : boxStack)
    if (b) Debug::Log(" =============== " + b->gameObject()->name() + " ===============");
}

void BoxController::OnSceneLoaded() {
  if (!currentScene) currentScene = FindObjectOfType<BaseScene>();
  // Cleared without Close, so neither close callbacks nor actionStackEmty run. This must precede
  // OpenBoxSave, or the boxes it reopens would be dropped from the stack as well.
  boxStack.clear();
  OpenBoxSave();
}

void BoxController::GetBoxAsync(BaseBox* instance, std::function<void(BaseBox*)> OnLoadedFirst,
                                std::function<void(BaseBox*)> OnLoaded, const std::string& resourcePath) {
  StartCoroutine(LoadBox(instance, std::move(OnLoadedFirst), std::move(OnLoaded), resourcePath));
}

// The parameters are taken by value because the coroutine outlives the call that started it and
// reads them after the wait.
Routine BoxController::LoadBox(Ref<BaseBox> instance, std::function<void(BaseBox*)> OnLoadedFirst,
                               std::function<void(BaseBox*)> OnLoaded, std::string resourcePath) {
  if (!instance) {
    auto request = Resources::LoadAsync(resourcePath);
    // A named predicate: the compiler mishandles a converted temporary inside co_await.
    std::function<bool()> loaded = [request] { return request->isDone(); };
    co_await Until(loaded);
    Object* asset = request->asset();
    auto* prefab = dynamic_cast<Prefab*>(asset);
    GameObject* clone = prefab ? Instantiate(static_cast<Object*>(prefab)) : nullptr;
    BaseBox* box = clone ? clone->GetComponent<BaseBox>() : nullptr;
    // Covers a failed load, an asset that is no template and a clone without a BaseBox; neither
    // callback runs then.
    if (!box) {
      Debug::LogError("BoxController: \"" + resourcePath + "\" holds no box template");
      if (clone) engine::Destroy(clone);
      co_return;
    }
    if (OnLoadedFirst) OnLoadedFirst(box);
    instance = box;
  }
  if (OnLoaded) OnLoaded(instance.get());
}

void BoxController::ShowLoadWaiting() {
  if (WaitingBox* w = WaitingBox::Setup()) w->ShowWaiting(true, "", false, false);
}

void BoxController::HideLoadWaiting() {
  // Reads the existing instance instead of calling Setup, so hiding does nothing when there is no
  // waiting box.
  if (WaitingBox* w = WaitingBox::instance.get()) w->HideWaiting(false);
}
