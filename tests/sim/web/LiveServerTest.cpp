#include "sim/web/LiveServer.h"

#include "sim/BuildPaths.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

class LiveServerTest : public testing::Test {
protected:
    void SetUp() override {
        LiveServer::Options options;
        options.program = buildPaths::simulator();
        m_server = std::make_unique<LiveServer>(options);
        m_port = m_server->start();
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    }

    httplib::Result command(const std::string& line) {
        return m_client->Post("/api/command", json({{"line", line}}).dump(), "application/json");
    }

    std::unique_ptr<LiveServer> m_server;
    int m_port = 0;
    std::unique_ptr<httplib::Client> m_client;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::pair<const std::string*, std::size_t>*>(closure);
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
        {"/api/command", "{\"line\": \"banner \xff\"}", 400, "JSON object"},
        {"/api/dump/nothing", nullptr, 404, "unknown dump"},
        {"/api/dump/Log", nullptr, 400, "a dump's name"},
        {"/api/dump/..%2F..%2Fetc%2Fpasswd", nullptr, 404, "no such page"},
        {"/../../etc/passwd", nullptr, 404, "no such page"},
        {"/api/frame?scale=7", nullptr, 400, "scale is 1 or 2"},
        {"/api/reboot", R"({"device": "toaster"})", 400, "unknown device"},
        {"/api/reboot", R"({"fixture": "../../etc/passwd"})", 400, "unknown fixture"},
        {"/api/clock", R"({"running": "yes"})", 400, "\"running\""},
    };
    for (const Case& c : cases) {
        httplib::Result result =
            c.body ? m_client->Post(c.path, c.body, "application/json") : m_client->Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path << " " << (c.body ? c.body : "");
        EXPECT_NE(json::parse(result->body).value("error", "").find(c.message), std::string::npos)
            << c.path << ": " << result->body;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/trivela-outside.png"));
}

TEST_F(LiveServerTest, ARequestNamingAnotherHostIsRefused) {
    httplib::Result result =
        m_client->Get("/api/status", {{"Host", "attacker.example:" + std::to_string(m_port)}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403);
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
    std::pair<const std::string*, std::size_t> reading{&after->body, 0};
    cairo_surface_t* frame = cairo_image_surface_create_from_png_stream(readPng, &reading);
    ASSERT_EQ(cairo_surface_status(frame), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(frame), 768);
    EXPECT_EQ(cairo_image_surface_get_height(frame), 1024);
    cairo_surface_destroy(frame);
    EXPECT_NE(after->body, before->body);
    std::string session = m_client->Get("/api/session")->body;
    EXPECT_NE(session.find("tap-item"), std::string::npos);
    EXPECT_EQ(session.find("dump overlay"), std::string::npos) << "looking is not part of the session";
}

TEST_F(LiveServerTest, TheChooserRebootsAsAnotherDeviceWithAFixture) {
    json devices = json::parse(m_client->Get("/api/devices")->body);
    ASSERT_NE(std::find(devices["fixtures"].begin(), devices["fixtures"].end(), "folders"),
              devices["fixtures"].end());
    httplib::Result reboot =
        m_client->Post("/api/reboot", R"({"device": "ipad-air", "fixture": "folders"})", "application/json");
    ASSERT_TRUE(reboot);
    ASSERT_EQ(reboot->status, 200) << reboot->body;
    json home = json::parse(m_client->Get("/api/dump/home")->body);
    EXPECT_TRUE(home["folders"].contains("Games")) << home["folders"];
    std::string session = m_client->Get("/api/session")->body;
    EXPECT_NE(session.find("device ipad-air\n"), std::string::npos)
        << "the session starts with the new device";
}
