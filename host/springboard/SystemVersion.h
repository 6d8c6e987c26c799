#pragma once

// SpringBoard's members differ between iOS 7 and iOS 8: the split is the device's system version read as a
// float, compared with 8.0, as every caller compares it.
namespace springboard {

double systemVersion();
bool isIOS8OrLater();

} // namespace springboard
