#pragma once

#include "host/foundation/RunLoop.h"
#include "host/uikit/UIView.h"

#include <string>
#include <vector>

class UIStatusBarBackgroundView;
class UIStatusBarForegroundView;

// The status bar: a background view at subview index 0, the foreground view with the item views at
// index 1. Its items are the stock ones it was given and the visible libstatusbar items; whenever they
// change, the item views are made afresh, each through `initWithItem:data:actions:style:` and then
// `setUserInteractionEnabled:` NO, sent through the runtime. A touch on it asks
// `_touchShouldProduceReturnEvent`.
class UIStatusBar : public UIView {
    TRIVELA_OBJECT(UIStatusBar, UIView)
public:
    ~UIStatusBar() override;
    UIStatusBar* initWithFrame(CGRect frame) override;

    // The stock items by indicator name ("WiFi", "Time", "Battery"), in the order they are laid out.
    void setStockItems(const std::vector<std::string>& indicatorNames);
    Ref<UIStatusBarForegroundView> foregroundView() const;
    void rebuildItemViews();
    // UIStatusBarStyleDefault draws the items black, UIStatusBarStyleLightContent white, as a new bar
    // does: SpringBoard's over the wallpaper.
    NSInteger style() const { return m_style; }
    void setStyle(NSInteger style);

    BOOL touchShouldProduceReturnEvent() const { return NO; }
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    // The touches that asked for a return event and got YES.
    int returnEventCount() const { return m_returnEvents; }

    void layoutSubviews() override;

private:
    void scheduleClockTick();
    void clockTick();

    Ref<UIStatusBarBackgroundView> m_backgroundView;
    Ref<UIStatusBarForegroundView> m_foregroundView;
    std::vector<std::string> m_stockItems;
    RunLoop::EventId m_clockTick = RunLoop::EventId::None;
    int m_returnEvents = 0;
    NSInteger m_style = 1;
};
