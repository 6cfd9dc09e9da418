#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"

// Objects as Base64 text of their CBOR form. Any type nlohmann::json can convert both ways will do.
// Reading checks every length and type on the way, so bad Base64, truncated or trailing bytes, or data
// of another shape fail, saying which.
class SerializeUtil {
public:
    template <class T>
    static std::string Serialize(const T& value) {
        return ToBase64(nlohmann::json::to_cbor(nlohmann::json(value)));
    }

    template <class T>
    static rt::Result<T> Deserialize(std::string_view text) {
        std::optional<std::vector<std::uint8_t>> bytes = FromBase64(text);
        if (!bytes) return rt::Failure{"is not canonical padded Base64"};
        nlohmann::json json = nlohmann::json::from_cbor(*bytes, true, false);
        if (json.is_discarded()) return rt::Failure{"is not one whole CBOR value"};
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception& wrong) {
            return rt::Failure{std::string("holds data of another shape: ") + wrong.what()};
        }
    }

    // The standard alphabet with '=' padding.
    static std::string ToBase64(const std::vector<std::uint8_t>& bytes);
    // None unless the text is canonical padded Base64.
    static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
};
