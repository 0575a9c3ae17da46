#pragma once

#include "game/menu/MenuTypes.h"

#include <optional>

namespace game {

enum class CoinType { Silver, Gold };

/// The two balances of the save record.
namespace Coins {

float& Balance(CoinType coin);
/// Takes the price, or nothing when the balance is too small.
bool Pay(CoinType coin, float price);
/// Rounded, with the thousands grouped as in that language.
std::string Grouped(float amount, std::string_view language);
/// `Grouped` while the amount has at most that many digits, `ShortFigure` beyond.
std::string Fitting(float amount, int digits, std::string_view language);

} // namespace Coins

/// A price or a figure as the menu writes it: "1000", "2.4".
std::string PlainNumber(float value);

/// A figure too long for its label, rounded to two digits and a power of ten: "3.4×10³⁸", or "3,4×10³⁸" in a language
/// that writes a decimal comma. Nothing when its whole part has at most that many digits.
std::optional<std::string> ShortFigure(double value, int digits, std::string_view language);

/// Shows one balance.
class DrawCoins : public Component {
public:
    static void Describe(TypeInfo<DrawCoins>& type);

    CoinType Coin = CoinType::Silver;
    Ref<engine::Text> Text;
    /// A longer balance is written short.
    int DigitsShown = 8;

private:
    void OnUpdate() override;
};

} // namespace game
