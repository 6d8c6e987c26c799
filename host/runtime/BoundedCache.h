#pragma once

#include <cstddef>
#include <map>
#include <utility>

// Values made once per key and kept, for work whose keys repeat (badge texts, label texts). It holds at most
// `capacity` entries and starts again empty when full, so keys from outside cannot grow it without bound.
template <typename Key, typename Value> class BoundedCache {
public:
    explicit BoundedCache(std::size_t capacity) : m_capacity(capacity) {}

    template <typename Make> const Value& valueFor(const Key& key, Make&& make) {
        if (auto found = m_values.find(key); found != m_values.end())
            return found->second;
        if (m_values.size() >= m_capacity)
            m_values.clear();
        return m_values.emplace(key, std::forward<Make>(make)()).first->second;
    }

private:
    std::size_t m_capacity;
    std::map<Key, Value> m_values;
};
