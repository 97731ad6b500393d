// One campaign class in the race menu's group list: its picture, title,
// star and completion bars, and a button with bars for each of its three tiers.
#pragma once
#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/UIScrollViewHelperUILinker.h"

// Declare binds each widget by its own name, so the tiers are kept as flat fields; tier() is what
// lets code loop over them by number.
class UI_Race_CampaignGroupUILinker : public UIScrollViewHelperUILinker {
 public:
  // The widgets of one tier, by tier number (0 amateur, 1 pro, 2 championship).
  struct Tier {
    // tier() fills these six by position. Swapping the two sliders or the two labels would still
    // compile and would mix up the bars. The pointers are borrowed from the row's refs, so a Tier
    // must not outlive its row.
    engine::UISprite* root;
    engine::UIButton* button;
    engine::UISlider* starSlider;
    engine::UILabel* starValue;
    engine::UISlider* completeSlider;
    engine::UILabel* completeValue;
  };

  // Borrowed, and null until a group is set. Comparing this address is how the row of a given
  // group can be found.
  GameData::CampaignGroupData* groupData = nullptr;
  engine::Ref<engine::UITexture> root;
  engine::Ref<engine::UILabel> title;
  // Stars and completion of the whole class; the tier fields below repeat the pair for each tier.
  engine::Ref<engine::UISlider> starSlider, completeSlider;
  engine::Ref<engine::UILabel> starValue, completeValue;
  engine::Ref<engine::UISprite> amateurRoot;
  engine::Ref<engine::UIButton> amateurButton;
  engine::Ref<engine::UISlider> amateurStarSlider, amateurCompleteSlider;
  engine::Ref<engine::UILabel> amateurStarValue, amateurCompleteValue;
  engine::Ref<engine::UISprite> proRoot;
  engine::Ref<engine::UIButton> proButton;
  engine::Ref<engine::UISlider> proStarSlider, proCompleteSlider;
  engine::Ref<engine::UILabel> proStarValue, proCompleteValue;
  engine::Ref<engine::UISprite> championshipRoot;
  engine::Ref<engine::UIButton> championshipButton;
  engine::Ref<engine::UISlider> championshipStarSlider, championshipCompleteSlider;
  engine::Ref<engine::UILabel> championshipStarValue, championshipCompleteValue;

  // Makes a new set of pointers at each call: tier(2).button is championshipButton. A number
  // outside 0 to 2 gives the amateur widgets.
  Tier tier(int index) const;

  template <class F>
  static void Declare(F& f) {
    using L = UI_Race_CampaignGroupUILinker;
    // Without this call the fields of the base row would not be declared for this type.
    UIScrollViewHelperUILinker::Declare(f);
    f.field("root", &L::root).field("title", &L::title);
    f.field("starSlider", &L::starSlider).field("starValue", &L::starValue);
    f.field("completeSlider", &L::completeSlider).field("completeValue", &L::completeValue);
    // Each tier declares the same six widgets that tier() returns, so a widget added to one place
    // belongs in the other too.
    f.field("amateurRoot", &L::amateurRoot).field("amateurButton", &L::amateurButton);
    f.field("amateurStarSlider", &L::amateurStarSlider).field("amateurStarValue", &L::amateurStarValue);
    f.field("amateurCompleteSlider", &L::amateurCompleteSlider).field("amateurCompleteValue", &L::amateurCompleteValue);
    f.field("proRoot", &L::proRoot).field("proButton", &L::proButton);
    f.field("proStarSlider", &L::proStarSlider).field("proStarValue", &L::proStarValue);
    f.field("proCompleteSlider", &L::proCompleteSlider).field("proCompleteValue", &L::proCompleteValue);
    f.field("championshipRoot", &L::championshipRoot).field("championshipButton", &L::championshipButton);
    f.field("championshipStarSlider", &L::championshipStarSlider).field("championshipStarValue", &L::championshipStarValue);
    f.field("championshipCompleteSlider", &L::championshipCompleteSlider).field("championshipCompleteValue", &L::championshipCompleteValue);
  }
};
