#pragma once

// Registers the test that builds the bundle's stages and runs their benchmarks.
void registerBundleStageBenchmarks();
