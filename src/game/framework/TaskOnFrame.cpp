#include "game/framework/TaskOnFrame.h"

namespace game {

REGISTER_COMPONENT(TaskOnFrame, Component);

void TaskOnFrame::Describe(TypeInfo<TaskOnFrame>& type) {
    type.Field("MinTasks", &TaskOnFrame::MinTasks).Field("MaxTasks", &TaskOnFrame::MaxTasks);
}

void TaskOnFrame::OnCreate() {
    if (instance) {
        DestroyComponent();
        return;
    }
    Object().KeepAcrossScenes();
    instance = this;
}

void TaskOnFrame::OnUpdate() {
    const int queued = static_cast<int>(Tasks.size());
    for (int left = std::min(queued, Clamp(queued / 10, MinTasks, MaxTasks)); left > 0; --left) {
        // Taken off first, since it may put another task at the front.
        const std::function<void()> task = std::move(Tasks.front());
        Tasks.pop_front();
        try {
            task();
        } catch (const std::exception&) {
            // Most often the task's object has gone with its scene.
        }
    }
}

} // namespace game
