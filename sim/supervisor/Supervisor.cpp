#include "sim/supervisor/Supervisor.h"

#include "host/foundation/ReplaceFile.h"
#include "sim/CommandRegistry.h"
#include "sim/ScenarioRunner.h"
#include "sim/TemporaryRoot.h"
#include "sim/expect/Expectation.h"
#include "sim/record/AnimatedWebP.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string_view firstWord(std::string_view text) {
    return text.substr(0, text.find(' '));
}

// A wait is written into a session's script as the time between the lines around it.
bool onlyPassesTime(const std::string& line) {
    const CommandSpec* command = CommandRegistry::shared().command(std::string(firstWord(line)));
    return command && command->onlyPassesTime;
}

// SpringBoard's window level of the app in front; everything of SpringBoard above it lies over the app.
constexpr double frontAppLevel = 1;
// The status bar's level. The device shows one status bar, a booted SpringBoard's, so the app's is left out.
constexpr double statusBarLevel = 1000;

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

Surface emptySurface() {
    return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
}

// A surface of the size that nobody else holds: a spare of that size, else a new one kept in a free place.
// A frame is 12.6 MB at scale 2, and fresh pages for each would cost more than the copy into it; the live
// page holds its last frame and the one it encodes while the next is drawn, hence more than one.
Surface freeSurface(Supervisor::SpareFrames& spares, int width, int height) {
    constexpr std::size_t kept = 3;
    Surface* place = nullptr;
    for (Surface& spare : spares) {
        if (cairo_surface_get_reference_count(spare.get()) != 1)
            continue;
        if (cairo_image_surface_get_width(spare.get()) == width &&
            cairo_image_surface_get_height(spare.get()) == height)
            return adoptSurface(cairo_surface_reference(spare.get()));
        place = place ? place : &spare;
    }
    Surface surface = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return surface;
    if (place)
        *place = adoptSurface(cairo_surface_reference(surface.get()));
    else if (spares.size() < kept)
        spares.push_back(adoptSurface(cairo_surface_reference(surface.get())));
    return surface;
}

// The frame's pixels: lent from the part of the process's shared frame it drew into, or copied from its
// answer. Sizes that do not fit what came are an empty surface.
Surface surfaceOf(const deviceProtocol::Answer& answer, const ChildChannel::Message& message,
                  LentFrames* frames, LentFrames::Part part, Supervisor::SpareFrames& spares) {
    const int width = answer.width, height = answer.height, stride = answer.stride;
    if (width <= 0 || height <= 0 || stride != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width))
        return emptySurface();
    if (answer.shared) {
        Surface lent = frames ? frames->lend(part, width, height, stride) : adoptSurface(nullptr);
        return lent ? std::move(lent) : emptySurface();
    }
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    if (message.payload.size() != bytes)
        return emptySurface();
    Surface surface = freeSurface(spares, width, height);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(surface.get()) != stride)
        return emptySurface();
    cairo_surface_flush(surface.get());
    std::memcpy(cairo_image_surface_get_data(surface.get()), message.payload.data(), bytes);
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

deviceProtocol::Request lineRequest(const std::string& text) {
    return {.op = deviceProtocol::Op::Line, .text = text};
}

deviceProtocol::Request advanceRequest(double to, bool untilChange = false) {
    return {.op = deviceProtocol::Op::Advance, .to = to, .untilChange = untilChange};
}

deviceProtocol::Request logRequest(const std::string& text) {
    return {.op = deviceProtocol::Op::Log, .text = text};
}

// An answer that is not one of ours is the process's fault, told as such.
deviceProtocol::Answer answerOf(const ChildProcess& process, const ChildChannel::Message& message) {
    try {
        return message.header.get<deviceProtocol::Answer>();
    } catch (const nlohmann::json::exception& error) {
        throw ScenarioError("the " + process.role() + " process answered out of turn: " + error.what());
    }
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
    replaceEndedProcesses();
    const std::int64_t time = m_now;
    m_output.clear();
    try {
        ScenarioRunner(*this).runLine(line);
    } catch (const ChildProcess::Gone&) {
        throw ScenarioError("\"" + line + "\" was cut short: " + replaceEndedProcesses());
    }
    if (session == Session::Record)
        m_session.push_back({time, line, m_now, onlyPassesTime(line)});
    if (m_respringWanted)
        restartSpringBoard();
    return std::exchange(m_output, {});
}

