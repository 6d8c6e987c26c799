/*
 * Passes each query straight to the real file-status, clock and change-watch helpers and keeps no
 * state, which lets one shared const object serve every caller.
 */
#include "host/foundation/StatSource.h"

namespace {

class KernelStatSource final : public StatSource {
public:
    std::optional<FileSnapshot> ofPath(const std::filesystem::path& path) const override {
        return FileSnapshot::ofPath(path);
    }
    std::optional<FileSnapshot> ofDescriptor(int fd) const override { return FileSnapshot::ofDescriptor(fd); }
    std::int64_t nowNs() const override { return realTimeNs(); }
    std::unique_ptr<FileChangeWatch> watch(const std::filesystem::path& root,
                                           const std::filesystem::path& file) const override {
        return FileChangeWatch::start(root, file);
    }
};

} // namespace

const StatSource& StatSource::kernel() {
    // Made on the first call and shared from then on; the caller borrows the reference and does
    // not own it.
    static const KernelStatSource source;
    return source;
}
