#pragma once

// The animation clock shared by the backdrop scenes, so their phases continue
// when scenes come and go.

// Seconds since the first call, on a clock that never jumps.
double sceneClockNow();
