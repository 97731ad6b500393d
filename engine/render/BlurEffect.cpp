#include "engine/render/BlurEffect.h"

namespace engine {
REGISTER_COMPONENT(BlurEffect);
}  // namespace engine
