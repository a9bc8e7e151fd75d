/*
 * Turns a password into a salted PBKDF2 hash, converts that hash to and from its one-line text,
 * and checks entries against it. Setting a password runs from HashEngineeringPassword to
 * PasswordHashText; checking one runs from ParsePasswordHash to EngineeringPasswordMatches. Both
 * routes fold case with PasswordInUpperCase and derive with Pbkdf2Sha256, so a change to either
 * function makes stored hashes stop matching.
 */
#include "service/EngineeringPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

namespace tv82 {

namespace {

constexpr std::string_view Scheme = "pbkdf2-sha256";
constexpr char Separator = '$';
// The shortest salt accepted when parsing; new hashes use the longer PasswordSaltBytes.
constexpr size_t LeastSaltBytes = 8;
constexpr char HexDigits[] = "0123456789ABCDEF";

std::string Hex(std::span<const uint8_t> bytes)
{
    std::string text;
    for (uint8_t byte : bytes) {
        // High half first: byte 0x2D gives index 2, then index 13, hence "2D".
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 0x0F];
    }
    return text;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // No digit has a negative value, so -1 marks a character that is not hexadecimal.
    return -1;
}

std::optional<std::vector<uint8_t>> FromHex(std::string_view text)
{
    // Two characters make one byte, so an odd length is refused; this also keeps text[i + 1] in
    // range.
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "2D" gives 2 * 16 + 13 = 45. Empty text yields an empty vector, not nullopt, so callers
        // check the length themselves.
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

// The parts are views into the text and are valid only as long as it is. Empty fields are kept:
// "a$$b" gives "a", "" and "b", and empty text gives one empty part.
std::vector<std::string_view> Parts(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(Separator, start);
        // For the last part end is npos; the count is then larger than what is left, and substr
        // cuts it to the end of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<uint8_t> Pbkdf2Sha256(std::string_view password, std::span<const uint8_t> salt,
                                  uint32_t iterations, size_t bytes)
{
    std::vector<uint8_t> key(bytes);
    // OpenSSL returns 1 on success. Lengths and the iteration count are passed as int, so they
    // must fit one; MostPasswordIterations does.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(bytes), key.data()) != 1)
        throw std::runtime_error("The password hash could not be derived.");
    return key;
}

std::string PasswordInUpperCase(std::string_view typed)
{
    std::string upper(typed);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

PasswordHash HashEngineeringPassword(std::string_view password, uint32_t iterations)
{
    PasswordHash result;
    result.iterations = iterations;
    result.salt.resize(PasswordSaltBytes);
    if (RAND_bytes(result.salt.data(), static_cast<int>(result.salt.size())) != 1)
        throw std::runtime_error("The system could not supply random bytes for the password's salt.");
    std::string upper = PasswordInUpperCase(password);
    const std::vector<uint8_t> key = Pbkdf2Sha256(upper, result.salt, iterations, PasswordHashBytes);
    OPENSSL_cleanse(upper.data(), upper.size());
    // The key was derived with PasswordHashBytes bytes, exactly the size of the array it is copied
    // into.
    std::copy(key.begin(), key.end(), result.hash.begin());
    return result;
}

std::string PasswordHashText(const PasswordHash& hash)
{
    return std::string(Scheme) + Separator + std::to_string(hash.iterations) + Separator + Hex(hash.salt) +
           Separator + Hex(hash.hash);
}

std::optional<PasswordHash> ParsePasswordHash(std::string_view text, std::string* problem)
{
    // Lets each failed check set the reason and return nullopt in one statement; a null problem
    // pointer is allowed.
    const auto refuse = [problem](std::string why) -> std::optional<PasswordHash> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    const std::string notAHash =
        "it is not a salted hash of the form " + std::string(Scheme) + "$<iterations>$<salt>$<hash>";
    const std::vector<std::string_view> parts = Parts(text);
    // Exactly four fields are needed, so a missing or an extra separator is refused.
    if (parts.size() != 4 || parts[0] != Scheme) return refuse(notAHash);
    const std::string_view count = parts[1];
    const std::string_view saltHex = parts[2];
    const std::string_view hashHex = parts[3];

    PasswordHash result;
    uint64_t iterations = 0;
    // Parsed in 64 bits so that a count such as 4294967297 is met by the limit below instead of
    // wrapping to 1.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), iterations);
    // from_chars stops at the first character that is not a digit, so "600000x" parses but leaves
    // end short of the field's end.
    if (error != std::errc() || end != count.data() + count.size() || iterations < 1) return refuse(notAHash);
    if (iterations > MostPasswordIterations)
        return refuse("its iteration count " + std::string(count) + " is more than " +
                      std::to_string(MostPasswordIterations) + ", the most this program checks");
    result.iterations = static_cast<uint32_t>(iterations);
    auto salt = FromHex(saltHex);
    auto hash = FromHex(hashHex);
    // The hash length must be exact, because the copy below fills a fixed array without a check of
    // its own.
    if (!salt || salt->size() < LeastSaltBytes || !hash || hash->size() != PasswordHashBytes)
        return refuse(notAHash);
    result.salt = std::move(*salt);
    std::copy(hash->begin(), hash->end(), result.hash.begin());
    return result;
}

bool EngineeringPasswordMatches(std::string_view typed, const PasswordHash& stored)
{
    std::string upper = PasswordInUpperCase(typed);
    std::vector<uint8_t> key = Pbkdf2Sha256(upper, stored.salt, stored.iterations, PasswordHashBytes);
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is about
    // to be freed.
    OPENSSL_cleanse(upper.data(), upper.size());
    // CRYPTO_memcmp takes the same time wherever the first difference lies, which memcmp does not
    // promise.
    const bool same = CRYPTO_memcmp(key.data(), stored.hash.data(), PasswordHashBytes) == 0;
    OPENSSL_cleanse(key.data(), key.size());
    return same;
}

}  // namespace tv82
