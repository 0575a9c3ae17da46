#pragma once

#include "game/Game.h"

namespace game {

/// Adds copies of a row's template under `parent` until the pool holds that many.
template <class Row>
void GrowPool(std::vector<Ref<Row>>& pool, std::size_t size, Ref<Row> preset, Ref<SceneObject> parent) {
    while (pool.size() < size) pool.push_back(Instantiate(preset->Object(), {.Parent = parent})->template Get<Row>());
}

} // namespace game