void Supervisor::runRouted(const ScenarioLine& line) {
    switch (line.route) {
    case CommandRoute::SpringBoard:
        m_output += forward(m_springBoard, line.text);
        return;
    case CommandRoute::Settings:
        return runInSettings(line);
    case CommandRoute::EveryProcess:
        forwardToAll(line.text);
        m_deviceLines.push_back({m_now, line.text});
        return;
    case CommandRoute::Screen:
        return runTouch(line);
    case CommandRoute::Gathered:
        m_output += gathered(line);
        return;
    case CommandRoute::Supervisor:
        break;
    }
    line.command->runOnDevice(*this, line.arguments);
}

deviceProtocol::Answer Supervisor::ask(Child& child, const deviceProtocol::Request& request) {
    return answerOf(*child.process, child.process->request(request));
}

void Supervisor::post(Child& child, const deviceProtocol::Request& request) {
    child.process->post(request);
}

deviceProtocol::Answer Supervisor::collect(Child& child) {
    return answerOf(*child.process, child.process->collect());
}

std::string Supervisor::forward(Child& child, const std::string& line) {
    bringToPresent(child);
    deviceProtocol::Answer answer = ask(child, lineRequest(line));
    takeState(child, answer);
    if (!answer.ok)
        throw ScenarioError(answer.error.empty() ? "the " + child.process->role() + " process failed"
                                                 : answer.error);
    // A touch or a press moved that process's clock on: the others follow.
    catchUp();
    return answer.output;
}

// The device's setup: the first process's output is the line's.
void Supervisor::forwardToAll(const std::string& line) {
    m_output += forward(m_springBoard, line);
    if (m_settings.process)
        forward(m_settings, line);
}

void Supervisor::takeState(Child& child, const deviceProtocol::Answer& answer) {
    if (!answer.state)
        return;
    const deviceProtocol::ProcessState& state = *answer.state;
    child.now = state.now;
    child.next = state.next;
    if (state.respring)
        m_respringWanted = true;
    if (&child == &m_springBoard) {
        // SpringBoard brought the Settings app to the front (a tap on its icon); an app that quit while
        // in front is not opened again.
        if (state.front == settingsBundle && m_front != settingsBundle)
            m_settingsLaunched = true;
        m_front = state.front;
        m_booted = state.booted;
    } else {
        m_settingsOpen = state.appOpen;
    }
    m_now = std::max(m_now, microseconds(state.now));
}
// A Settings app that is closed or in the background is suspended, as iOS suspends an app: its clock
// stands still and it takes no events until a line is sent to it, so SpringBoard runs as if alone.
bool Supervisor::suspended(const Child& child) const {
    return &child == &m_settings && !settingsInFront();
}

std::vector<Supervisor::Child*> Supervisor::children() {
    std::vector<Child*> live;
    for (Child* child : {&m_springBoard, &m_settings}) {
        if (child->process && !suspended(*child))
            live.push_back(child);
    }
    return live;
}

// Every process runs to the next event of the others, so an effect of one (a file written) is there
// before any other process's later event looks for it. The supervisor acts on what changed (a respring
// asked for, an app brought to the front) at the moment it changed.
void Supervisor::advanceTo(std::int64_t target) {
    const double end = double(target) / microsecondsPerSecond;
    for (;;) {
        double reached = end;
        try {
            reached = runUntilChange(end);
        } catch (const ChildProcess::Gone&) {
            replaceEndedProcesses();
            continue;
        }
        m_now = std::max(m_now, std::min(target, microseconds(reached)));
        if (m_respringWanted)
            restartSpringBoard();
        if (std::exchange(m_settingsLaunched, false) && m_front == settingsBundle && !m_settingsOpen &&
            m_booted)
            openSettingsApp();
        if (reached >= end)
            return;
    }
}

