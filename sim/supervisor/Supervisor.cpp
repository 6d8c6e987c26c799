#include "sim/supervisor/Supervisor.h"

#include "host/foundation/ReplaceFile.h"
#include "host/render/PngWriter.h"
#include "sim/CommandRegistry.h"
#include "sim/ScenarioRunner.h"
#include "sim/TemporaryRoot.h"
#include "sim/expect/Expectation.h"
#include "sim/record/AnimatedWebP.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// SpringBoard's window level of the app in front; everything of SpringBoard above it lies over the app.
constexpr double frontAppLevel = 1;

// Lines that set up the device, which every device process takes, also one that starts later.
const std::set<std::string> deviceCommands = {"device", "fixture", "lang", "clock"};
const std::set<std::string> touchCommands = {"tap", "press", "drag", "touch"};

std::int64_t microseconds(double seconds) {
    return std::int64_t(std::llround(seconds * double(Supervisor::microsecondsPerSecond)));
}

std::string secondsText(std::int64_t microseconds) {
    std::ostringstream text;
    text << microseconds / Supervisor::microsecondsPerSecond;
    if (std::int64_t fraction = microseconds % Supervisor::microsecondsPerSecond) {
        std::string digits = std::to_string(fraction + Supervisor::microsecondsPerSecond).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text << "." << digits;
    }
    return text.str();
}

