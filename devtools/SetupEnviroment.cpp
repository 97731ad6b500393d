/*
 * Registers SetupEnviroment so that the type registry finds it by name.
 */
#include "devtools/SetupEnviroment.h"

REGISTER_COMPONENT(SetupEnviroment);
