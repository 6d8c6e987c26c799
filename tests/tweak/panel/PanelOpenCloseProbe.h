#pragma once

#include "host/uikit/UIApplication.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tests/support/SimulatedDevice.h"
#include "tweak/ExtensionInterface.h"

#include <string>
#include <vector>

// The overlay window of a booted simulated device as a user's finger finds it: the views of the panel by
// their tags, their places on the screen, and touches aimed at them.
class PanelOpenCloseProbe {
public:
    explicit PanelOpenCloseProbe(SimulatedDevice& device) : m_device(device) {}

    // The newest such window: a device booted earlier in the same test may leave its own behind.
    Ref<UIWindow> overlay() const {
        Ref<UIWindow> found;
        for (const auto& window : UIWindow::allWindows()) {
            if (window->windowLevel() == overlayWindowLevel)
                found = window;
        }
        return found;
    }
    static Ref<UIView> child(const Ref<UIView>& parent, NSInteger tag) {
        for (const auto& view : parent ? parent->subviews() : std::vector<Ref<UIView>>()) {
            if (view->tag() == tag)
                return view;
        }
        return nullptr;
    }
    std::vector<NSInteger> windowTags() const {
        std::vector<NSInteger> tags;
        for (const auto& view : overlay()->subviews())
            tags.push_back(view->tag());
        return tags;
    }
    Ref<UIView> panel() const { return child(overlay(), 3); }
    Ref<UIView> container() const { return child(panel(), 1); }
    Ref<UIScrollView> tileArea() const {
        Ref<UIView> box = container();
        return box && !box->subviews().empty() ? cast<UIScrollView>(id(box->subviews().front())) : nullptr;
    }
    std::vector<Ref<UIView>> tiles() const {
        Ref<UIScrollView> area = tileArea();
        return area ? area->subviews() : std::vector<Ref<UIView>>();
    }
    Ref<UIView> tile(const std::string& identifier) const {
        for (const auto& view : tiles()) {
            if (view->layer()->name() == identifier)
                return view;
        }
        return nullptr;
    }
    Ref<UIView> statusItemView() {
        window1Ready();
        return cast<UIView>(send<id>(UIApplication::sharedApplication(), "trivela"));
    }

    // The screen point at the centre of a view.
    static CGPoint centre(const Ref<UIView>& view) {
        CGRect bounds = view->bounds();
        CGPoint inWindow =
            view->convertPointToView(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)), nullptr);
        return view->window()->convertPointToScreen(inWindow);
    }
    static std::string at(CGPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

    void tapView(const Ref<UIView>& view) { m_device.run("tap " + at(centre(view))); }
    void openByTouch() { tapView(statusItemView()); }
    void pressView(const Ref<UIView>& view, double seconds = 0.5) {
        m_device.run("press " + at(centre(view)) + " " + std::to_string(seconds));
    }
    // A drag from the view's centre by (dx, dy).
    void dragView(const Ref<UIView>& view, CGFloat dx, CGFloat dy, double seconds = 0.5) {
        CGPoint from = centre(view);
        m_device.run("drag " + at(from) + " " + at(CGPointMake(from.x + dx, from.y + dy)) + " " +
                     std::to_string(seconds) + " 20");
    }

    // One field of the extension's own state (`dump extension`).
    template <class T> T global(const char* name) const { return m_device.extension().at(name).get<T>(); }

private:
    // The status item view is found through the status-bar window, which the extension records when it
    // first needs it; a test that looks first records it the same way.
    void window1Ready() { m_device.setExtension({{"window1", true}}); }

    SimulatedDevice& m_device;
};
