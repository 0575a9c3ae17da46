/*
 * Makes X25519 key pairs and derives shared secrets with libsodium. Generate passes random bytes
 * to FromPrivateKey, so both routes clamp the key before its public half is computed.
 */
#include "protocol/KeyPair.h"

#include "core/Random.h"

#include <sodium.h>

#include <stdexcept>

namespace protocol {

KeyPair KeyPair::Generate() {
    return FromPrivateKey(core::Random::SecureBytes(KeySize));
}

KeyPair KeyPair::FromPrivateKey(core::Bytes privateKey) {
    if (privateKey.size() != KeySize) throw std::invalid_argument("A private key has 32 bytes");
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    // Clamping turns end bytes of 0xFF into 0xF8 and 0x7F.
    privateKey.front() &= 0xF8;
    privateKey.back() = (privateKey.back() & 0x7F) | 0x40;
    KeyPair pair{std::move(privateKey), core::Bytes(KeySize)};
    crypto_scalarmult_base(pair.PublicKey.data(), pair.PrivateKey.data());
    return pair;
}

std::optional<core::Bytes> KeyPair::Agree(core::ByteView remotePublicKey) const {
    if (PrivateKey.size() != KeySize || remotePublicKey.size() != KeySize) return std::nullopt;
    core::Bytes secret(KeySize);
    // libsodium reports failure when the result would be all zero, as a low-order remote point
    // makes it.
    if (crypto_scalarmult(secret.data(), PrivateKey.data(), remotePublicKey.data()) != 0) return std::nullopt;
    return secret;
}

} // namespace protocol
