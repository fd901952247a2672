#pragma once

// Connects to the desktop's session bus on a pool thread, so that its first
// users (the accessibility bridge with the first label, the reduced-motion
// setting) find the connection made. Where no bus runs, finding that out
// starts a helper program: about 10 ms that held up the first frame. Call once
// the application object exists.
void connectSessionBusAhead();
