#pragma once

class b2Body;
class LVSprite;

namespace oruk {

// The level sprite a body belongs to; null for bodies of other level objects (boundaries, beziers)
// and for bodies without an owner.
LVSprite* levelSpriteOfBody(b2Body* body);

}  // namespace oruk
