#include "engine/render/Graphics.h"
#include "engine/render/Picture.h"
#include "support/puppet/Command.h"

using namespace puppet;

PUPPET_COMMAND(screenshot) {
    co_await EndOfFrame();
    Graphics::SaveScreenshot(command.Get<std::string>("to"));
    command.Result.Set("draws", Graphics::LastFrame().Draws).Set("triangles", Graphics::LastFrame().Triangles);
}

PUPPET_COMMAND(picture) {
    const Asset<Picture> picture = Content::Make<Picture>(command["of"]);
    if (!picture) throw std::runtime_error("\"of\" must be a picture");
    picture->Paint().SavePng(command.Get<std::string>("to"));
    co_return;
}
