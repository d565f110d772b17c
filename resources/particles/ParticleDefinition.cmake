# Checks one particle definition (a JSON object of the definition's keys) and writes it as the
# property list the particle system reads:
#   cmake -DDEFINITION=steam.json -DTEXTURES=textures -DOUTPUT=Particles/steam.plist -P ParticleDefinition.cmake
# A problem stops with one message naming the file: an unknown key, a value of the wrong kind, a missing
# key, an emitter mode other than 0 or 1, a key of the other emitter mode, or a texture with no source
# in TEXTURES.
cmake_minimum_required(VERSION 3.19)

set(whole_number_keys maxParticles blendFuncSource blendFuncDestination emitterType)
set(truth_keys rotationIsDir)
set(text_keys textureFileName)
set(gravity_mode_keys gravityx gravityy speed speedVariance radialAcceleration radialAccelVariance
  tangentialAcceleration tangentialAccelVariance rotationIsDir)
set(radius_mode_keys maxRadius maxRadiusVariance minRadius rotatePerSecond rotatePerSecondVariance)
set(real_keys angle angleVariance duration
  startColorRed startColorGreen startColorBlue startColorAlpha
  startColorVarianceRed startColorVarianceGreen startColorVarianceBlue startColorVarianceAlpha
  finishColorRed finishColorGreen finishColorBlue finishColorAlpha
  finishColorVarianceRed finishColorVarianceGreen finishColorVarianceBlue finishColorVarianceAlpha
  startParticleSize startParticleSizeVariance finishParticleSize finishParticleSizeVariance
  sourcePositionx sourcePositiony sourcePositionVariancex sourcePositionVariancey
  rotationStart rotationStartVariance rotationEnd rotationEndVariance
  gravityx gravityy speed speedVariance radialAcceleration radialAccelVariance
  tangentialAcceleration tangentialAccelVariance
  maxRadius maxRadiusVariance minRadius rotatePerSecond rotatePerSecondVariance
  particleLifespan particleLifespanVariance)
# Without these a system emits nothing, or nothing that can be seen.
set(required_keys maxParticles duration emitterType particleLifespan startParticleSize textureFileName
  blendFuncSource blendFuncDestination
  startColorRed startColorGreen startColorBlue startColorAlpha
  finishColorRed finishColorGreen finishColorBlue finishColorAlpha)

function(refuse problem)
  message(FATAL_ERROR "${DEFINITION}: ${problem}")
endfunction()

function(xml_text value result)
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

file(READ "${DEFINITION}" definition)
string(JSON root_kind ERROR_VARIABLE json_error TYPE "${definition}")
if(json_error OR NOT root_kind STREQUAL "OBJECT")
  refuse("not a JSON object")
endif()

foreach(key IN LISTS required_keys)
  string(JSON ignored ERROR_VARIABLE missing GET "${definition}" "${key}")
  if(missing)
    refuse("\"${key}\" is missing")
  endif()
endforeach()

string(JSON emitter_mode GET "${definition}" emitterType)
if(emitter_mode STREQUAL "0")
  set(other_mode_keys ${radius_mode_keys})
elseif(emitter_mode STREQUAL "1")
  set(other_mode_keys ${gravity_mode_keys})
else()
  refuse("\"emitterType\" must be 0 (gravity) or 1 (radius), not ${emitter_mode}")
endif()

set(entries "")
string(JSON key_count LENGTH "${definition}")
math(EXPR last_key "${key_count} - 1")
foreach(index RANGE ${last_key})
  string(JSON key MEMBER "${definition}" ${index})
  string(JSON kind TYPE "${definition}" "${key}")
  string(JSON value GET "${definition}" "${key}")
  if(key IN_LIST other_mode_keys)
    refuse("\"${key}\" belongs to the other emitter mode")
  elseif(key IN_LIST whole_number_keys)
    if(NOT kind STREQUAL "NUMBER" OR NOT value MATCHES "^-?[0-9]+$")
      refuse("\"${key}\" must be a whole number")
    endif()
    set(element "<integer>${value}</integer>")
  elseif(key IN_LIST real_keys)
    if(NOT kind STREQUAL "NUMBER")
      refuse("\"${key}\" must be a number")
    endif()
    set(element "<real>${value}</real>")
  elseif(key IN_LIST truth_keys)
    if(NOT kind STREQUAL "BOOLEAN")
      refuse("\"${key}\" must be true or false")
    endif()
    if(value)
      set(element "<true/>")
    else()
      set(element "<false/>")
    endif()
  elseif(key IN_LIST text_keys)
    if(NOT kind STREQUAL "STRING")
      refuse("\"${key}\" must be a text")
    endif()
    xml_text("${value}" value)
    set(element "<string>${value}</string>")
  else()
    refuse("unknown key \"${key}\"")
  endif()
  string(APPEND entries "\t<key>${key}</key>\n\t${element}\n")
endforeach()

string(JSON maximum GET "${definition}" maxParticles)
if(maximum LESS 1)
  refuse("\"maxParticles\" must be at least 1")
endif()
string(JSON lifespan GET "${definition}" particleLifespan)
if(NOT lifespan MATCHES "^[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?$" OR lifespan MATCHES "^0*\\.?0*$")
  refuse("\"particleLifespan\" must be above 0 seconds")
endif()

# The system looks for its texture beside the definition, under the texture's own name.
string(JSON texture GET "${definition}" textureFileName)
if(NOT texture MATCHES "^[A-Za-z0-9_.-]+\\.png$")
  refuse("\"textureFileName\" must be a plain .png file name, not \"${texture}\"")
endif()
string(REGEX REPLACE "\\.png$" ".svg" texture_source "${texture}")
if(NOT EXISTS "${TEXTURES}/${texture_source}")
  refuse("its texture ${texture} has no source ${TEXTURES}/${texture_source}")
endif()

file(WRITE "${OUTPUT}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
${entries}</dict>
</plist>
")
