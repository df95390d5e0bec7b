#pragma once
// Each fuzz target provides its seed inputs, made by our own writers, so the corpus needs no
// committed binaries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> VeskanFuzzSeeds();
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
