#pragma once

namespace soundkit {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Where a sound is and how it moves, in metres around the listener.
struct Attributes3D {
    Vector3 position;
    Vector3 velocity;
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
};

}  // namespace soundkit
