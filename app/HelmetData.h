// The catalogue record of a helmet: the shared record fields only.
#pragma once
#include "app/SceneObjectData.h"

class HelmetData : public SceneObjectData {};
