/*
 * Zeroes the drawn-frame count when the engine's reset hooks run.
 */
#include "engine/render/FrameCount.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
const bool g_resetInstalled = (AddResetHook([] { FrameCount::Reset(); }), true);
}  // namespace
}  // namespace engine
