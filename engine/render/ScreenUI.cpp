/*
 * Merges the units of all registered UI systems into one back-to-front list that serves drawing,
 * hit tests and place queries alike. After input, the router works through the receiver, which
 * picks the hit whose unit lies highest and remembers the system it came from, so that later
 * events for that target reach the same system. The list is rebuilt from the systems when it is
 * needed, so units_ holds just the result of the latest merge.
 */
#include "engine/render/ScreenUI.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// The comma expression makes the call while the constant is initialised; the true only supplies
// its value.
const bool g_resetInstalled = (AddResetHook([] { ScreenUI::Get().ForgetPointers(); }), true);
// Input scripts click buttons by their object path where a player sees them.
const bool g_clickFinderInstalled = (ScriptedInput::SetClickFinder([](const std::string& path, Vector2& at) {
                                       GameObject* go = GameObject::FindPath(path);
                                       return go && ScreenUI::Get().ClickableAt(go, at);
                                     }),
                                     true);
}  // namespace

// Asks every system for its topmost hit and gives the touch to the one whose
// unit lies highest; later events go to the system that owns the target.
class ScreenUI::Receiver : public ForwardingReceiver {
 public:
  explicit Receiver(ScreenUI& ui) : ui_(ui) {}

  GameObject* HitTest(const Vector2& screen) override {
    GameObject* best = nullptr;
    ScreenUISystem* owner = nullptr;
    int bestPlace = INT_MIN;
    bool listed = false;
    for (ScreenUISystem* s : ui_.systems_) {
      void* unit = nullptr;
      GameObject* hit = s->HitTest(screen, unit);
      if (!hit) continue;
      // The merge waits for the first hit and runs once per test, so a point over nothing costs no
      // merge.
      if (!listed) {
        ui_.Units(ui_.units_);
        listed = true;
      }
      int place = -1;
      for (size_t i = 0; i < ui_.units_.size(); ++i)
        if (ui_.units_[i].system == s && ui_.units_[i].item == unit) place = static_cast<int>(i);
      // With hits at places 1 and 3, the one at 3 wins. A hit whose unit is not in the list has
      // place -1 and wins only if no listed unit was hit.
      if (!best || place > bestPlace) {
        best = hit;
        owner = s;
        bestPlace = place;
      }
    }
    if (best) Remember(best, owner);
    return best;
  }
  void Forget() { owners_.clear(); }
  void Drop(ScreenUISystem* s) {
    std::erase_if(owners_, [s](const Owner& o) { return o.system == s; });
  }

 private:
  struct Owner {
    Ref<GameObject> target;
    ScreenUISystem* system = nullptr;
  };
  void Remember(GameObject* target, ScreenUISystem* system) {
    // Replaces an older entry for this target and drops entries whose object is gone, which keeps
    // the list from growing with dead targets.
    std::erase_if(owners_, [target](const Owner& o) { return !o.target || o.target.get() == target; });
    owners_.push_back({Ref<GameObject>(target), system});
  }
  PointerReceiver* For(GameObject* target) override {
    for (const Owner& o : owners_)
      if (o.target.get() == target) return &o.system->receiver();
    return nullptr;
  }
  ScreenUI& ui_;
  std::vector<Owner> owners_;
};

ScreenUI::ScreenUI() : receiver_(new Receiver(*this)) {}

ScreenUI& ScreenUI::Get() {
  // Never destroyed: the renderer's list of layers may go first at exit.
  static ScreenUI* ui = new ScreenUI();
  return *ui;
}

uint64_t ScreenUI::NextShown() {
  static uint64_t next = 0;
  return ++next;
}

void ScreenUI::Register(ScreenUISystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
  ShowLayer();
  World::AddHandlerOnce(World::Get().afterInputHandlers, &ScreenUI::ProcessPointers);
}

void ScreenUI::Unregister(ScreenUISystem* system) {
  std::erase(systems_, system);
  // The remembered owners go too, or a later event for one of their targets would be sent through
  // a pointer to a system that has left.
  receiver_->Drop(system);
  if (systems_.empty()) HideLayer();
}

