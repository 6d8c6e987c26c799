/*
 * Talks to a running live server over loopback as its page, other sites' pages and slow clients
 * would, and checks the answers and their effect on the simulated device. Requests go to one port
 * and the stream of frames, status and log to another. Refusals are mostly checked twice, by the
 * HTTP status and by the absence of a trace in the session, the dumps or the file system. The last
 * test kills the device's processes and follows their replacement through the stream's log before
 * it asks for the status.
 */
#include "sim/web/LiveServer.h"

#include "sim/BuildPaths.h"
#include "sim/web/LiveDevice.h"
#include "tests/support/LiveViewer.h"

#include <cairo.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using nlohmann::json;

// The test framework builds a new fixture object for each test, so each one starts its own server
// and device, and a badge or reboot in one test cannot show in another.
class LiveServerTest : public testing::Test {
protected:
    void SetUp() override {
        LiveServer::Options options;
        options.program = buildPaths::simulator();
        m_server = std::make_unique<LiveServer>(options);
        // The port is known only once the server has started, so the client has to be made after
        // this.
        m_port = m_server->start();
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    }

    // An origin is scheme, host and port together, and this is the page's. The stream tests send
    // it too, although the stream listens on another port.
    std::string ownOrigin() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Building the body with the JSON library escapes quotes and backslashes, so a line can be
    // passed here exactly as it would stand in a scenario.
    httplib::Result command(const std::string& line) {
        return m_client->Post("/api/command", json({{"line", line}}).dump(), "application/json");
    }

    std::unique_ptr<LiveServer> m_server;
    int m_port = 0;
    std::unique_ptr<httplib::Client> m_client;
};

// Feeds cairo from memory. The closure is a pair of the whole body and the offset reached so far,
// which moves on with each call.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::pair<const std::string*, std::size_t>*>(closure);
    // Cairo needs the full length or an error, so a short remainder is not handed over: at offset
    // 96 of 100 bytes, a request for 8 would end at 104 and is a read error.
    if (bytes->second + length > bytes->first->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, bytes->first->data() + bytes->second, length);
    bytes->second += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

