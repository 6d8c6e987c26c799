#pragma once

#include "host/runtime/Runtime.h"

// The alert that offers to restart SpringBoard so that a change applies; its OK (button 1) restarts it.
void showRespringAlert(const id& delegate);
void answerRespringAlert(NSInteger buttonIndex);
