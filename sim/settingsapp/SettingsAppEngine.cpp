#include "sim/settingsapp/SettingsAppEngine.h"

#include "host/applist/ALApplicationList.h"
#include "host/foundation/NSProcessInfo.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/Sysctl.h"
#include "host/foundation/SystemCommand.h"
#include "host/preferences/PSSegmentTableCell.h"
#include "host/preferences/PSSwitchTableCell.h"
#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIAlertView.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UIEventDispatcher.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UITextField.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/fixtures/DeviceFixture.h"
#include "sim/fixtures/FixturePaths.h"
#include "sim/settingsapp/PaneDump.h"
#include "sim/settingsapp/ScreenLabels.h"

namespace {

// Long enough for any presentation, push, page turn or alert of the pane to end.
constexpr double settleSeconds = 0.5;

void tapView(const Ref<UIView>& view) {
    const CGRect bounds = view->bounds();
    const CGPoint centre = CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds));
    Ref<UIWindow> window = view->window();
    if (!window)
        throw ScenarioError("the view to tap is not on screen");
    UIEventDispatcher::shared().tap(window->convertPointToScreen(view->convertPointToView(centre, nullptr)));
}

} // namespace

SettingsAppEngine& SettingsAppEngine::current() {
    static NeverDestroyed<SettingsAppEngine> engine;
    return engine;
}

SettingsApp& SettingsAppEngine::app() const {
    if (!m_app)
        throw ScenarioError("the Settings app is not open: start it with settings-app open");
    return *m_app;
}

void SettingsAppEngine::settle() const {
    RunLoop::main().runFor(settleSeconds);
}

// What the Settings app's process has of the device: its profile, its files and clock, its apps.
void SettingsAppEngine::setUpProcess(Simulator& simulator) {
    NSProcessInfo::setProcessName("Preferences");
    const DeviceProfile& profile = simulator.profile();
    Sysctl::setValue("hw.machine", profile.machine);
    UIScreen::setUpMainScreen(CGSizeMake(profile.screenWidth, profile.screenHeight), profile.screenScale);
    UIDevice::setUp(profile.model, profile.systemVersion);
    simulator.copyResources();
    SpringBoardSetup setup = prepareDeviceFixture(profile, simulator.fixture());
    std::vector<ALApplicationList::App> apps;
    for (const AppSetup& app : setup.apps)
        apps.push_back({app.bundleIdentifier, app.displayName, app.iconPath});
    ALApplicationList::setUp(std::move(apps), fixturePaths::placeholderIcon(profile));
}

void SettingsAppEngine::open(Simulator& simulator) {
    if (simulator.booted())
        throw ScenarioError("the Settings app runs in a process of its own, never beside SpringBoard");
    if (m_app)
        throw ScenarioError("the Settings app is already open");
    setUpProcess(simulator);
    countResprings();
    m_app = std::make_unique<SettingsApp>([&simulator](const std::string& bundle) {
        if (bundle != "TrivelaSettings")
            return false;
        simulator.loadExtension();
        return true;
    });
    RunLoop::main().runPending();
    if (!m_app->openEntry("Trivela"))
        throw ScenarioError("the Settings app lists no Trivela pane");
    settle();
}

// The requests are counted; the embedding process (a device supervisor) may restart SpringBoard too.
void SettingsAppEngine::countResprings() {
    if (m_countingResprings)
        return;
    m_countingResprings = true;
    host::setRespringHandler([this, embedder = host::respringHandler()] {
        ++m_resprings;
        if (embedder)
            embedder();
    });
}

void SettingsAppEngine::close() {
    app();
    m_app.reset();
    RunLoop::main().runPending();
}

void SettingsAppEngine::tap(const std::string& label) {
    tapView(screenLabels::find(app(), label));
    settle();
}

void SettingsAppEngine::setSwitch(const std::string& label, bool on) {
    Ref<PSSwitchTableCell> cell = cast<PSSwitchTableCell>(screenLabels::findCell(app(), label));
    if (!cell)
        throw ScenarioError("\"" + label + "\" is not a switch");
    if (cell->control()->isOn() != on)
        tapView(cell->control());
    settle();
}

void SettingsAppEngine::segment(const std::string& label, const std::string& value) {
    Ref<PSSegmentTableCell> cell = cast<PSSegmentTableCell>(screenLabels::findCell(app(), label));
    if (!cell)
        throw ScenarioError("\"" + label + "\" is not a segment row");
    Ref<UISegmentedControl> control = cell->control();
    for (NSInteger i = 0; i < control->numberOfSegments(); ++i)
        if (control->titleForSegmentAtIndex(i) == value) {
            cell->layoutIfNeeded();
            const CGRect b = control->bounds();
            const CGFloat segment = b.size.width / CGFloat(control->numberOfSegments());
            const CGPoint point = CGPointMake(segment * (CGFloat(i) + 0.5), b.size.height / 2);
            UIEventDispatcher::shared().tap(
                control->window()->convertPointToScreen(control->convertPointToView(point, nullptr)));
            return settle();
        }
    throw ScenarioError("\"" + label + "\" has no segment " + value);
}

// The number pad types one character at a time; each is one editing change.
void SettingsAppEngine::type(const std::string& text) {
    app();
    Ref<UITextField> field = cast<UITextField>(UIResponder::currentFirstResponder());
    if (!field)
        throw ScenarioError("no text field is being edited");
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        field->insertText(text.substr(i, length));
        i += length;
    }
    settle();
}

void SettingsAppEngine::alert(const std::string& button) {
    tapView(screenLabels::findAlertButton(app(), button));
    settle();
}

void SettingsAppEngine::swipe(bool left) {
    Ref<UIView> pager = screenLabels::findPager(app());
    const CGRect b = pager->bounds();
    auto screenPoint = [&](CGFloat fraction) {
        CGPoint point = CGPointMake(b.size.width * fraction, b.size.height / 2);
        return pager->window()->convertPointToScreen(pager->convertPointToView(point, nullptr));
    };
    UIEventDispatcher::shared().drag(screenPoint(left ? 0.8 : 0.2), screenPoint(left ? 0.2 : 0.8), 0.2);
    settle();
}

// The bar's chevron button, whatever title it shows.
void SettingsAppEngine::back() {
    Ref<UINavigationController> navigation =
        cast<UINavigationController>(screenLabels::frontController(app()));
    if (!navigation)
        navigation = app().navigationController();
    Ref<UIButton> button = navigation->navigationBar()->backButton();
    if (!button)
        throw ScenarioError("the page in front has no back button; it shows " + screenLabels::listing(app()));
    tapView(button);
    settle();
}

void SettingsAppEngine::rotate(long orientation) {
    if (orientation < 1 || orientation > 4)
        throw ScenarioError("the orientation is 1 to 4, not " + std::to_string(orientation));
    app().rotate(NSInteger(orientation));
    settle();
}

// Nothing to show while the app is closed: the dump answers null.
nlohmann::ordered_json SettingsAppEngine::dumpPane() const {
    if (!m_app)
        return nullptr;
    nlohmann::ordered_json dump = paneDump::dump(*m_app);
    dump["respringRequests"] = m_resprings;
    return dump;
}
