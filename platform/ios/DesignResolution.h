#pragma once

// Keeps the engine's GL view on the drawing surface when the surface changes size (a resized window):
// the view's frame becomes the surface's pixel size and the screens' 480 × 320 design is laid over it
// with the policy the screens choose for such a frame, so the whole design stays in sight. A surface
// of the frame's size changes nothing.
void followSurfaceSize(int pixelWidth, int pixelHeight);
