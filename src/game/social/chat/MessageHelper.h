#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"

namespace game {

/// One row of the chat. It is fresh for ten seconds, and free again after a minute.
class MessageHelper : public Component {
public:
    static void Describe(TypeInfo<MessageHelper>& type);

    /// Fills the row and moves it to the bottom. The avatar may be null.
    void SetMSG(std::string message, Color color, Asset<Picture> avatar);
    /// Frees it before its time, and hides it.
    void End();

    /// It holds a message.
    bool CurrentActive() const { return Time::Now() < filledAt + HeldSeconds; }
    /// It shows even while the chat is closed.
    bool ActiveShow() const { return Time::Now() < filledAt + FreshSeconds; }
    /// When it was last filled; the oldest row is the first to be taken again.
    double FilledAt() const { return filledAt; }

    Ref<Text> text;
    Ref<Image> Background;
    Ref<Image> Avatar_Mobile;

private:
    static constexpr double FreshSeconds = 10;
    static constexpr double HeldSeconds = 60;

    double filledAt = -HeldSeconds;
};

} // namespace game
