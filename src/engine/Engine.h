#pragma once

// The scene model in one include: what nearly every component needs.
#include "core/Enum.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "engine/content/Content.h"
#include "engine/scene/ActionEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"
