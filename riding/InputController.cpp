/*
 * Registers the component and gives sources an Initialize that does nothing.
 */
#include "riding/InputController.h"

REGISTER_COMPONENT(InputController);

void InputController::Initialize(int, MotorbikeController*) {}
