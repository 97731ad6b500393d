/*
 * Builds a racer and passes its input values on to the rider. InitializePlay readies bike, rider
 * and input in that order; from then on each value the source reports arrives in OnInput, which
 * picks the rider's setter by code.
 */
#include "riding/LinkController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "riding/AIController.h"
#include "riding/MotorbikeController.h"
#include "riding/RiderController.h"

using Code = InputController::InputCode;

std::unique_ptr<LinkController> LinkController::InitializePlay(MotorbikeController* motorbike,
                                                               int motorbikePositionIndex,
                                                               const engine::Vector3& motorbikePosition,
                                                               const engine::Vector3& motorbikeForward,
                                                               RiderController* rider, InputController* input,
                                                               bool user) {
  auto link = std::make_unique<LinkController>();
  link->motorbike = motorbike;
  link->rider = rider;
  // The bike goes first because the rider is then seated on it, and the input receives it last.
  if (motorbike) motorbike->InitializePlay(motorbikePosition, motorbikeForward, user);
  if (rider && motorbike) rider->InitializePlay(motorbike);
  link->InitializeInput(motorbikePositionIndex, input);
  return link;
}

void LinkController::InitializeInput(int motorbikePositionIndex, InputController* newInput) {
  if (!newInput) return;
  // Attaching the current input again must not destroy it, hence the comparison.
  if (InputController* old = input.get(); old && old != newInput) engine::Destroy(old->gameObject());
  input = newInput;
  AI = dynamic_cast<AIController*>(newInput);
  // The listener holds this link's raw address, so the link must outlive the source's reports. It
  // is set before Initialize so that a value reported from there is already routed.
  newInput->onInput.Set([this](Code code, float value) { OnInput(code, value); });
  newInput->Initialize(motorbikePositionIndex, motorbike.get());
}

void LinkController::OnInput(Code code, float value) {
  RiderController* r = rider.get();
  if (!r) return;
  if (code == Code::Handle)
    r->set_handleTarget(value);
  else if (code == Code::AcceleratorBrake)
    r->set_acceleratorBrake(value);
}
