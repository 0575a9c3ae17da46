#pragma once

#include "game/menu/MenuTypes.h"

namespace game {

enum class CoinType { Silver, Gold };

/// The two balances of the save record.
namespace Coins {

float& Balance(CoinType coin);
/// Takes the price, or nothing when the balance is too small.
bool Pay(CoinType coin, float price);
/// Rounded, with the thousands grouped as in that language.
std::string Grouped(float amount, std::string_view language);

} // namespace Coins

/// A price or a figure as the menu writes it: "1000", "2.4".
std::string PlainNumber(float value);

/// Shows one balance.
class DrawCoins : public Component {
public:
    static void Describe(TypeInfo<DrawCoins>& type);

    CoinType Coin = CoinType::Silver;
    Ref<engine::Text> Text;

private:
    void OnUpdate() override;
};

} // namespace game
