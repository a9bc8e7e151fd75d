// The engineering password as the installation keeps it: never the password itself,
// only a salted PBKDF2-HMAC-SHA256 hash with its iteration count, held as the text
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". An entry matches when its
// derivation with the stored salt and count equals the stored hash, compared in
// constant time. Passwords are not case-sensitive: both the set password and every
// entry are taken in upper case.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv82 {

inline constexpr uint32_t PasswordIterations = 600'000;
inline constexpr size_t PasswordSaltBytes = 16;
inline constexpr size_t PasswordHashBytes = 32;
// A stored count above this is refused as a damaged setting: checking an entry must not
// stall the window (2,000,000 iterations take about a second on a slow machine).
inline constexpr uint32_t MostPasswordIterations = 2'000'000;

// The hash of the factory password, which a fresh installation accepts until the
// password is changed.
inline constexpr const char* FactoryEngineeringPasswordHash =
    "pbkdf2-sha256$600000$202DAD98858DE9652436FAEAEFBF6662$"
    "95FBF05D1C50577E798D7A61931B78144851F797F1B9AB135DAD7AFFC1D59CA6";

struct PasswordHash {
    uint32_t iterations = PasswordIterations;
    std::vector<uint8_t> salt;
    std::array<uint8_t, PasswordHashBytes> hash{};
};

// PBKDF2 with HMAC-SHA256: `bytes` bytes derived from the password and salt.
std::vector<uint8_t> Pbkdf2Sha256(std::string_view password, std::span<const uint8_t> salt,
                                  uint32_t iterations, size_t bytes);

// The typed text as it is compared: ASCII letters in upper case, every other byte as typed.
std::string PasswordInUpperCase(std::string_view typed);

// A new hash of the password (taken in upper case) with a fresh random salt. Throws
// std::runtime_error when the system cannot supply random bytes.
PasswordHash HashEngineeringPassword(std::string_view password, uint32_t iterations = PasswordIterations);

std::string PasswordHashText(const PasswordHash& hash);
// nullopt unless the text has the stored form, with 1..MostPasswordIterations iterations
// and a salt of at least 8 bytes; then `problem`, when given, says what is wrong.
std::optional<PasswordHash> ParsePasswordHash(std::string_view text, std::string* problem = nullptr);

// Whether the typed entry (taken in upper case) is the password behind the hash.
bool EngineeringPasswordMatches(std::string_view typed, const PasswordHash& stored);

}  // namespace tv82
