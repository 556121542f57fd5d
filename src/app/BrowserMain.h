#pragma once

namespace app {

// The game in a browser page: boots on the save folder the page keeps in IndexedDB, opens the canvas with
// WebGL 2 and hands the frame loop to the browser. A page address with ?script=<driver script> runs those
// commands first and writes their answers into the page. Returns 0 once the loop runs, 2 when the game
// cannot start (the page says why). Only in the browser build.
int RunInBrowser();

} // namespace app
