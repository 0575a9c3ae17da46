#include "game/economy/Coins.h"

#include "engine/ui/Text.h"
#include "game/framework/Translator.h"
#include "game/profile/SaveController.h"

namespace game {

namespace {

std::string_view ThousandsSeparator(std::string_view language) {
    if (language == "ru" || language == "fr") return "\u00a0";
    return language == "de" || language == "es" || language == "it" || language == "pt" ? "." : ",";
}

} // namespace

float& Coins::Balance(CoinType coin) {
    ProfileSave& profile = SaveController::instance->Data.Profile;
    return coin == CoinType::Gold ? profile.GoldCoins : profile.SilverCoins;
}

bool Coins::Pay(CoinType coin, float price) {
    if (Balance(coin) < price) return false;
    Balance(coin) -= price;
    return true;
}

std::string Coins::Grouped(float amount, std::string_view language) {
    constexpr std::size_t Group = 3;
    std::string digits = fmt::format("{:.0f}", std::round(std::abs(amount)));
    for (std::size_t end = digits.size(); end > Group; end -= Group)
        digits.insert(end - Group, ThousandsSeparator(language));
    return std::round(amount) < 0 ? "-" + digits : digits;
}

std::string PlainNumber(float value) {
    return fmt::format("{:.7g}", value);
}

REGISTER_COMPONENT(DrawCoins, Component);

void DrawCoins::Describe(TypeInfo<DrawCoins>& type) {
    type.Field("Coin", &DrawCoins::Coin).Field("Text", &DrawCoins::Text);
}

void DrawCoins::OnUpdate() {
    Text->SetText(Coins::Grouped(Coins::Balance(Coin), Translator::Lang()));
}

} // namespace game
