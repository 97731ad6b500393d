// The catalogue record of a suit: the shared record fields only.
#pragma once
#include "app/SceneObjectData.h"

class SuitData : public SceneObjectData {};
