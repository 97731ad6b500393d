/*
 * Registers the component; its behaviour is written inline in the class.
 */
#include "race/RaceUIRoot.h"

REGISTER_COMPONENT(RaceUIRoot);
