#pragma once

#include "core/Bytes.h"

namespace protocol {

/// One side's X25519 keys for one connection; both empty until made.
struct KeyPair {
    static constexpr std::size_t KeySize = 32;

    core::Bytes PrivateKey;
    core::Bytes PublicKey;

    static KeyPair Generate();

    /// Clamps the 32 bytes as X25519 requires and derives the public key.
    static KeyPair FromPrivateKey(core::Bytes privateKey);

    /// The secret shared with the holder of that key; nothing when either key is not a usable 32 bytes.
    std::optional<core::Bytes> Agree(core::ByteView remotePublicKey) const;
};

} // namespace protocol
