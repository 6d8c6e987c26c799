#pragma once

// After a badge change: with `hide_t` the status item shows exactly while some app counts as badged, and
// with `glow` it pulses then. Nothing while the display is off, the system is off, in running-apps mode
// or with the item hidden for good.
void refreshStatusItem();
