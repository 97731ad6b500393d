/*
 * Gathers the six widgets of one tier of a group row into a struct, so that callers can handle the
 * three tiers alike in a loop.
 */
#include "race/UI_Race_CampaignGroupUILinker.h"

REGISTER_COMPONENT(UI_Race_CampaignGroupUILinker);

UI_Race_CampaignGroupUILinker::Tier UI_Race_CampaignGroupUILinker::tier(int index) const {
  switch (index) {
    case 1: return {proRoot.get(), proButton.get(), proStarSlider.get(), proStarValue.get(), proCompleteSlider.get(),
                    proCompleteValue.get()};
    case 2: return {championshipRoot.get(), championshipButton.get(), championshipStarSlider.get(),
                    championshipStarValue.get(), championshipCompleteSlider.get(), championshipCompleteValue.get()};
    // Index 0 lands here, and so does any other number than 1 and 2, such as -1 or 3.
    default: return {amateurRoot.get(), amateurButton.get(), amateurStarSlider.get(), amateurStarValue.get(),
                     amateurCompleteSlider.get(), amateurCompleteValue.get()};
  }
}
