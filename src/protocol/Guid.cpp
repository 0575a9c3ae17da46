/*
 * Makes random 128-bit identifiers and converts them to and from text. Parsing trims the text and
 * tries a table of templates in turn, while printing fills in the hyphenated template. Digits
 * follow byte order in both directions, so a printed value parses back to the same bytes.
 */
#include "protocol/Guid.h"

#include "core/Random.h"
#include "core/Text.h"
#include "protocol/NetDataReader.h"

#include <algorithm>
#include <cctype>

namespace protocol {
namespace {

constexpr std::string_view Digits = "0123456789abcdef";

// In a form, '#' stands for one digit.
constexpr std::string_view Hyphenated = "########-####-####-####-############";
// Each form holds 32 '#' marks, which keeps ParseAs within the 16 bytes. Its letters must be lower
// case, because the text is lowered before it is compared.
constexpr std::string_view Forms[] = {
    Hyphenated,
    "################################",
    "{########-####-####-####-############}",
    "(########-####-####-####-############)",
    "{0x########,0x####,0x####,{0x##,0x##,0x##,0x##,0x##,0x##,0x##,0x##}}",
};

std::optional<Guid> ParseAs(std::string_view form, std::string_view text) {
    if (text.size() != form.size()) return std::nullopt;
    Guid guid;
    std::size_t place = 0;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const auto character = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (form[i] != '#') {
            if (character != form[i]) return std::nullopt;
            continue;
        }
        const std::size_t digit = Digits.find(character);
        if (digit == std::string_view::npos) return std::nullopt;
        std::uint8_t& byte = guid.Value[place++ / 2];
        // The high digit comes first and the byte starts at zero: "a7" gives 10, then 10 * 16 + 7
        // = 167.
        byte = static_cast<std::uint8_t>(byte * 16 + digit);
    }
    return guid;
}

} // namespace

Guid Guid::New() {
    Guid guid;
    std::ranges::copy(core::Random::SecureBytes(guid.Value.size()), guid.Value.begin());
    return guid;
}

Guid Guid::Parse(std::string_view text) {
    for (std::string_view form : Forms)
        if (const auto guid = ParseAs(form, core::Trim(text))) return *guid;
    throw ProtocolError("The text is not a GUID");
}

std::string Guid::ToString() const {
    std::string text(Hyphenated);
    std::size_t place = 0;
    for (char& character : text) {
        if (character != '#') continue;
        const std::uint8_t byte = Value[place / 2];
        // An even place takes the high half of the byte, an odd one the low half.
        character = Digits[place++ % 2 == 0 ? byte / 16 : byte % 16];
    }
    return text;
}

} // namespace protocol
