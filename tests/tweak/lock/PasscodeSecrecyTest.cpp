/*
 * Checks that a typed or stored passcode does not show up in the overlay dump, the settings dump,
 * the settings file or the log. One test types a code in two halves and searches those places
 * before and after the unlock; the other feeds the passcode command malformed codes and then a
 * good one. The overlay is searched by walking its JSON tree.
 */
#include "host/foundation/DeviceFileSystem.h"
#include "tests/tweak/lock/LockProbe.h"
#include "tweak/core/Identifiers.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Walks the tree depth first and takes a view before its subviews, so the values come out in
// subview order. A layer's name is read from the nested "layer" object, a text from the view
// itself.
void collect(const json& view, const std::string& field, std::vector<json>& values) {
    if (!view.is_object())
        return;
    if (field == "name" && view.contains("layer"))
        values.push_back(view["layer"]["name"]);
    if (field == "text" && view.contains("text"))
        values.push_back(view["text"]);
    if (view.contains("subviews"))
        for (const json& subview : view["subviews"])
            collect(subview, field, values);
}

std::vector<json> collected(const json& overlay, const std::string& field) {
    std::vector<json> values;
    collect(overlay, field, values);
    return values;
}

class PasscodeSecrecyTest : public ::testing::Test {
protected:
    SimulatedDevice device;
    LockProbe lock{device};
};

} // namespace

TEST_F(PasscodeSecrecyTest, TheDumpShowsOnlyWhetherADotHoldsADigit) {
    device.run(R"(device ipad-air2
settings {"enable": true, "pass": true}
passcode 8642
boot
wait 1)");
    lock.openLocked();
    // Stopping after two digits leaves filled and empty dots side by side, before the code is
    // complete.
    lock.type("86");
    std::vector<std::string> dots;
    for (const json& name : collected(device.dump("overlay"), "name")) {
        ASSERT_NE(name, "8");
        ASSERT_NE(name, "6");
        // Layers with other names are skipped, but a further layer with an empty name would be
        // counted as a dot and break the comparison below.
        if (name == "•" || name == "")
            dots.push_back(name);
    }
    EXPECT_EQ(dots, (std::vector<std::string>{"•", "•", "", ""}));
    EXPECT_EQ(lock.dot(1)->layer()->name(), "8") << "the view itself still holds the digit for the check";

    lock.type("42");
    device.run("wait 1");
    ASSERT_TRUE(lock.unlocked());
    auto bytes = DeviceFileSystem::current()->readFile(SettingsPath).value_or(DeviceFileSystem::Bytes());
    std::string file(bytes.begin(), bytes.end());
    // Finding the digest shows that the file was really read. An unreadable file becomes empty
    // bytes, on which the search for the plain digits alone would pass.
    EXPECT_NE(file.find(passcodeDigest("8642")), std::string::npos);
    EXPECT_EQ(file.find("8642"), std::string::npos);
    for (const std::string& line : SystemLog::shared().lines())
        EXPECT_EQ(line.find("8642"), std::string::npos) << line;
    EXPECT_EQ(device.dump("settings").dump().find("8642"), std::string::npos);
    for (const json& text : collected(device.dump("overlay"), "text"))
        EXPECT_EQ(text.get<std::string>().find("8642"), std::string::npos);
}

TEST_F(PasscodeSecrecyTest, ThePasscodeCommandTakesFourDigitsOnly) {
    device.run("settings {\"pass\": true}");
    // The cases are too short, too long, a letter among digits, four digits outside ASCII, and no
    // argument; each must give status 2.
    for (const char* line : {"passcode 123", "passcode 12345", "passcode 12a4", "passcode ١٢٣٤", "passcode"})
        EXPECT_EQ(device.status(line), 2) << line;
    EXPECT_FALSE(device.dump("settings").contains("password")) << "a refused passcode writes nothing";
    EXPECT_EQ(device.status("passcode 0000"), 0);
    json settings = device.dump("settings");
    EXPECT_EQ(settings["password"], passcodeDigest("0000"));
    EXPECT_EQ(settings["pass"], true) << "the other keys are kept";
}