TEST_F(LiveServerTest, BadRequestsGetAFourHundredWithAMessage) {
    struct Case {
        const char* path;
        const char* body; // nullptr: a GET
        int status;
        const char* message;
    };
    // In the raw strings the backslash and n reach the JSON parser, which turns them into a line
    // break, so that row really sends two scenario lines. The byte ff is not valid UTF-8 and makes
    // the body fail as JSON. A wait of 3600 seconds is within what a scenario may ask, but over
    // the server's own limit of 60.
    const Case cases[] = {
        {"/api/command", "not json", 400, "JSON object"},
        {"/api/command", "[1]", 400, "JSON object"},
        {"/api/command", R"({"line": 3})", 400, "\"line\""},
        {"/api/command", R"({"line": "tap 1 2\nshot /tmp/x.png"})", 400, "one scenario line"},
        {"/api/command", R"({"line": "frobnicate"})", 400, "unknown command"},
        {"/api/command", R"({"line": "badge com.apple.nothing 3"})", 400, "no app has the identifier"},
        {"/api/command", R"({"line": "wait 3600"})", 400, "at most 60 seconds"},
        {"/api/command", R"({"line": "shot /tmp/trivela-outside.png"})", 403, "not taken over HTTP"},
        {"/api/command", R"({"line": "settings-file /etc/passwd"})", 403, "not taken over HTTP"},
        {"/api/command", R"({"line": "fixture /etc/passwd"})", 403, "not taken over HTTP"},
        {"/api/command", R"({"line": "record /tmp/trivela-outside.webp 1"})", 403, "not taken over HTTP"},
        {"/api/command", R"({"line": "expect-shot /etc/passwd.png"})", 403, "not taken over HTTP"},
        {"/api/expect", R"({"dump": "../apps", "path": "apps"})", 400, "\"dump\""},
        {"/api/expect", R"({"dump": "apps"})", 400, "\"path\""},
        {"/api/expect", R"({"dump": "apps", "path": "apps.0 shot"})", 400, "no blanks"},
        {"/api/expect", R"({"dump": "nothing", "path": "x"})", 400, "unknown dump"},
        {"/api/reference/..%2Fpasswd", nullptr, 404, "no such page"},
        {"/api/reference/expect-1.png", nullptr, 404, "no such picture"},
        {"/api/command", "{\"line\": \"banner \xff\"}", 400, "JSON object"},
        {"/api/dump/nothing", nullptr, 404, "unknown dump"},
        {"/api/dump/Log", nullptr, 400, "a dump's name"},
        {"/api/dump/..%2F..%2Fetc%2Fpasswd", nullptr, 404, "no such page"},
        {"/../../etc/passwd", nullptr, 404, "no such page"},
        {"/api/frame?scale=7", nullptr, 400, "scale is 1 or 2"},
        {"/api/reboot", R"({"device": "toaster"})", 400, "unknown device"},
        {"/api/reboot", R"({"device": 3})", 400, "\"device\""},
        {"/api/reboot", R"({"fixture": "../../etc/passwd"})", 400, "unknown fixture"},
        {"/api/clock", R"({"running": "yes"})", 400, "\"running\""},
    };
    for (const Case& c : cases) {
        httplib::Result result =
            c.body ? m_client->Post(c.path, c.body, "application/json") : m_client->Get(c.path);
        // A request that got no response at all has no status or body to look at, so this stops
        // the test before they are read.
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path << " " << (c.body ? c.body : "");
        // The default of an empty string turns a missing error key into a failed search instead of
        // an exception. The body must be JSON even for paths the server does not know.
        EXPECT_NE(json::parse(result->body).value("error", "").find(c.message), std::string::npos)
            << c.path << ": " << result->body;
    }
    // A refusal could still arrive after the line had run, so the files that the shot and record
    // lines name must not exist either.
    EXPECT_FALSE(std::filesystem::exists("/tmp/trivela-outside.png"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/trivela-outside.webp"));
}

TEST_F(LiveServerTest, ARequestNamingAnotherHostIsRefused) {
    httplib::Result result =
        m_client->Get("/api/status", {{"Host", "attacker.example:" + std::to_string(m_port)}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403);
    // The same request with the client's usual Host header succeeds, which ties the refusal to the
    // header alone.
    EXPECT_EQ(m_client->Get("/api/status")->status, 200);
}

TEST_F(LiveServerTest, ACommandOpensThePanelAndTheFrameShowsIt) {
    httplib::Result before = m_client->Get("/api/frame");
    ASSERT_TRUE(before);
    ASSERT_EQ(before->status, 200);
    EXPECT_EQ(before->get_header_value("Content-Type"), "image/png");
    ASSERT_EQ(command("wait 1.5")->status, 200);
    ASSERT_EQ(command("tap-item")->status, 200);
    ASSERT_EQ(command("wait 1")->status, 200);
    json overlay = json::parse(m_client->Get("/api/dump/overlay")->body);
    EXPECT_TRUE(overlay["userInteractionEnabled"].get<bool>()) << "the panel takes touches";
    httplib::Result after = m_client->Get("/api/frame");
    // The pair only points at the body, so the response has to outlive the decoding below.
    std::pair<const std::string*, std::size_t> reading{&after->body, 0};
    cairo_surface_t* frame = cairo_image_surface_create_from_png_stream(readPng, &reading);
    ASSERT_EQ(cairo_surface_status(frame), CAIRO_STATUS_SUCCESS);
    // Without a scale in the query the picture is 768 by 1024, the upright screen at scale 1.
    EXPECT_EQ(cairo_image_surface_get_width(frame), 768);
    EXPECT_EQ(cairo_image_surface_get_height(frame), 1024);
    cairo_surface_destroy(frame);
    // Differing bytes say only that the picture changed; the overlay dump above says that it was
    // the panel that opened.
    EXPECT_NE(after->body, before->body);
    std::string session = m_client->Get("/api/session")->body;
    EXPECT_NE(session.find("tap-item"), std::string::npos);
    // The overlay was dumped before the session was fetched, so the line would be there if dumps
    // were recorded.
    EXPECT_EQ(session.find("dump overlay"), std::string::npos) << "looking is not part of the session";
}

TEST_F(LiveServerTest, TheChooserRebootsAsAnotherDeviceWithAFixture) {
    json devices = json::parse(m_client->Get("/api/devices")->body);
    // Checking the offered list first keeps a missing fixture apart from a reboot that fails for
    // another reason.
    ASSERT_NE(std::find(devices["fixtures"].begin(), devices["fixtures"].end(), "folders"),
              devices["fixtures"].end());
    httplib::Result reboot =
        m_client->Post("/api/reboot", R"({"device": "ipad-air", "fixture": "folders"})", "application/json");
    ASSERT_TRUE(reboot);
    ASSERT_EQ(reboot->status, 200) << reboot->body;
    json home = json::parse(m_client->Get("/api/dump/home")->body);
    EXPECT_TRUE(home["folders"].contains("Games")) << home["folders"];
    std::string session = m_client->Get("/api/session")->body;
    // The line break in the searched text matters: without it, "device ipad-air2" would match as
    // well.
    EXPECT_NE(session.find("device ipad-air\n"), std::string::npos)
        << "the session starts with the new device";
}

TEST_F(LiveServerTest, AnOversizedBodyIsRefusedWithItsReason) {
    // These are 71680 bytes against a limit of 65536. Blanks alone are not a JSON object either,
    // so the 413 in place of a 400 shows that the size is judged first.
    httplib::Result result = m_client->Post("/api/command", std::string(70 * 1024, ' '), "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    EXPECT_NE(result->body.find("larger than 64 KiB"), std::string::npos) << result->body;
}

// Another site's page in the user's browser: a no-cors fetch, a form, a foreign Origin. None of them
// changes the device (the passcode that would lock the user out of the panel) or reads it.
TEST_F(LiveServerTest, AnotherSitesPageChangesNothingAndReadsNothing) {
    struct Case {
        const char* name;
        httplib::Headers headers;
        const char* contentType;
    };
    // The neighbouring port is the same site but a different origin, which is why that case
    // carries same-site and must still be refused.
    const std::string anotherPort = "http://127.0.0.1:" + std::to_string(m_port + 1);
    // The last case has the right origin and fails on its content type alone. A browser sends
    // text/plain across origins without asking first, whereas application/json makes it send a
    // preflight request.
    const Case cases[] = {
        {"a no-cors fetch from another port",
         {{"Origin", anotherPort}, {"Sec-Fetch-Site", "same-site"}},
         "text/plain"},
        {"a form on a file", {{"Origin", "null"}, {"Sec-Fetch-Site", "cross-site"}}, "text/plain"},
        {"JSON from a foreign origin", {{"Origin", "http://attacker.example"}}, "application/json"},
        {"a cross-site request without Origin", {{"Sec-Fetch-Site", "cross-site"}}, "application/json"},
        {"text/plain from the page itself", {{"Origin", ownOrigin()}}, "text/plain;charset=UTF-8"},
    };
    for (const Case& c : cases) {
        httplib::Result result =
            m_client->Post("/api/command", c.headers, R"({"line": "passcode 0000"})", c.contentType);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->status, 403) << c.name << ": " << result->body;
        httplib::Result reading = m_client->Get("/api/dump/settings", c.headers);
        // The page's own origin was refused above only for the type of its body. A GET has no such
        // body, so its reading is not expected to fail.
        if (c.headers.count("Origin") && c.headers.find("Origin")->second == ownOrigin())
            continue;
        EXPECT_EQ(reading->status, 403) << c.name << " reads the settings";
    }
    // A refused line must not be recorded either, or a replay of the session would set the
    // passcode.
    EXPECT_EQ(m_client->Get("/api/session")->body.find("passcode"), std::string::npos);
    // The page itself, as a browser sends its requests.
    httplib::Result own =
        m_client->Post("/api/command", {{"Origin", ownOrigin()}, {"Sec-Fetch-Site", "same-origin"}},
                       R"({"line": "badge com.apple.Maps 5"})", "application/json");
    EXPECT_EQ(own->status, 200) << own->body;
    // Following a link is a cross-site navigation, and the page itself has to open for it even
    // though the same site header closes the API.
    EXPECT_EQ(m_client->Get("/", {{"Sec-Fetch-Site", "cross-site"}, {"Sec-Fetch-Mode", "navigate"}})->status,
              200)
        << "a link from elsewhere opens the page";
}

TEST_F(LiveServerTest, AFailedRebootKeepsTheOldDevice) {
    ASSERT_EQ(command("badge com.apple.Maps 5")->status, 200);
    // The HTTP endpoint takes only a device and a fixture, so the failing script is given to the
    // device directly. Its first line is valid and the second is not, which makes the reboot fail
    // part of the way through.
    EXPECT_ANY_THROW(m_server->device().reboot("device ipad-air\nfrobnicate\n"));
    EXPECT_EQ(m_client->Get("/api/status")->status, 200);
    json apps = json::parse(m_client->Get("/api/dump/apps")->body);
    auto maps = std::find_if(apps["apps"].begin(), apps["apps"].end(),
                             [](const json& app) { return app["bundleIdentifier"] == "com.apple.Maps"; });
    ASSERT_NE(maps, apps["apps"].end());
    // The badge was set before the failed reboot, so finding it shows the old device with its
    // state and not a fresh one. The dump holds it as text.
    EXPECT_EQ((*maps)["badge"], "5");
    EXPECT_EQ(m_client->Get("/api/frame")->status, 200);
    EXPECT_EQ(command("badge com.apple.Maps 6")->status, 200);
}

namespace {

// A JPEG begins with the bytes ff d8; the size check asks for something after that marker.
bool isJpeg(const std::string& data) {
    return data.size() > 2 && data.compare(0, 2, "\xff\xd8") == 0;
}

// Messages until one of each kind came: a frame, a status and the log.
void expectScreenStatusAndLog(LiveViewer& viewer) {
    bool frame = false, status = false, log = false;
    // The three kinds may come in any order and more than once, so the loop keeps a flag for each
    // and passes over repeats.
    while (!(frame && status && log)) {
        std::optional<LiveViewer::Message> message = viewer.next(std::chrono::seconds(10));
        // The ten seconds apply to each message, not to the whole loop. A failed ASSERT leaves
        // only this helper, so the calling test goes on after it.
        ASSERT_TRUE(message) << "frame " << frame << ", status " << status << ", log " << log;
        if (message->binary) {
            EXPECT_TRUE(isJpeg(message->data));
            frame = true;
            continue;
        }
        json text = json::parse(message->data);
        status = status || text.contains("status");
        // A log that starts at 0 is the whole log. A later piece with a higher start does not
        // count, since a new viewer or a rebooted device must send it from the beginning.
        log = log || (text.contains("log") && text["from"] == 0);
    }
}

} // namespace

TEST_F(LiveServerTest, AViewerGetsTheScreenAtOnceAndEachChangeAndAgainAfterAReboot) {
    LiveViewer viewer(m_server->streamPort(), ownOrigin());
    ASSERT_TRUE(viewer.open()) << viewer.refusal();
    // This takes the opening picture off the stream first, so that the wait for a binary message
    // below is not met by it.
    expectScreenStatusAndLog(viewer);
    ASSERT_EQ(command("badge com.apple.Maps 5")->status, 200);
    std::optional<LiveViewer::Message> message;
    do
        message = viewer.next(std::chrono::seconds(10));
    while (message && !message->binary);
    ASSERT_TRUE(message) << "the badge's frame";
    ASSERT_EQ(m_client->Post("/api/reboot", R"({"device": "ipad-air"})", "application/json")->status, 200);
    // The same connection is read on, so the reboot must send a full set to viewers who were
    // already there.
    expectScreenStatusAndLog(viewer);
}

TEST_F(LiveServerTest, TheStreamAnswersOnlyItsOwnPage) {
    LiveViewer foreign(m_server->streamPort(), "http://attacker.example");
    EXPECT_FALSE(foreign.open());
    EXPECT_EQ(foreign.refusalStatus(), 403);
    // The host is right and only the port differs from the page's, so a comparison of host names
    // alone would let this one in.
    LiveViewer anotherPort(m_server->streamPort(), "http://127.0.0.1:" + std::to_string(m_port + 1));
    EXPECT_EQ(anotherPort.refusalStatus(), 403);
}

// Slow clients hold a worker each until their timeout, and viewers hold none: the page still answers, and
// a viewer beyond the cap is told why it is refused.
TEST_F(LiveServerTest, SlowClientsAndManyViewersLeaveTheStatusAnswering) {
    // The number of viewers equals the stream's cap, which the refusal text gives as 32 tabs; a
    // change of the cap has to be followed here.
    constexpr int slowClients = 32, viewers = 32;
    std::vector<int> sockets;
    for (int i = 0; i < slowClients; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The blank line that ends the headers is left out, so the server goes on waiting for the
        // rest of the request.
        const std::string start = "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ASSERT_EQ(send(fd, start.data(), start.size(), 0), ssize_t(start.size()));
        sockets.push_back(fd);
    }
    // The viewers are kept in the vector because each has to stay connected for the next one to
    // count towards the cap.
    std::vector<std::unique_ptr<LiveViewer>> tabs;
    for (int i = 0; i < viewers; ++i) {
        tabs.push_back(std::make_unique<LiveViewer>(m_server->streamPort(), ownOrigin()));
        ASSERT_TRUE(tabs.back()->open()) << i << ": " << tabs.back()->refusal();
    }
    LiveViewer oneTooMany(m_server->streamPort(), ownOrigin());
    EXPECT_EQ(oneTooMany.refusalStatus(), 503);
    EXPECT_NE(oneTooMany.refusal().find("at most 32 tabs"), std::string::npos) << oneTooMany.refusal();
    // A client of its own with five-second timeouts makes a starved server fail the test within a
    // known time.
    httplib::Client client("127.0.0.1", m_port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    httplib::Result status = client.Get("/api/status");
    ASSERT_TRUE(status) << "the status did not answer";
    // Exactly 32: neither the refused viewer nor the half-sent requests are counted.
    EXPECT_EQ(json::parse(status->body)["stream"]["viewers"], viewers);
    // The sockets are closed only now because they must still be holding their workers while the
    // status is asked for.
    for (int fd : sockets)
        close(fd);
}

namespace {

// The live device's processes are children of this test, whose threads run its supervisor: the one
// started for the role (`trivela-sim child ROLE ...`).
pid_t deviceProcess(const std::string& role) {
    // The kernel separates a command line's words with NUL bytes. The explicit length 6 keeps the
    // one after child, which a plain C string would lose, and the one after the role makes the
    // role match as a whole word.
    const std::string wanted = std::string("child\0", 6) + role + '\0';
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        pid_t parent = 0;
        // The name is in brackets and has no spaces here: trivela-sim.
        if (!(stat >> pid >> name >> state >> parent) || parent != getpid())
            continue;
        std::ifstream commandLine(entry.path() / "cmdline");
        // Stream iterators copy every byte, including the NULs that the search relies on. A killed
        // process that is not yet reaped has an empty command line and so is not found.
        const std::string words(std::istreambuf_iterator<char>(commandLine), {});
        if (words.find(wanted) != std::string::npos)
            return pid_t(std::stol(pid));
    }
    return -1;
}

// Reads the stream until the log shows the line, within ten seconds. A respring on a loaded machine may
// send nothing for a while, and a viewer that waits in vain gives the stream up: each wait is for the
// time left.
bool logShows(LiveViewer& viewer, const std::string& line) {
    using namespace std::chrono;
    // The steady clock is not moved by changes to the system time, so the limit stays ten seconds.
    const auto end = steady_clock::now() + seconds(10);
    while (steady_clock::now() < end) {
        std::optional<LiveViewer::Message> message =
            viewer.next(duration_cast<milliseconds>(end - steady_clock::now()));
        if (!message || message->binary)
            continue;
        const json text = json::parse(message->data);
        // The search runs over the log as JSON text, where quotes and backslashes are escaped, so
        // a line containing them would not be found in its plain form.
        if (text.contains("log") && text["log"].dump().find(line) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

// The page's user sees a crash as on a device: a new SpringBoard with its clock running, or the home
// screen after the Settings app, and the log and status say what happened.
TEST_F(LiveServerTest, ADeviceProcessThatDiesIsReplacedAndThePageIsTold) {
    LiveViewer viewer(m_server->streamPort(), ownOrigin());
    ASSERT_TRUE(viewer.open()) << viewer.refusal();
    const pid_t springBoard = deviceProcess("springboard");
    // The lookup gives -1 when it finds nothing, and kill with -1 would signal every process this
    // user may signal, so the test must stop here first.
    ASSERT_GT(springBoard, 0);
    ASSERT_EQ(kill(springBoard, SIGKILL), 0);
    // Waiting for the log line also sets the order: the status below is asked for only once the
    // server has noticed the death.
    EXPECT_TRUE(
        logShows(viewer, "launchd: com.apple.SpringBoard ended (Killed: 9); SpringBoard starts again"));
    json status = json::parse(m_client->Get("/api/status")->body);
    EXPECT_EQ(status["running"], true);
    EXPECT_EQ(status["processEnded"]["count"], 1);
    // The status alone could describe a device that no longer works; a command and a frame show
    // that the new SpringBoard answers.
    EXPECT_EQ(command("badge com.apple.Maps 4")->status, 200);
    httplib::Result frame = m_client->Get("/api/frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->status, 200);
    EXPECT_FALSE(frame->body.empty());

    ASSERT_EQ(command("settings-app open")->status, 200);
    ASSERT_EQ(command("wait 0.5")->status, 200);
    // The Settings process is looked up only after the app was opened and given half a second.
    const pid_t settings = deviceProcess("settings");
    ASSERT_GT(settings, 0);
    ASSERT_EQ(kill(settings, SIGKILL), 0);
    EXPECT_TRUE(
        logShows(viewer, "launchd: com.apple.Preferences ended (Killed: 9); the home screen is in front"));
    status = json::parse(m_client->Get("/api/status")->body);
    // Unlike SpringBoard, the Settings app is not started again: the home screen takes its place
    // while the device's clock runs on.
    EXPECT_EQ(status["settingsInFront"], false);
    EXPECT_EQ(status["running"], true);
    EXPECT_EQ(command("dump apps")->status, 200);
}
