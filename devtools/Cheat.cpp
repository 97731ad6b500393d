#include "devtools/Cheat.h"

REGISTER_COMPONENT(Cheat);
