#pragma once

// The animation clock shared by the backdrop scenes, so their phases continue
// when scenes come and go.

// Seconds since 1 January 2001 00:00 UTC, read at the first call and never
// changed afterwards.
double sceneClockOrigin();

// Seconds since sceneClockOrigin(); fixes the origin if nothing has yet.
double sceneClockNow();
