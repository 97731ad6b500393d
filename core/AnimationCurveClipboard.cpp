/*
 * Registers the curve holder as a component, so its declared curve list can be loaded with an
 * object.
 */
#include "core/AnimationCurveClipboard.h"

REGISTER_COMPONENT(AnimationCurveClipboard);
