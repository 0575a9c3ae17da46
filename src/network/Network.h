#pragma once

// What a networked component needs, in one include. docs/protocol.md shows how the pieces are used.
#include "network/VelmoraNetwork.h"
#include "network/VelmoraSyncView.h"
