#pragma once

namespace gx::platform {

// Keeps the sound libraries' own error lines off the player's terminal: ALSA's (a missing sound card, the
// probes of its configuration) and OpenAL Soft's, unless ALSOFT_LOGLEVEL asks for them. The sound output
// says in one line of its own when there is nothing to play on. Called before any sound device is opened.
void quietSoundLibraries();

}  // namespace gx::platform
