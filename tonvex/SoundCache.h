#pragma once

#include "tonvex/PcmData.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace tonvex {
// Decoded sounds by path, for instant playback. Reserved sounds stay until cancelled; the others
// are kept while the cache stays within its byte budget, the least recently used going first.
// Sounds that are still playing live on through the mixer's references when they leave.
class SoundCache {
public:
    static constexpr std::size_t kDefaultBudget = 64u * 1024u * 1024u;
    static constexpr std::size_t kMaxEntries = 1024;

    explicit SoundCache(std::size_t byteBudget = kDefaultBudget) : m_budget(byteBudget) {}

    std::shared_ptr<const PcmData> find(const std::string& path);
    void insert(const std::string& path, std::shared_ptr<const PcmData> pcm);
    // Marks a cached sound as reserved; false when it is not cached.
    bool reserve(const std::string& path);
    void cancel(const std::string& path);
    void clear();

    std::size_t bytes() const { return m_bytes; }
    std::size_t size() const { return m_entries.size(); }
    bool contains(const std::string& path) const { return m_entries.count(path) != 0; }
    bool reserved(const std::string& path) const;

private:
    struct Entry {
        std::shared_ptr<const PcmData> pcm;
        bool reserved = false;
        std::list<std::string>::iterator use;
    };
    void touch(Entry& entry);
    void trim();
    void erase(std::unordered_map<std::string, Entry>::iterator it);

    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::unordered_map<std::string, Entry> m_entries;
    std::list<std::string> m_uses; // most recent first
};
} // namespace tonvex
