/*
 * Keeps decoded sounds by path within a byte budget and an entry limit, dropping the least
 * recently used first. The map holds the data and m_uses the order, newest in front; each entry
 * keeps its place in that list, so both must change together.
 */
#include "tonvex/SoundCache.h"

namespace tonvex {
std::shared_ptr<const PcmData> SoundCache::find(const std::string& path)
{
    auto it = m_entries.find(path);
    if (it == m_entries.end()) {
        return nullptr;
    }
    touch(it->second);
    return it->second.pcm;
}

void SoundCache::insert(const std::string& path, std::shared_ptr<const PcmData> pcm)
{
    if (!pcm) {
        return;
    }
    auto it = m_entries.find(path);
    if (it != m_entries.end()) {
        // The old size comes off before its data is replaced; a reservation on the path survives.
        m_bytes -= it->second.pcm->bytes();
        m_bytes += pcm->bytes();
        it->second.pcm = std::move(pcm);
        touch(it->second);
    } else {
        // The list node must exist before the entry that stores its iterator.
        m_uses.push_front(path);
        m_bytes += pcm->bytes();
        m_entries.emplace(path, Entry{std::move(pcm), false, m_uses.begin()});
    }
    trim();
}

bool SoundCache::reserve(const std::string& path)
{
    auto it = m_entries.find(path);
    if (it == m_entries.end()) {
        return false;
    }
    it->second.reserved = true;
    touch(it->second);
    return true;
}

void SoundCache::cancel(const std::string& path)
{
    auto it = m_entries.find(path);
    if (it != m_entries.end()) {
        // It stays as an ordinary entry and leaves when room is needed.
        it->second.reserved = false;
        trim();
    }
}

void SoundCache::clear()
{
    m_entries.clear();
    m_uses.clear();
    m_bytes = 0;
}

bool SoundCache::reserved(const std::string& path) const
{
    auto it = m_entries.find(path);
    return it != m_entries.end() && it->second.reserved;
}

void SoundCache::touch(Entry& entry)
{
    // Splicing relinks the node without copying, so the stored iterator stays valid.
    m_uses.splice(m_uses.begin(), m_uses, entry.use);
}

void SoundCache::erase(std::unordered_map<std::string, Entry>::iterator it)
{
    m_bytes -= it->second.pcm->bytes();
    m_uses.erase(it->second.use);
    m_entries.erase(it);
}

void SoundCache::trim()
{
    // Walk from the least recently used end, skipping reserved sounds.
    auto use = m_uses.end();
    // Reserved sounds can keep the total above the limits; the walk then ends at the front.
    while ((m_bytes > m_budget || m_entries.size() > kMaxEntries) && use != m_uses.begin()) {
        --use;
        auto it = m_entries.find(*use);
        if (it->second.reserved) {
            continue;
        }
        // Erasing invalidates this node's iterator, so the walk resumes from its neighbour.
        auto older = use;
        ++older;
        erase(it);
        use = older;
    }
}
} // namespace tonvex
