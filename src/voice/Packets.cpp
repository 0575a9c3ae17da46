/*
 * Turns voice packets into bytes and back. A leading byte holds the variant's index, numbers go
 * lowest byte first, and texts and lists carry a one-byte count. Encode throws on what does not
 * fit, while Decode returns nothing for input that is too long, cut short or of unknown kind.
 */
#include "voice/Packets.h"

#include <limits>
#include <stdexcept>

namespace voice {
namespace {

using namespace core;

class Writer {
public:
    template <class Number>
    void Put(Number value) {
        // Shifting gives the same bytes on any machine: 0x1234 becomes 34 12.
        for (std::size_t i = 0; i < sizeof value; ++i) Result.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    }

    void PutCount(std::size_t count) {
        if (count > std::numeric_limits<std::uint8_t>::max()) throw std::length_error("too much for a voice packet");
        Put(static_cast<std::uint8_t>(count));
    }

    void PutText(const std::string& text) {
        PutCount(text.size());
        Result.insert(Result.end(), text.begin(), text.end());
    }

    void operator()(const Hello& hello) {
        Put(hello.Number);
        PutCount(hello.Listening.size());
        for (const std::string& room : hello.Listening) PutText(room);
    }

    void operator()(const Welcome& welcome) { Put(welcome.Number); }

    void operator()(const Speech& speech) {
        Put(speech.Talker);
        PutText(speech.Room);
        Put(speech.Spurt);
        Put(speech.Sequence);
        // The sound has no length of its own and runs to the packet's end, so it must stay last.
        Result.insert(Result.end(), speech.Encoded.begin(), speech.Encoded.end());
    }

    Bytes Result;
};

/// Reading beyond the end gives zeros and marks the packet as short.
class Reader {
public:
    explicit Reader(ByteView bytes) : rest(bytes) {}

    template <class Number>
    Number Get() {
        std::uint64_t value = 0;
        int shift = 0;
        for (std::uint64_t byte : Take(sizeof(Number))) value |= byte << 8 * shift++;
        return static_cast<Number>(value);
    }

    std::string GetText() { return ToText(Take(Get<std::uint8_t>())); }

    Hello GetHello() {
        Hello hello{Get<std::uint32_t>()};
        // On a short packet the remaining rounds read empty texts, at most 255 of them.
        for (int left = Get<std::uint8_t>(); left > 0; --left) hello.Listening.insert(GetText());
        return hello;
    }

    Speech GetSpeech() {
        // Braces evaluate their items from left to right, which keeps the reads in the order
        // Writer wrote them; a call with parentheses would not promise that.
        return {Get<PeerID>(), GetText(), Get<std::uint8_t>(), Get<std::uint16_t>(), Bytes(rest.begin(), rest.end())};
    }

    bool Short = false;

private:
    ByteView Take(std::size_t count) {
        // Once short, the reader stays short, so a later small read cannot pick up misplaced
        // bytes.
        Short = Short || count > rest.size();
        if (Short) return {};
        const ByteView taken = rest.first(count);
        rest = rest.subspan(count);
        return taken;
    }

    ByteView rest;
};

} // namespace

Bytes Encode(const Packet& packet) {
    Writer writer;
    writer.PutCount(packet.index());
    std::visit(writer, packet);
    if (writer.Result.size() > MaxPacketBytes) throw std::length_error("too much for a voice packet");
    return std::move(writer.Result);
}

std::optional<Packet> Decode(ByteView bytes) {
    if (bytes.size() > MaxPacketBytes) return std::nullopt;
    Reader reader(bytes);
    std::optional<Packet> packet;
    // These numbers must match the order of the alternatives in Packet, since Encode writes the
    // index.
    switch (reader.Get<std::uint8_t>()) {
    case 0: packet = reader.GetHello(); break;
    case 1: packet = Welcome{reader.Get<std::uint32_t>()}; break;
    case 2: packet = reader.GetSpeech(); break;
    }
    return reader.Short ? std::nullopt : packet;
}

} // namespace voice