Surface surfaceOf(const ChildChannel::Message& answer) {
    const int width = answer.header.value("width", 0);
    const int height = answer.header.value("height", 0);
    const int stride = answer.header.value("stride", 0);
    Surface surface = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const std::size_t bytes = std::size_t(std::max(0, stride)) * std::size_t(std::max(0, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(surface.get()) != stride || answer.payload.size() != bytes)
        return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
    cairo_surface_flush(surface.get());
    std::memcpy(cairo_image_surface_get_data(surface.get()), answer.payload.data(), bytes);
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace

Supervisor::Supervisor(Options options, std::ostream& out) : m_options(std::move(options)), m_out(out) {
    if (m_options.root) {
        m_root = fs::absolute(*m_options.root);
        fs::create_directories(m_root);
    } else {
        m_temporaryRoot = std::make_unique<TemporaryRoot>();
        m_root = m_temporaryRoot->path();
    }
    startSpringBoard();
}

Supervisor::~Supervisor() {
    m_settings.process.reset();
    m_springBoard.process.reset();
}

int Supervisor::run(std::istream& script, const std::string& scriptName) {
    return runScript(script, scriptName, m_out, [this](const std::string& line) { runLine(line); });
}

void Supervisor::runLine(const std::string& line) {
    std::string output = execute(line);
    m_out << output;
    m_out.flush();
}

std::string Supervisor::execute(const std::string& rawLine, Session session) {
    const std::string line = trimmedLine(rawLine);
    if (line.empty() || line[0] == '#')
        return {};
    std::istringstream words(line);
    std::string name;
    words >> name;
    const std::int64_t time = m_now;
    std::string output = dispatch(name, line, words);
    if (session == Session::Record)
        m_session.push_back({time, line, m_now});
    if (m_respringWanted)
        respring();
    return output;
}

std::string Supervisor::dispatch(const std::string& name, const std::string& line,
                                 std::istringstream& words) {
    if (name == "wait") {
        wait(words);
        return {};
    }
    if (name == "respring") {
        if (!m_booted)
            throw ScenarioError("respring needs a booted device: add boot first");
        m_respringWanted = true;
        return {};
    }
    if (name == "shot") {
        shot(words);
        return {};
    }
    if (name == "record") {
        record(words);
        return {};
    }
    if (name == "expect") {
        expect(words);
        return {};
    }
    if (touchCommands.count(name))
        return runTouch(name, line, words);
    if (name == "settings-app" || line == "dump pane")
        return runSettingsLine(line, words);
    if (line == "dump sounds" && m_settings.process)
        return allSounds();
    if (deviceCommands.count(name)) {
        std::string output = forwardToAll(line);
        m_deviceLines.push_back({m_now, line});
        return output;
    }
    std::string output = forward(m_springBoard, line);
    if (name == "boot")
        m_booted = true;
    return output;
}

std::string Supervisor::forward(Child& child, const std::string& line, bool anyPhase) {
    ChildChannel::Message answer =
        child.process->request({{"op", "line"}, {"text", line}, {"anyPhase", anyPhase}});
    takeState(child, answer.header);
    std::string output = answer.header.value("output", "");
    if (!answer.header.value("ok", false)) {
        throw ScenarioError(answer.header.value("error", "the " + child.process->role() + " process failed"));
    }
    // A touch or a press moved that process's clock on: the others follow.
    catchUp();
    return output;
}

std::string Supervisor::forwardToAll(const std::string& line) {
    std::string output = forward(m_springBoard, line);
    if (m_settings.process)
        forward(m_settings, line);
    return output;
}

void Supervisor::takeState(Child& child, const json& answer) {
    if (answer.contains("next"))
        child.next =
            answer["next"].is_number() ? std::optional<double>(answer["next"].get<double>()) : std::nullopt;
    if (answer.value("respring", false))
        m_respringWanted = true;
    if (&child == &m_springBoard && answer.contains("front"))
        m_front = answer["front"].is_string() ? answer["front"].get<std::string>() : "";
    if (answer.contains("now"))
        m_now = std::max(m_now, microseconds(answer["now"].get<double>()));
}

std::vector<Supervisor::Child*> Supervisor::children() {
    std::vector<Child*> live;
    for (Child* child : {&m_springBoard, &m_settings}) {
        if (child->process)
            live.push_back(child);
    }
    return live;
}

// Every process runs to the next event of any of them, so an effect of one (a file written) is there
// before any other process's later event looks for it.
void Supervisor::advanceTo(std::int64_t target) {
    for (;;) {
        double step = double(target) / microsecondsPerSecond;
        std::vector<Child*> live = children();
        if (live.size() > 1) {
            for (Child* child : live) {
                if (child->next && *child->next < step)
                    step = *child->next;
            }
        }
        for (Child* child : live)
            child->process->post({{"op", "advance"}, {"to", step}});
        for (Child* child : live)
            takeState(*child, child->process->collect().header);
        m_now = std::max(m_now, std::min(target, microseconds(step)));
        if (m_respringWanted)
            respring();
        if (m_front == settingsBundle && !m_settingsOpen && m_booted)
            openSettingsApp();
        if (step >= double(target) / microsecondsPerSecond)
            return;
    }
}

void Supervisor::catchUp() {
    advanceTo(m_now);
}

void Supervisor::advanceBy(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > maxWait)
        throw ScenarioError("SECONDS must be between 0 and " + secondsText(microseconds(maxWait)));
    advanceTo(m_now + microseconds(seconds));
}

void Supervisor::wait(std::istringstream& words) {
    std::string text, extra;
    if (!(words >> text) || (words >> extra))
        throw ScenarioError("usage: wait SECONDS");
    advanceBy(parseNumber(text, "SECONDS"));
}

bool Supervisor::settingsInFront() const {
    return m_front == settingsBundle && m_settingsOpen;
}

Supervisor::Route Supervisor::routeTouch(double x, double y) {
    if (!settingsInFront())
        return Route::SpringBoard;
    ChildChannel::Message answer =
        m_springBoard.process->request({{"op", "hit"}, {"x", x}, {"y", y}, {"above", frontAppLevel}});
    takeState(m_springBoard, answer.header);
    return answer.header.value("hit", false) ? Route::SpringBoard : Route::Settings;
}

// A touch goes to the process whose screen is under its first point, and stays with it to the end.
std::string Supervisor::runTouch(const std::string& name, const std::string& line,
                                 std::istringstream& words) {
    std::vector<std::string> args;
    for (std::string word; words >> word;)
        args.push_back(word);
    std::optional<Route> route = m_touchRoute;
    const bool down = name != "touch" || (!args.empty() && args[0] == "down");
    if (down) {
        const std::size_t first = name == "touch" ? 1 : 0;
        if (args.size() < first + 2)
            return forward(m_springBoard, line); // the process's own message names the arguments
        route = routeTouch(parseNumber(args[first], "X"), parseNumber(args[first + 1], "Y"));
    }
    const bool toSettings = route == Route::Settings && m_settings.process;
    std::string output = forward(toSettings ? m_settings : m_springBoard, line, toSettings);
    const bool ends = name != "touch" || args[0] == "up" || args[0] == "cancel";
    m_touchRoute = ends ? std::nullopt : route;
    return output;
}

std::string Supervisor::runSettingsLine(const std::string& line, std::istringstream& words) {
    std::string verb;
    words >> verb;
    if (!m_booted)
        throw ScenarioError("the Settings app needs a booted device: add boot first");
    if (verb == "open") {
        if (m_settingsOpen && m_front == settingsBundle)
            throw ScenarioError("the Settings app is already open");
        if (!m_settingsOpen)
            openSettingsApp();
        if (m_front != settingsBundle)
            forward(m_springBoard, "launch " + settingsBundle);
        return {};
    }
    if (!m_settingsOpen)
        throw ScenarioError("the Settings app is not open: add settings-app open first");
    // The hidden app takes no input: after a respring or a home press the home screen is in front.
    if (m_front != settingsBundle && verb != "open" && line != "dump pane")
        throw ScenarioError("\"" + line +
                            "\": the Settings app is not in front; add settings-app open first");
    std::string output = forward(m_settings, line);
    // The app quits: SpringBoard goes back to the home screen, as when an app in front exits.
    if (verb == "close") {
        m_settingsOpen = false;
        if (m_front == settingsBundle)
            forward(m_springBoard, "home");
    }
    return output;
}

// Both processes' sounds in the order they were played; each play names its process.
std::string Supervisor::allSounds() {
    json plays = json::parse(forward(m_springBoard, "dump sounds"));
    for (json& play : json::parse(forward(m_settings, "dump sounds")))
        plays.push_back(std::move(play));
    std::stable_sort(plays.begin(), plays.end(), [](const json& a, const json& b) {
        return a.value("time", 0.0) < b.value("time", 0.0);
    });
    return plays.dump() + "\n";
}

// The Settings app opens in its own process, which starts with the first opening and runs on after.
void Supervisor::openSettingsApp() {
    if (!m_settings.process)
        startSettings();
    // Open from here on, so that the clocks' catching up on the way does not open it again.
    m_settingsOpen = true;
    try {
        forward(m_settings, "settings-app open");
    } catch (...) {
        m_settingsOpen = false;
        throw;
    }
}

void Supervisor::prepare(Child& child, bool boot) {
    for (const TimedLine& deviceLine : m_deviceLines) {
        ChildChannel::Message answer = child.process->request(
            {{"op", "advance"}, {"to", double(deviceLine.time) / microsecondsPerSecond}});
        takeState(child, answer.header);
        answer = child.process->request({{"op", "line"}, {"text", deviceLine.line}});
        takeState(child, answer.header);
    }
    takeState(child, child.process->request({{"op", "advance"}, {"to", now()}}).header);
    if (!boot)
        return;
    ChildChannel::Message answer = child.process->request({{"op", "line"}, {"text", "boot"}});
    takeState(child, answer.header);
    if (!answer.header.value("ok", false))
        throw ScenarioError("the " + child.process->role() +
                            " process cannot boot: " + answer.header.value("error", ""));
}

void Supervisor::startSpringBoard() {
    m_springBoard.process = std::make_unique<ChildProcess>(m_options.program, "springboard", m_root);
    prepare(m_springBoard, m_booted);
}

void Supervisor::startSettings() {
    m_settings.process = std::make_unique<ChildProcess>(m_options.program, "settings", m_root);
    prepare(m_settings, false);
}

// "killall SpringBoard" on the device: a new SpringBoard process boots; the Settings app runs on.
void Supervisor::respring() {
    m_respringWanted = false;
    m_springBoard.process.reset();
    m_front.clear();
    startSpringBoard();
    catchUp();
}

Surface Supervisor::frame(double scale) {
    if (!settingsInFront())
        return surfaceOf(m_springBoard.process->request({{"op", "frame"}, {"scale", scale}}));
    // Both processes draw at once; SpringBoard's windows over the app go on top of the app's screen.
    m_settings.process->post({{"op", "frame"}, {"scale", scale}});
    m_springBoard.process->post({{"op", "frame"}, {"scale", scale}, {"above", frontAppLevel}});
    Surface app = surfaceOf(m_settings.process->collect());
    Surface over = surfaceOf(m_springBoard.process->collect());
    cairo_t* cr = cairo_create(app.get());
    cairo_set_source_surface(cr, over.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(app.get());
    return app;
}

void Supervisor::shot(std::istringstream& words) {
    std::vector<std::string> args;
    for (std::string word; words >> word;)
        args.push_back(word);
    if (args.empty() || args.size() > 2)
        throw ScenarioError("usage: shot FILE [SCALE]");
    const long scale = args.size() > 1 ? parseInteger(args[1], "SCALE") : 1;
    if (scale != 1 && scale != 2)
        throw ScenarioError("SCALE must be 1 or 2, not " + args[1]);
    Surface surface = frame(double(scale));
    if (const std::string error = writePNG(surface.get(), args[0]); !error.empty())
        throw ScenarioError(error);
}

// Frames drawn on the virtual clock: each at its own whole microsecond, so a clip is the same at every run.
void Supervisor::record(std::istringstream& words) {
    CommandArguments args;
    for (std::string word; words >> word;)
        args.push_back(word);
    if (args.size() < 2 || args.size() > 3)
        throw ScenarioError("usage: record FILE SECONDS [FPS]");
    const double seconds = parseNumber(args[1], "SECONDS");
    if (seconds <= 0 || seconds > maxRecordSeconds)
        throw ScenarioError("SECONDS must be above 0 and at most " +
                            secondsText(microseconds(maxRecordSeconds)));
    const long fps = args.size() > 2 ? parseInteger(args[2], "FPS") : 30;
    if (fps < 1 || fps > 60)
        throw ScenarioError("FPS must be between 1 and 60, not " + args[2]);
    const long frames = std::max(1L, std::lround(seconds * double(fps)));
    const std::int64_t start = m_now;
    std::optional<AnimatedWebP> clip;
    for (long index = 0; index < frames; ++index) {
        advanceTo(start + microseconds(double(index) / double(fps)));
        Surface surface = frame(1);
        if (!clip)
            clip.emplace(cairo_image_surface_get_width(surface.get()),
                         cairo_image_surface_get_height(surface.get()));
        if (const std::string error = clip->add(surface.get(), int(index * 1000 / fps)); !error.empty())
            throw ScenarioError("cannot record " + args[0] + ": " + error);
    }
    advanceTo(start + microseconds(seconds));
    std::string error;
    const std::vector<std::uint8_t> bytes = clip->finish(int(std::lround(seconds * 1000)), &error);
    if (bytes.empty())
        throw ScenarioError("cannot record " + args[0] + ": " + error);
    // Like a shot, a clip makes its folders.
    const fs::path target(args[0]);
    std::error_code ignored;
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ignored);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const std::string problem = replaceFile::withBytes(args[0], text); !problem.empty())
        throw ScenarioError("cannot write " + args[0] + ": " + problem);
}

// The dump runs where its document is, as `dump NAME` would.
void Supervisor::expect(std::istringstream& words) {
    CommandArguments args;
    for (std::string word; words >> word;)
        args.push_back(word);
    expectInDump(args, [this](const std::string& name) {
        return nlohmann::ordered_json::parse(execute("dump " + name, Session::Skip));
    });
}

std::string Supervisor::sessionScript() const {
    std::ostringstream script;
    script << "# A session of the Trivela simulator; `trivela-sim run` replays it.\n";
    std::int64_t time = 0;
    for (const TimedLine& entry : m_session) {
        // A wait is written as the time between the lines around it; any other line may take time too
        // (a press, a drag), which the next wait leaves out.
        if (entry.line.rfind("wait", 0) == 0)
            continue;
        if (entry.time > time)
            script << "wait " << secondsText(entry.time - time) << "\n";
        script << entry.line << "\n";
        time = std::max(time, entry.end);
    }
    if (m_now > time)
        script << "wait " << secondsText(m_now - time) << "\n";
    return script.str();
}
