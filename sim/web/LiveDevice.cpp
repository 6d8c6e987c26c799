#include "sim/web/LiveDevice.h"

#include "host/foundation/RegularFile.h"
#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"
#include "sim/expect/ExpectationLine.h"
#include "sim/web/FrameEncoder.h"

#include <cstring>
#include <pthread.h>
#include <regex>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    if (!a || !b || cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
        cairo_image_surface_get_height(a) != cairo_image_surface_get_height(b) ||
        cairo_image_surface_get_stride(a) != cairo_image_surface_get_stride(b))
        return false;
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       std::size_t(cairo_image_surface_get_stride(a)) *
                           std::size_t(cairo_image_surface_get_height(a))) == 0;
}

} // namespace

LiveDevice::LiveDevice(std::filesystem::path program, std::optional<std::filesystem::path> root,
                       std::string bootScript)
    : m_program(std::move(program)), m_root(std::move(root)) {
    m_supervisor = boot(bootScript);
    m_profile = m_bootProfile;
    m_lastTick = Clock::now();
    m_encoder = std::thread([this] { encodeLoop(); });
    m_clock = std::thread([this] { clockLoop(); });
    // Named, so that a look at the process's threads (top -H, /proc) tells where the live page's CPU goes.
    pthread_setname_np(m_encoder.native_handle(), "live-encoder");
    pthread_setname_np(m_clock.native_handle(), "live-clock");
}

LiveDevice::~LiveDevice() {
    stop();
}

void LiveDevice::stop() {
    m_stopping = true;
    m_frameReady.notify_all();
    if (m_clock.joinable())
        m_clock.join();
    { std::lock_guard lock(m_encodeMutex); }
    m_encodeWanted.notify_all();
    if (m_encoder.joinable())
        m_encoder.join();
}

std::unique_ptr<Supervisor> LiveDevice::boot(const std::string& bootScript) {
    m_bootOutput.str("");
    m_bootProfile = DeviceProfile::defaultProfile();
    auto supervisor = std::make_unique<Supervisor>(Supervisor::Options{m_program, m_root}, m_bootOutput);
    std::istringstream script(bootScript);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::istringstream words(line);
        std::string command, name;
        if (words >> command >> name && command == "device" && DeviceProfile::named(name))
            m_bootProfile = *DeviceProfile::named(name);
        try {
            supervisor->runLine(line);
        } catch (const std::exception& error) {
            throw ScenarioError("line " + std::to_string(number) + " of the boot script: " + error.what());
        }
    }
    return supervisor;
}

void LiveDevice::reboot(const std::string& bootScript) {
    std::lock_guard lock(m_deviceMutex);
    std::unique_ptr<Supervisor> booted = boot(bootScript);
    m_supervisor = std::move(booted);
    m_profile = m_bootProfile;
    ++m_boots;
    m_running = true;
    m_lastTick = Clock::now();
    std::lock_guard frameLock(m_frameMutex);
    m_lastShown.reset();
    m_freshWanted = true;
}

namespace {

nlohmann::json documentsOf(const std::string& output) {
    nlohmann::json documents = nlohmann::json::array();
    std::istringstream lines(output);
    for (std::string document; std::getline(lines, document);) {
        nlohmann::json parsed = nlohmann::json::parse(document, nullptr, false);
        documents.push_back(parsed.is_discarded() ? nlohmann::json(document) : parsed);
    }
    return documents;
}

} // namespace

nlohmann::json LiveDevice::command(const std::string& line) {
    std::lock_guard lock(m_deviceMutex);
    return documentsOf(m_supervisor->execute(line));
}

nlohmann::json LiveDevice::dump(const std::string& name) {
    std::lock_guard lock(m_deviceMutex);
    nlohmann::json documents = documentsOf(m_supervisor->execute("dump " + name, Supervisor::Session::Skip));
    return documents.empty() ? nlohmann::json(nullptr) : documents.back();
}

std::string LiveDevice::frame(double scale, bool png) {
    Surface surface = [&] {
        std::lock_guard lock(m_deviceMutex);
        return m_supervisor->frame(scale);
    }();
    if (cairo_image_surface_get_width(surface.get()) <= 0)
        throw ScenarioError("the device has no screen to show: one of its processes could not draw");
    return png ? frameEncoder::png(surface.get()) : frameEncoder::jpeg(surface.get());
}

std::string LiveDevice::session() {
    std::lock_guard lock(m_deviceMutex);
    return m_supervisor->sessionScript();
}

std::string LiveDevice::expectValue(const std::string& dump, const std::string& path) {
    std::lock_guard lock(m_deviceMutex);
    const std::string line = expectationLineFor(dump, path, m_supervisor->dumpDocument(dump));
    m_supervisor->execute(line);
    return line;
}

// The reference is taken by the line itself, in update mode, so that the session holds the very line that
// checks it on replay.
std::string LiveDevice::expectScreen() {
    std::lock_guard lock(m_deviceMutex);
    const std::string name = "expect-" + std::to_string(++m_referencesTaken) + ".png";
    ScenarioFiles& files = m_supervisor->files();
    files = {{}, m_references.path(), true};
    try {
        m_supervisor->execute("expect-shot " + name);
    } catch (...) {
        files.updateReferences = false;
        throw;
    }
    files.updateReferences = false;
    return name;
}

std::optional<std::string> LiveDevice::referencePicture(const std::string& name) {
    static const std::regex taken(R"(expect-[0-9]{1,9}\.png)");
    if (!std::regex_match(name, taken))
        return std::nullopt;
    ErrorOr<std::string> bytes = readRegularFile(m_references.path() / name, 64 * 1024 * 1024);
    return bytes ? std::optional<std::string>(std::move(*bytes)) : std::nullopt;
}

