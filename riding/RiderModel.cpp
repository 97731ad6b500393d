/*
 * On waking, the model checks that its authored bone list has a rider's bone count and only logs a
 * mismatch.
 */
#include "riding/RiderModel.h"

#include "engine/core/Debug.h"

REGISTER_COMPONENT(RiderModel);

void RiderModel::Awake() {
  if (bip.bips.size() != static_cast<size_t>(BipManager::BIP_SIZE))
    engine::Debug::LogError("RiderModel \"" + gameObject()->name() + "\": " + std::to_string(bip.bips.size()) +
                            " bones, a rider has " + std::to_string(BipManager::BIP_SIZE));
}
