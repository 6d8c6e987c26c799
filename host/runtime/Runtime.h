#pragma once

// The object runtime: classes, selectors, message sending, registration and hooking.
#include "host/runtime/Class.h"
#include "host/runtime/ClassTable.h"
#include "host/runtime/Hook.h"
#include "host/runtime/Object.h"
#include "host/runtime/Registration.h"
#include "host/runtime/Send.h"
