/*
 * Reads and spends the two saved balances and writes amounts for labels. Fitting chooses between
 * full digits with grouped thousands and a short power of ten, and both forms take their
 * separators from the language. DrawCoins goes through this on each update, so a changed balance
 * shows without any notification.
 */
#include "game/economy/Coins.h"

#include "engine/ui/Text.h"
#include "game/framework/Translator.h"
#include "game/profile/SaveController.h"

#include <array>

namespace game {

namespace {

bool WritesDecimalComma(std::string_view language) {
    for (const std::string_view comma : {"de", "es", "fr", "it", "pt", "ru"})
        if (language == comma) return true;
    return false;
}

std::string_view ThousandsSeparator(std::string_view language) {
    // Tested first, as both languages are also in the decimal comma list and would get a dot
    // below.
    if (language == "ru" || language == "fr") return "\u00a0";
    return WritesDecimalComma(language) ? "." : ",";
}

std::string Superscript(int number) {
    static constexpr std::array<std::string_view, 10> Digits{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string written;
    // A superscript digit takes several bytes, hence strings rather than characters. The number
    // must not be negative, as at() throws for a minus sign.
    for (const char digit : std::to_string(number)) written += Digits.at(static_cast<std::size_t>(digit - '0'));
    return written;
}

} // namespace

// The result refers into the save data itself, so an assignment through it changes the profile.
// SaveController::instance must exist by then.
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
    // Works from the right, so an insertion never shifts the places still to come: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (std::size_t end = digits.size(); end > Group; end -= Group)
        digits.insert(end - Group, ThousandsSeparator(language));
    // The sign is added last so that it is not grouped as a digit. -0.4 rounds to minus zero,
    // which is not below 0, and is written as 0.
    return std::round(amount) < 0 ? "-" + digits : digits;
}

std::string Coins::Fitting(float amount, int digits, std::string_view language) {
    return ShortFigure(amount, digits, language).value_or(Grouped(amount, language));
}

std::optional<std::string> ShortFigure(double value, int digits, std::string_view language) {
    const double whole = std::abs(std::round(value));
    // The value is rounded before its digits are counted, so with a limit of 8, 99999999.6 counts
    // as nine digits and is shortened. NaN and infinity have no power of ten to show.
    if (!std::isfinite(whole) || whole < std::pow(10.0, digits)) return std::nullopt;
    int power = static_cast<int>(std::floor(std::log10(whole)));
    // Two digits, the carry of the rounding included: 9.96e8 is 1×10⁹.
    double tenths = std::round(whole / std::pow(10.0, power) * 10);
    if (tenths >= 100) {
        tenths /= 10;
        ++power;
    }
    const int first = static_cast<int>(tenths) / 10, second = static_cast<int>(tenths) % 10;
    std::string figure = std::to_string(first);
    if (second != 0) figure += (WritesDecimalComma(language) ? "," : ".") + std::to_string(second);
    return (value < 0 ? "-" : "") + figure + "×10" + Superscript(power);
}

std::string PlainNumber(float value) {
    // Seven significant digits hide the error of a float: 2.4 is stored as about 2.4000001. From
    // ten million upwards the result has an exponent.
    return fmt::format("{:.7g}", value);
}

REGISTER_COMPONENT(DrawCoins, Component);

void DrawCoins::Describe(TypeInfo<DrawCoins>& type) {
    type.Field("Coin", &DrawCoins::Coin).Field("Text", &DrawCoins::Text).Field("DigitsShown", &DrawCoins::DigitsShown);
}

void DrawCoins::OnUpdate() {
    Text->SetText(Coins::Fitting(Coins::Balance(Coin), DigitsShown, Translator::Lang()));
}

} // namespace game
