/*
 * Drives the overlay with items that record what they are handed, and checks who reads the input
 * while a modal item is up, the drawing order, and that the grab ends when that item is removed or
 * destroyed. Adding or removing a modal item changes the grab at once, while touches and keys are
 * fed ahead of the Step that samples them.
 */
#include "engine/render/OverlayLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ScreenBatch.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Records what the overlay hands it.
class Item : public OverlayItem {
 public:
  Item(std::string name, bool isModal, std::vector<std::string>& drawn) : name_(std::move(name)), modal_(isModal),
                                                                          drawn_(drawn) {}
  void DrawOverlay(ScreenBatch&, float, float) override { drawn_.push_back(name_); }
  bool modal() const override { return modal_; }
  void OnOverlayFrame(float, const std::vector<Touch>* touches) override {
    // The -1 keeps a null pointer apart from an empty list, which records 0: a modal item with no
    // finger down is still handed a list.
    frames.push_back(touches ? static_cast<int>(touches->size()) : -1);
  }
  std::vector<int> frames;  // touches handed each frame, -1 for none

 private:
  std::string name_;
  bool modal_;
  // Items share the test's vector, so the names show the order across items; it must outlive them.
  std::vector<std::string>& drawn_;
};

class OverlayLayerTest : public EngineTest {};

TEST_F(OverlayLayerTest, AModalItemTakesEveryInputUntilItGoesAndAFingerDownMeanwhileStaysHiddenTillItLifts) {
  std::vector<std::string> drawn;
  Item banner("banner", false, drawn), advert("advert", true, drawn);
  OverlayLayer& overlay = OverlayLayer::Get();
  overlay.Add(&banner);
  EXPECT_FALSE(overlay.takesInput()) << "a view leaves the input to the game";
  Input::FeedTouch(0, 10, 10, TouchAction::Down);
  Step();
  EXPECT_EQ(Input::touchCount(), 1);

  overlay.Add(&advert);
  overlay.Add(&advert);  // once, where it was
  EXPECT_TRUE(overlay.takesInput());
  EXPECT_EQ(Input::touchCount(), 0) << "a finger already down is hidden at once";
  Input::FeedTouch(1, 50, 50, TouchAction::Down);
  Input::FeedKey(KeyCode::LeftArrow, true);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_EQ(Input::GetAxis(InputAxis::Horizontal), 0);
  // Finger 0 went down before the advert came and finger 1 under it. Both reach the advert, while
  // the game's touchCount() stays 0.
  EXPECT_EQ(advert.frames.back(), 2) << "the modal item reads every touch";
  EXPECT_EQ(banner.frames.back(), -1);

  ScreenBatch batch;
  // Emptied so that only the DrawScreen call below is counted.
  drawn.clear();
  overlay.DrawScreen(batch);
  EXPECT_EQ(drawn, (std::vector<std::string>{"banner", "advert"})) << "in the order they came";

  overlay.Remove(&advert);
  EXPECT_FALSE(overlay.takesInput());
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow)) << "a key held is the game's again";
  EXPECT_EQ(Input::touchCount(), 0) << "the fingers that were down under the advert stay hidden";
  Input::FeedTouch(1, 50, 50, TouchAction::Up);
  Input::FeedTouch(0, 10, 10, TouchAction::Up);
  Step(2);
  // Both old fingers have lifted by now, so the count of 1 below is the new finger alone.
  Input::FeedTouch(2, 70, 70, TouchAction::Down);
  Step();
  EXPECT_EQ(Input::touchCount(), 1) << "a new finger reaches the game";
  overlay.Remove(&banner);
  EXPECT_TRUE(overlay.items().empty());
}

TEST_F(OverlayLayerTest, AnItemThatGoesTakesItselfOffAndGivesTheInputBack) {
  std::vector<std::string> drawn;
  {
    // The inner block ends the advert's life without a call to Remove, leaving its destructor to
    // take it off.
    Item advert("advert", true, drawn);
    OverlayLayer::Get().Add(&advert);
    EXPECT_TRUE(Input::grabbed());
  }
  // The overlay's own flag and the input's grab are held separately, so both are checked.
  EXPECT_FALSE(OverlayLayer::Get().takesInput());
  EXPECT_FALSE(Input::grabbed());
  EXPECT_TRUE(OverlayLayer::Get().items().empty());
}

}  // namespace
}  // namespace engine
