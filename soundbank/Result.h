#pragma once

namespace soundkit {

// The kit's numeric results. They are plain integers on purpose: callers pass them through,
// compare them and fold some into others, and 0 always means success.
using Result = int;

constexpr Result kResultOk = 0;
constexpr Result kResultMalformedData = 13;
constexpr Result kResultSeekFailed = 14;
constexpr Result kResultFileEnded = 16;
constexpr Result kResultPastReadLimit = 17;
constexpr Result kResultChunkNotFound = 18;
constexpr Result kResultWrongFormat = 19;
constexpr Result kResultInternal = 28;
constexpr Result kResultInvalidArgument = 31;
constexpr Result kResultOutOfMemory = 38;
constexpr Result kResultPluginFailed = 53;
constexpr Result kResultPluginMissing = 54;
constexpr Result kResultTruncated = 65;
constexpr Result kResultUnsupportedSampleFormat = 68;
constexpr Result kResultUnsupportedVersion = 69;
constexpr Result kResultAlreadyLoaded = 70;
constexpr Result kResultNotFound = 74;
constexpr Result kResultNotInitialised = 75;

}  // namespace soundkit
