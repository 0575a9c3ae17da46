#include "game/profile/SaveController.h"
#include "support/puppet/Command.h"

using namespace puppet;

PUPPET_COMMAND(wear) {
    game::PlayerInventory& inventory = game::SaveController::instance->Data.Inventory;
    const auto choose = [&](std::string_view slot, game::ItemInInventory& item) {
        item.ItemName = command.Get(slot, item.ItemName);
    };
    choose("hat", inventory.Misc_Hat());
    choose("trail", inventory.Misc_Trail());
    choose("ball", inventory.GetPlayerPreset(game::GamemodeType::Golf).GameItems().at(0));
    co_return;
}
