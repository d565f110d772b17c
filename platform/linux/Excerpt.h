#pragma once

#include <cstddef>
#include <string>

namespace gx::platform {

// How much of an input a message quotes back: enough to find the place in the input, little enough
// that a message stays one readable line whatever the input holds.
constexpr std::size_t kLongestExcerpt = 64;

// `text` as a message shows it: every byte a terminal could act on written as \xHH (lower-case hex).
// Those are the C0 controls, DEL, the C1 controls (U+0080 to U+009F) and any byte that is no part of
// a well-formed UTF-8 character; every other character stays as it is.
std::string escapedControlBytes(const std::string& text);

// The escaped text whole when it is at most kLongestExcerpt bytes long, else its start followed by
// "...", cut between two characters or escapes, never inside one.
std::string excerpt(const std::string& text);

// The excerpt of `text` in double quotes.
std::string quoted(const std::string& text);

// A file's path for a message, escaped as excerpt does; a longer one keeps its end, which names the
// file, after "...".
std::string pathExcerpt(const std::string& path);

}  // namespace gx::platform
