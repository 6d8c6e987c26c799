#include "host/runtime/Selector.h"

#include <algorithm>
#include <unordered_set>

namespace {

std::unordered_set<std::string>& selectorTable() {
    static std::unordered_set<std::string> table;
    return table;
}

} // namespace

SEL::SEL(std::string_view name) : m_name(&*selectorTable().emplace(name).first) {}

const std::string& SEL::name() const {
    static const std::string none = "(null)";
    return m_name ? *m_name : none;
}

int SEL::argumentCount() const {
    return static_cast<int>(std::count(name().begin(), name().end(), ':'));
}