void ScreenUI::Units(std::vector<ScreenUnit>& out) {
  out.clear();
  lists_.resize(systems_.size());
  for (size_t s = 0; s < systems_.size(); ++s) {
    // Clearing the inner lists instead of the outer one keeps their capacity for the next merge.
    lists_[s].clear();
    systems_[s]->CollectUnits(lists_[s]);
  }
  // A merge by the shown stamps of the lists' heads: each system keeps its
  // own order, and between systems what was shown later goes on top.
  std::vector<size_t>& at = heads_;
  at.assign(systems_.size(), 0);
  modal_.clear();
  for (;;) {
    int pick = -1;
    for (size_t s = 0; s < lists_.size(); ++s) {
      if (at[s] >= lists_[s].size()) continue;
      // Only the heads compete, so stamps 9, 2 in one list and 4 in the other come out as 4, 9, 2:
      // the 2 cannot pass the 9 before it. On equal stamps the system registered first goes lower.
      if (pick < 0 || lists_[s][at[s]].shown < lists_[static_cast<size_t>(pick)][at[static_cast<size_t>(pick)]].shown)
        pick = static_cast<int>(s);
    }
    if (pick < 0) break;
    const ScreenUnit& unit = lists_[static_cast<size_t>(pick)][at[static_cast<size_t>(pick)]++];
    if (unit.modal)
      modal_.push_back(unit);
    else
      out.push_back(unit);
  }
  // Appending the modal units last puts them above the rest without changing their order among
  // themselves.
  out.insert(out.end(), modal_.begin(), modal_.end());
  modal_.clear();
}

int ScreenUI::PlaceOf(const GameObject* go) {
  if (!go) return -1;
  Units(units_);
  int place = -1;
  // Runs to the end without stopping at a match, since a later match overwrites the place and the
  // last one is the topmost.
  for (size_t i = 0; i < units_.size(); ++i) {
    const GameObject* owner = units_[i].owner;
    if (owner && (owner == go || owner->transform()->IsChildOf(go->transform()))) place = static_cast<int>(i);
  }
  return place;
}

bool ScreenUI::ClickableAt(GameObject* go, Vector2& screen) {
  if (!go || !go->activeInHierarchy() || OverlayLayer::Get().takesInput()) return false;
  for (ScreenUISystem* s : systems_) {
    Vector2 at;
    if (!s->ClickPoint(go, at)) continue;
    // The right and top edges count as outside: on a screen 1280 wide, x = 1280 fails. Negating
    // the whole test makes a NaN coordinate fail as well.
    if (!(at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(Screen::width()) &&
          at.y < static_cast<float>(Screen::height())))
      return false;
    // Tests against every system, not just s, so a unit of another system lying on top makes the
    // button unreachable. A hit on a child of the button counts as the button.
    GameObject* hit = receiver_->HitTest(at);
    if (!hit || !(hit == go || hit->transform()->IsChildOf(go->transform()))) return false;
    screen = at;
    return true;
  }
  return false;
}

void ScreenUI::ProcessPointers() {
  ScreenUI& ui = Get();
  if (ui.systems_.empty()) return;
  ui.router_.Process(*ui.receiver_);
  // The wheel scrolls what lies topmost under the mouse pointer.
  Vector2 wheel = Input::mouseScrollDelta();
  // HitTest also records which system owns the target, which has to happen before the scroll is
  // passed on.
  if (wheel.x != 0 || wheel.y != 0)
    if (GameObject* target = ui.receiver_->HitTest(Input::mousePosition())) ui.receiver_->OnPointerScroll(target, wheel);
}

void ScreenUI::ForgetPointers() {
  router_.Reset();
  receiver_->Forget();
}

int ScreenUI::screenOrder() const {
  // INT_MAX means no system has units, which gives 0. If systems with orders 10 and 5 both have
  // units, the result is 5, and the whole merged list draws at that one order.
  int order = INT_MAX;
  for (ScreenUISystem* s : systems_)
    if (s->HasUnits()) order = std::min(order, s->screenOrder());
  return order == INT_MAX ? 0 : order;
}

void ScreenUI::DrawScreen(ScreenBatch& batch) {
  Units(units_);
  // Every system begins before the first unit and ends after the last, because units of different
  // systems may alternate in the merged list.
  for (ScreenUISystem* s : systems_) s->BeginDraw();
  for (const ScreenUnit& u : units_) {
    // Texture and clip start fresh, so what the previous unit set does not carry over. The cast
    // chooses between the two SetTexture overloads, as a bare nullptr fits both.
    batch.SetTexture(static_cast<const Texture2D*>(nullptr));
    batch.SetClip(nullptr);
    u.system->DrawUnit(u, batch);
  }
  for (ScreenUISystem* s : systems_) s->EndDraw();
}

}  // namespace engine
