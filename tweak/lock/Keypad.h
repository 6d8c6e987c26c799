#pragma once

#include "host/runtime/Runtime.h"

// The passcode keypad. The typed digits live only in the dots' layer names, from the key press to the
// check or a delete; they are never logged, written or shown.

// A key: click and flash, and the digit goes into the first free dot. The fourth digit starts the check
// of all four against the stored passcode once its dot has filled.
void tapNumber(id self, SEL _cmd, id recognizer);
// The button under the keys: deletes the last of the first three digits, or closes the panel when none is
// typed.
void dismisTrivelaUIorDelete(id self, SEL _cmd, id button);
// After a wrong passcode: the message asks again, the dots empty and shake.
void tryAgain(id self, SEL _cmd, id page);
// One swing of the shake of the page's dots, by step × direction points; the next swing is shorter and goes
// the other way, until the countdown reaches 0 and the dots stand where they started.
void animateErrorDurationFirstSign(id self, SEL _cmd, id page, int step, int countdown, int direction);
