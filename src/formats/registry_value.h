// A registry value: its type, numbered as the registry numbers them, and its data.
#pragma once

#include <cstdint>
#include <string>

namespace frv::formats {

// Value types, numbered as the registry numbers them.
namespace RegType {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t String = 1;
inline constexpr uint32_t ExpandString = 2;
inline constexpr uint32_t Binary = 3;
inline constexpr uint32_t DWord = 4;
inline constexpr uint32_t MultiString = 7;
inline constexpr uint32_t QWord = 11;
} // namespace RegType

// The data of the string types (String, ExpandString, MultiString) are our 8-bit text, as the registry's
// 8-bit interface hands them out; the data of every other type are the raw bytes.
struct RegistryValue {
    uint32_t type = RegType::None;
    std::string data;
    bool operator==(const RegistryValue&) const = default;
};

} // namespace frv::formats