void LiveDevice::setRunning(bool running) {
    std::lock_guard lock(m_deviceMutex);
    m_running = running;
    m_lastTick = Clock::now();
}

nlohmann::json LiveDevice::status() {
    std::lock_guard lock(m_deviceMutex);
    nlohmann::json status = {{"now", m_supervisor->now()},
                             {"running", m_running},
                             {"booted", m_supervisor->booted()},
                             {"settingsInFront", m_supervisor->settingsInFront()},
                             {"sessionLines", m_supervisor->session().size()},
                             {"device", m_profile.name},
                             {"model", m_profile.model},
                             {"screen", {m_profile.screenWidth, m_profile.screenHeight}}};
    // A device process that ended and what launchd did about it, for the page to tell.
    if (const std::vector<std::string>& ends = m_supervisor->processEnds(); !ends.empty())
        status["processEnded"] = {{"count", ends.size()}, {"last", ends.back()}};
    // The page's buttons show the device's own state, whatever tab or boot set it.
    try {
        nlohmann::json documents =
            documentsOf(m_supervisor->execute("dump springboard", Supervisor::Session::Skip));
        if (!documents.empty() && documents.back().is_object()) {
            const nlohmann::json& springBoard = documents.back();
            status["orientation"] = springBoard.value("deviceOrientation", 1);
            status["reachability"] = springBoard.value("reachability", nlohmann::json(nullptr));
        }
    } catch (const std::exception&) {
        // SpringBoard ended again as it started: the status tells what it can
    }
    return status;
}

std::optional<LiveDevice::Frame> LiveDevice::nextFrame(std::uint64_t after,
                                                       std::chrono::milliseconds timeout) {
    ++m_watchers;
    std::unique_lock lock(m_frameMutex);
    bool came = m_frameReady.wait_for(lock, timeout, [&] { return m_stopping || m_frame.number > after; });
    --m_watchers;
    if (!came || m_stopping)
        return std::nullopt;
    return m_frame;
}

LiveDevice::FrameCost LiveDevice::lastFrameCost() {
    std::lock_guard lock(m_frameMutex);
    return m_cost;
}

// The virtual clock follows the wall clock; each turn draws a frame for those watching, and sends it only
// when the screen changed.
void LiveDevice::clockLoop() {
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameInterval));
    // Turns keep to one grid, so that waking late from a sleep does not make every later frame late too;
    // a turn that is behind by more than a frame starts the grid again from now.
    Clock::time_point turn = Clock::now();
    while (!m_stopping) {
        {
            std::lock_guard lock(m_deviceMutex);
            double elapsed = secondsSince(m_lastTick);
            m_lastTick = Clock::now();
            if (m_running && m_supervisor) {
                try {
                    m_supervisor->advanceBy(std::min(elapsed, maxStep));
                } catch (const std::exception&) {
                    // SpringBoard ended again as it started: the clock waits for the user
                    m_running = false;
                }
            }
        }
        if (m_watchers > 0 || m_watched)
            drawFrame();
        turn += interval;
        if (Clock::now() > turn + interval)
            turn = Clock::now();
        std::this_thread::sleep_until(turn);
    }
}

// The frame is compared on the clock's thread and encoded on the encoder's, so that the device draws the
// next frame while this one is encoded.
void LiveDevice::drawFrame() {
    Clock::time_point start = Clock::now();
    Surface surface = adoptSurface(nullptr);
    std::uint64_t boot = 0;
    Clock::time_point moment;
    try {
        std::lock_guard lock(m_deviceMutex);
        surface = m_supervisor->frame(1);
        boot = m_boots;
        moment = m_lastTick;
    } catch (const std::exception&) {
        return; // SpringBoard ended again as it started: no frame until it runs
    }
    const double drawing = secondsSince(start);
    ++m_drawn;
    if (cairo_image_surface_get_width(surface.get()) <= 0)
        return; // a device process could not draw
    {
        std::lock_guard lock(m_frameMutex);
        if (boot != m_boots)
            return; // drawn by the device before a reboot
        if (!m_freshWanted.exchange(false) && samePixels(surface.get(), m_lastShown.get()))
            return;
        m_lastShown = adoptSurface(cairo_surface_reference(surface.get()));
    }
    {
        std::lock_guard lock(m_encodeMutex);
        // A frame still waiting is stale now: only the latest is encoded.
        m_toEncode = ToEncode{std::move(surface), boot, moment, drawing};
    }
    m_encodeWanted.notify_one();
}

void LiveDevice::encodeLoop() {
    for (;;) {
        std::unique_lock lock(m_encodeMutex);
        m_encodeWanted.wait(lock, [&] { return m_stopping || m_toEncode; });
        if (m_stopping)
            return;
        ToEncode frame = std::move(*m_toEncode);
        m_toEncode.reset();
        lock.unlock();
        const Clock::time_point start = Clock::now();
        std::string jpeg = frameEncoder::jpeg(frame.surface.get());
        const double encoding = secondsSince(start);
        {
            std::lock_guard frameLock(m_frameMutex);
            if (frame.boot != m_boots)
                continue;
            m_frame.jpeg = std::move(jpeg);
            m_frame.moment = frame.moment;
            ++m_frame.number;
            m_cost = {frame.drawing, encoding};
        }
        m_frameReady.notify_all();
    }
}
