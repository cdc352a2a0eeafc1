#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The resources embedded into a program, found by type ("XYZ", "BITMAP") and name ("LOGO1").
// The program registers its embedded bytes in a table; tests build their own.
class TVelinResourceModule {
public:
    virtual ~TVelinResourceModule() = default;
    virtual std::optional<std::span<const std::uint8_t>> FindResource(std::string_view type,
                                                                      std::string_view name) const = 0;
};

// A resource module over byte ranges that live as long as the table (usually static data).
class TVelinResourceTable : public TVelinResourceModule {
public:
    void Add(std::string type, std::string name, std::span<const std::uint8_t> bytes)
    {
        m_entries[{std::move(type), std::move(name)}] = bytes;
    }

    std::optional<std::span<const std::uint8_t>> FindResource(std::string_view type,
                                                              std::string_view name) const override
    {
        auto it = m_entries.find({std::string(type), std::string(name)});
        if (it == m_entries.end()) {
            return std::nullopt;
        }
        return it->second;
    }

private:
    std::map<std::pair<std::string, std::string>, std::span<const std::uint8_t>> m_entries;
};
