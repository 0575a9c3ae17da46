#pragma once

#include "game/Game.h"

#include <deque>

namespace game {

/// Spreads deferred work over frames: a tenth of the queue in each, within bounds. It lasts across scenes, so a
/// task holds handles rather than pointers. A task's exception is dropped.
class TaskOnFrame : public Component {
public:
    static void Describe(TypeInfo<TaskOnFrame>& type);

    static inline Ref<TaskOnFrame> instance;

    void AddTask(std::function<void()> action) { Tasks.push_back(std::move(action)); }
    void AddTaskFirst(std::function<void()> action) { Tasks.push_front(std::move(action)); }

    int MinTasks = 1;
    int MaxTasks = 10;

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::deque<std::function<void()>> Tasks;
};

} // namespace game
