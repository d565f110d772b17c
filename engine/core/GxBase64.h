#pragma once

namespace gx {

// Decodes standard base64 text: "=" ends the data, bytes outside the alphabet (line breaks, spaces) are
// skipped, an unfinished final group without "=" is dropped. Returns the number of bytes in *out (a new[]
// buffer the caller deletes), or 0 with *out null when the text ends in a lone digit before "=".
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

// Bytes base64Decode allocates for inLength characters: room for the longest output any text of that length
// decodes to.
unsigned long long base64DecodeCapacity(unsigned int inLength);

// Decodes into the caller's buffer, which must hold base64DecodeCapacity(inLength) bytes; returns the error
// count (0 or 1) and the bytes written in *outLength.
int _base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out, unsigned int* outLength);

}  // namespace gx
