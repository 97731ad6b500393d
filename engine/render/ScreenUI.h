// One order space and one pointer path for the two UI systems, the widget
// toolkit's UI roots and the canvas UI. Each system gives its drawing units
// (widget panels, sorting canvases) back to front in its own order (roots by
// camera depth, then panel depth; canvases by sorting layer and order); the
// two lists are merged by the time each unit was shown, so a screen or box
// opened later lies above what was open before it, whichever system draws it.
// Drawing, touches and the back key all follow that one order: the topmost
// hit under a finger takes the touch, and nothing below it sees the touch.
// Modal units (a box that must be answered) form a band above all others,
// in that same order among themselves, so a screen shown after a modal box,
// or sorting higher in its own system, never covers it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/PointerRouter.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

class GameObject;
class ScreenUISystem;

struct ScreenUnit {
  ScreenUISystem* system = nullptr;
  void* item = nullptr;           // the system's own unit (a panel, a canvas)
  GameObject* owner = nullptr;    // the unit's object
  uint64_t shown = 0;             // ScreenUI::NextShown() when the unit was enabled
  bool modal = false;             // in the band above every unit that is not
};

class ScreenUISystem {
 public:
  virtual ~ScreenUISystem() = default;
  // Appends the units to draw, back to front in the system's own order.
  virtual void CollectUnits(std::vector<ScreenUnit>& out) = 0;
  virtual void BeginDraw() {}
  virtual void DrawUnit(const ScreenUnit& unit, ScreenBatch& batch) = 0;
  virtual void EndDraw() {}
  // The system's topmost target under the point and the unit it lies in; null when none.
  virtual GameObject* HitTest(const Vector2& screen, void*& unit) = 0;
  // Receives the pointer events of the targets it hit.
  virtual PointerReceiver& receiver() = 0;
  // The screen point a click on the object presses, when the object is one of
  // the system's buttons and takes clicks now; false otherwise.
  virtual bool ClickPoint(GameObject* /*go*/, Vector2& /*screen*/) { return false; }
  // Where the system's units sort among the other screen layers (sprites, texts).
  virtual bool HasUnits() const = 0;
  virtual int screenOrder() const = 0;
};

class ScreenUI : public ScreenLayer {
 public:
  static ScreenUI& Get();
  // The next stamp of the shared shown sequence.
  static uint64_t NextShown();

  void Register(ScreenUISystem* system);
  void Unregister(ScreenUISystem* system);

  // Every unit, back to front.
  void Units(std::vector<ScreenUnit>& out);
  // The place in the order of the topmost unit at or under the object; -1
  // when it has none. A larger place draws above a smaller one.
  int PlaceOf(const GameObject* go);

  // Where a player would click the object now: the centre of a button that
  // takes clicks, lies on the screen and is the topmost target there (no
  // screen, box or advert covers it). False when there is no such point.
  bool ClickableAt(GameObject* go, Vector2& screen);

  // Once per frame after input sampling: routes every finger and the mouse.
  static void ProcessPointers();
  // Forgets the held touches (a reset of the engine).
  void ForgetPointers();
  PointerRouter& router() { return router_; }

  int screenOrder() const override;
  void DrawScreen(ScreenBatch& batch) override;

 private:
  class Receiver;
  ScreenUI();
  std::vector<ScreenUISystem*> systems_;
  std::vector<std::vector<ScreenUnit>> lists_;
  std::vector<size_t> heads_;  // the merge's place in each list, kept for its capacity
  std::vector<ScreenUnit> units_;
  std::vector<ScreenUnit> modal_;  // the merge's modal units, kept for its capacity
  PointerRouter router_;
  Receiver* receiver_;
};

}  // namespace engine
