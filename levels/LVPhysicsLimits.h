#pragma once

#include <box2d/b2_math.h>

#include <string>
#include <vector>

class b2Shape;
struct b2FixtureDef;

// What Box2D can hold of the numbers that level and sheet documents give it. Box2D computes in floats and
// stops the program on a shape whose area or inertia overflows or rounds away, and its solver turns a
// value out of range into positions that are not numbers; a document may hold any number, so each one
// passes here on its way to Box2D.
namespace lvlimits {

// Ten kilometres, 320 000 points at 32 a metre, is some seventy times the widest stage, and a float there
// still tells places apart finer than Box2D's 5 mm slop: no place or size given to Box2D lies farther out.
constexpr float kFarthestMetres = 1.0e4f;
// A million of Box2D's units (kg/m², m/s, m/s², Hz, N, N·m): the stages use a few thousand at most, and
// Box2D's products of such values with masses and lengths within kFarthestMetres stay far inside a float.
constexpr float kLargestQuantity = 1.0e6f;
// A dynamic body's shape whose centre lies farther than this many of its radii of gyration from the body's
// origin loses its own inertia to the float's rounding; Box2D stops the program from about a thousand.
constexpr float kFarthestInRadiiOfGyration = 100.0f;

// A finite coordinate or length within kFarthestMetres of the origin.
bool isWithinReach(float metres);
bool isWithinReach(const b2Vec2& point);

// Whether a dynamic body keeps an inertia with this shape on it (a shape without mass always does).
bool keepsItsInertia(const b2Shape& shape);

// A document's number on its way to Box2D, or to a type that cannot hold every float (a colour's byte),
// held within [lowest, highest]; not a number gives the fallback. A value changed so is said in one line
// naming its owner and its key.
float held(float value, float lowest, float highest, float fallback, const std::string& owner, const char* key);
// The parts of one value (a colour's), each held as held() holds a number, the changed ones said in one line.
std::vector<float> heldParts(const std::vector<float>& parts, float lowest, float highest, float fallback,
                             const std::string& owner, const char* key);
// Within ±kLargestQuantity; not a number gives 0.
float quantity(float value, const std::string& owner, const char* key);
// Within [0, kLargestQuantity]; not a number gives 0.
float magnitude(float value, const std::string& owner, const char* key);

// Density, friction and restitution held as magnitudes: Box2D mixes frictions by a square root and
// multiplies speeds by restitutions, and a negative or overflowing mass has no centre.
void holdMaterial(b2FixtureDef* definition, const std::string& owner);

}  // namespace lvlimits
