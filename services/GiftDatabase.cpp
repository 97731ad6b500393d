#include "services/GiftDatabase.h"

REGISTER_COMPONENT(GiftDatabase);

bool GiftDatabase::GetGift(GiftType giftType, Gift& gift) const {
  for (const Gift& g : giftList)
    if (g.type == giftType) {
      gift = g;
      return true;
    }
  return false;
}