// Runs the processes towards `end` and answers the time the device reached: `end`, or the moment one
// changed what the supervisor acts on. A process runs alone up to the next event of the others: until
// then they can change nothing it could see, and what it writes they see at that event. So the processes
// meet only where one of them has something to do, not at every event of either; one with nothing to do
// stays behind until something reaches it (bringToPresent).
double Supervisor::runUntilChange(double end) {
    const std::vector<Child*> live = children();
    if (live.size() == 1) {
        takeState(*live.front(), ask(*live.front(), advanceRequest(end)));
        return end;
    }
    const auto watched = [this] { return std::tuple(m_front, m_booted, m_settingsOpen, m_respringWanted); };
    const auto before = watched();
    for (;;) {
        std::vector<std::pair<Child*, double>> movers;
        for (Child* child : live) {
            double horizon = end;
            for (const Child* other : live) {
                if (other != child && other->next)
                    horizon = std::min(horizon, *other->next);
            }
            if (child->next && *child->next <= horizon)
                movers.emplace_back(child, horizon);
        }
        if (movers.empty())
            return end;
        for (auto [child, horizon] : movers)
            post(*child, advanceRequest(horizon, true));
        for (auto [child, horizon] : movers)
            takeState(*child, collect(*child));
        if (watched() != before) {
            double changedAt = 0;
            for (auto [child, horizon] : movers)
                changedAt = std::max(changedAt, child->now);
            return changedAt;
        }
    }
}

// A process is moved on only where it has something to do. One that is behind the device's time (it had no
// event since, or it was suspended) first lives through the time it missed, as an app woken from the
// background does, before a line, a touch or a question about its screen reaches it.
void Supervisor::bringToPresent(Child& child) {
    if (child.now < now())
        takeState(child, ask(child, advanceRequest(now())));
}

void Supervisor::catchUp() {
    advanceTo(m_now);
}

void Supervisor::advanceBy(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > maxWaitSeconds)
        throw ScenarioError("SECONDS must be between 0 and " + secondsText(microseconds(maxWaitSeconds)));
    advanceTo(m_now + microseconds(seconds));
}

// Before boot the Settings app is all there is to see.
bool Supervisor::settingsInFront() const {
    return m_settingsOpen && (m_front == settingsBundle || !m_booted);
}

Supervisor::Child& Supervisor::childUnder(double x, double y) {
    if (!settingsInFront() || !m_settings.process)
        return m_springBoard;
    deviceProtocol::Request hit{.op = deviceProtocol::Op::Hit, .above = frontAppLevel, .x = x, .y = y};
    bringToPresent(m_springBoard);
    deviceProtocol::Answer answer = ask(m_springBoard, hit);
    takeState(m_springBoard, answer);
    return answer.hit ? m_springBoard : m_settings;
}

// A touch goes to the process whose screen is under its first point, and stays with it to the end.
void Supervisor::runTouch(const ScenarioLine& line) {
    Child* child = m_touchedChild ? m_touchedChild : &m_springBoard;
    if (line.touch->down)
        child = &childUnder(line.touch->down->first, line.touch->down->second);
    if (!child->process)
        child = &m_springBoard;
    m_output += forward(*child, line.text);
    m_touchedChild = line.touch->ends ? nullptr : child;
}

// The Settings app's process starts with its first line. When its app opens or quits, SpringBoard brings
// it to the front or goes back to the home screen, as when an app in front exits. A hidden app takes no
// input: after a respring or a home press the home screen is in front until the app is opened again.
void Supervisor::runInSettings(const ScenarioLine& line) {
    const bool appLine = line.command->name == "settings-app";
    const bool opening = appLine && firstWord(line.arguments.front()) == "open";
    if (m_booted && m_settingsOpen && m_front != settingsBundle) {
        if (opening) {
            forward(m_springBoard, "launch " + settingsBundle);
            return;
        }
        if (appLine)
            throw ScenarioError("\"" + line.text +
                                "\": the Settings app is not in front; add settings-app open first");
    }
    if (!m_settings.process)
        startSettings();
    const bool wasOpen = m_settingsOpen;
    m_output += forward(m_settings, line.text);
    // The device turns as a whole: SpringBoard's status bar, the one shown, follows the app.
    if (const std::string_view words = line.arguments.front();
        m_booted && appLine && firstWord(words) == "rotate")
        forward(m_springBoard, "rotate " + std::string(words.substr(words.find(' ') + 1)));
    if (!m_booted || wasOpen == m_settingsOpen)
        return;
    if (m_settingsOpen && m_front != settingsBundle)
        forward(m_springBoard, "launch " + settingsBundle);
    else if (!m_settingsOpen && m_front == settingsBundle)
        forward(m_springBoard, "home");
}

