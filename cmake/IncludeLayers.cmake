# Each library includes nothing of those beside or above it. From the bottom: the host layer; the
# engine's layers (core, input, GL, scene, content, UI; its sound on the core alone); the level reader;
# the game; the screens; the program's shell. The bank reader stands alone with the sound kit over it
# (on the host layer's sound output), and the tools sit beside the game. One row per library: its
# folder, then the folders it must not include.
set(gx_above_the_engine "levels game screens soundbank soundkit tools platform/ios")
set(gx_include_layers
  "platform/linux|engine levels game screens soundbank soundkit tools platform/ios"
  "engine/core|engine/input engine/gl engine/scene engine/content engine/ui engine/sound ${gx_above_the_engine}"
  "engine/input|engine/gl engine/scene engine/content engine/ui engine/sound ${gx_above_the_engine}"
  "engine/gl|engine/scene engine/content engine/ui engine/sound ${gx_above_the_engine}"
  "engine/scene|engine/content engine/ui engine/sound ${gx_above_the_engine}"
  "engine/content|engine/ui engine/sound ${gx_above_the_engine}"
  "engine/sound|engine/input engine/gl engine/scene engine/content engine/ui ${gx_above_the_engine}"
  "engine/ui|${gx_above_the_engine}"
  "levels|game screens soundbank soundkit tools platform/ios"
  "soundbank|engine levels game screens soundkit tools platform"
  "soundkit|engine levels game screens tools platform/ios"
  "tools|game screens platform/ios"
  "game|screens tools platform/ios"
  "screens|tools platform/ios")
