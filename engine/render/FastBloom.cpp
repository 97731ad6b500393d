#include "engine/render/FastBloom.h"

namespace engine {
REGISTER_COMPONENT(FastBloom);
}  // namespace engine