// A dump of every running process, joined as its entry says.
std::string Supervisor::gathered(const ScenarioLine& line) {
    std::vector<nlohmann::ordered_json> answers{
        nlohmann::ordered_json::parse(forward(m_springBoard, line.text))};
    if (m_settings.process)
        answers.push_back(nlohmann::ordered_json::parse(forward(m_settings, line.text)));
    const DumpSpec* dump = CommandRegistry::shared().dump(line.arguments.front());
    return dump->join(std::move(answers))
               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

// SpringBoard launched the Settings app (a tap on its icon): it opens in its own process, which starts
// with the first opening and runs on after.
void Supervisor::openSettingsApp() {
    if (!m_settings.process)
        startSettings();
    forward(m_settings, "settings-app open");
}

// A process that starts late takes the device's setup lines, each at its own time.
void Supervisor::prepare(Child& child, bool boot) {
    for (const TimedLine& deviceLine : m_deviceLines) {
        takeState(child, ask(child, advanceRequest(double(deviceLine.time) / microsecondsPerSecond)));
        takeState(child, ask(child, lineRequest(deviceLine.line)));
    }
    takeState(child, ask(child, advanceRequest(now())));
    if (!boot)
        return;
    deviceProtocol::Answer answer = ask(child, lineRequest("boot"));
    takeState(child, answer);
    if (!answer.ok)
        throw ScenarioError("the " + child.process->role() + " process cannot boot: " + answer.error);
}

void Supervisor::startSpringBoard(const std::string& firstLogLine) {
    const bool boot = m_booted;
    m_springBoard.process = std::make_unique<ChildProcess>(m_options.program, "springboard", m_root);
    if (!firstLogLine.empty())
        ask(m_springBoard, logRequest(firstLogLine));
    prepare(m_springBoard, boot);
}

void Supervisor::startSettings() {
    m_settings.process = std::make_unique<ChildProcess>(m_options.program, "settings", m_root);
    prepare(m_settings, false);
}

// "killall SpringBoard" on the device: a new SpringBoard process boots; the Settings app runs on.
void Supervisor::restartSpringBoard(const std::string& firstLogLine) {
    m_respringWanted = false;
    m_springBoard.process.reset();
    m_front.clear();
    m_touchedChild = nullptr;
    startSpringBoard(firstLogLine);
    catchUp();
}

// A process whose socket closed, or that ended between two lines: SpringBoard starts again, a dead app
// closes. Answers what happened.
std::string Supervisor::replaceEndedProcesses() {
    // A request that went to both processes at once may still owe an answer from the one that lives.
    for (Child* child : children())
        child->process->discardAnswers();
    std::string what;
    if (m_springBoard.process->gone())
        what = springBoardEnded();
    if (m_settings.process && m_settings.process->gone())
        what += (what.empty() ? "" : "; ") + settingsEnded();
    return what;
}

// The new SpringBoard's log begins with the reason, as the device's log tells a crash before the boot.
std::string Supervisor::springBoardEnded() {
    const std::string what = "launchd: com.apple.SpringBoard ended (" + m_springBoard.process->end() +
                             "); SpringBoard starts again";
    m_processEnds.push_back(what);
    try {
        restartSpringBoard(what);
    } catch (const ChildProcess::Gone&) {
        // Not again and again: the next line or turn of the clock tries once more.
        throw ScenarioError(what + ", but its new process ended as it started");
    }
    return what;
}

// SpringBoard sees the app's process end, as when it ends one itself: the home screen comes to the front.
std::string Supervisor::settingsEnded() {
    const bool inFront = m_booted && m_front == settingsBundle;
    std::string what = "launchd: " + settingsBundle + " ended (" + m_settings.process->end() + ")";
    if (inFront)
        what += "; the home screen is in front";
    m_settings = {};
    m_settingsOpen = false;
    if (m_touchedChild == &m_settings)
        m_touchedChild = nullptr;
    m_processEnds.push_back(what);
    bringToPresent(m_springBoard);
    takeState(m_springBoard, ask(m_springBoard, logRequest(what)));
    takeState(m_springBoard,
              ask(m_springBoard, {.op = deviceProtocol::Op::AppEnded, .text = settingsBundle}));
    return what;
}

Surface Supervisor::frame(double scale) {
    try {
        return composedFrame(scale);
    } catch (const ChildProcess::Gone&) {
        replaceEndedProcesses();
        return composedFrame(scale);
    }
}

Surface Supervisor::composedFrame(double scale) {
    bringToPresent(m_springBoard);
    if (!settingsInFront())
        return frameOf(m_springBoard, m_springBoard.process->request(frameRequest(m_springBoard, scale)));
    // Both processes draw at once; SpringBoard's windows over the app go on top of the app's screen.
    bringToPresent(m_settings);
    post(m_settings, frameRequest(m_settings, scale, std::nullopt,
                                  m_booted ? std::optional(statusBarLevel) : std::nullopt));
    post(m_springBoard, frameRequest(m_springBoard, scale, frontAppLevel));
    ChildChannel::Message appAnswer = m_settings.process->collect();
    ChildChannel::Message overAnswer = m_springBoard.process->collect();
    Surface app = frameOf(m_settings, appAnswer);
    Surface over = frameOf(m_springBoard, overAnswer);
    cairo_t* cr = cairo_create(app.get());
    cairo_set_source_surface(cr, over.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(app.get());
    return app;
}

// A frame request naming the part of the child's shared frame to draw into: room for a frame of the size
// it drew last at this scale.
deviceProtocol::Request Supervisor::frameRequest(Child& child, double scale, std::optional<double> above,
                                                 std::optional<double> below) {
    LentFrames* frames = child.process->frames();
    child.frameAtScale2 = scale == 2;
    child.offeredPart = frames ? frames->nextPart(child.frameBytes[child.frameAtScale2]) : LentFrames::Part{};
    return {.op = deviceProtocol::Op::Frame,
            .scale = scale,
            .offset = child.offeredPart.offset,
            .room = child.offeredPart.room,
            .above = above,
            .below = below};
}

Surface Supervisor::frameOf(Child& child, const ChildChannel::Message& message) {
    const deviceProtocol::Answer answer = answerOf(*child.process, message);
    if (answer.width > 0 && answer.height > 0 && answer.stride > 0)
        child.frameBytes[child.frameAtScale2] = std::size_t(answer.stride) * std::size_t(answer.height);
    return surfaceOf(answer, message, child.process->frames(), child.offeredPart, child.spareFrames);
}

// Frames drawn on the virtual clock: each at its own whole microsecond, so a clip is the same at every run.
void Supervisor::record(const CommandArguments& args) {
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
        if (ErrorOr<void> added = clip->add(surface.get(), int(index * 1000 / fps)); !added)
            throw ScenarioError("cannot record " + args[0] + ": " + added.error());
    }
    advanceTo(start + microseconds(seconds));
    const ErrorOr<std::vector<std::uint8_t>> bytes = clip->finish(int(std::lround(seconds * 1000)));
    if (!bytes)
        throw ScenarioError("cannot record " + args[0] + ": " + bytes.error());
    // Like a shot, a clip makes its folders.
    const fs::path target = files().output(args[0]);
    std::error_code ignored;
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ignored);
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (ErrorOr<void> written = replaceFile::withBytes(target, text); !written)
        throw ScenarioError("cannot write " + args[0] + ": " + written.error());
}

nlohmann::ordered_json Supervisor::dumpDocument(const std::string& name) {
    return nlohmann::ordered_json::parse(execute("dump " + name, Session::Skip));
}

std::string Supervisor::sessionScript() const {
    std::ostringstream script;
    script << "# A session of the Trivela simulator; `trivela-sim run` replays it.\n";
    std::int64_t time = 0;
    for (const TimedLine& entry : m_session) {
        // A wait is written as the time between the lines around it; any other line may take time too
        // (a press, a drag), which the next wait leaves out.
        if (entry.onlyPassesTime)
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
