// The random numbers of an exercise. The generator is written out here (SplitMix64) and so is
// the way a number below a bound is taken from it, so that one seed gives the same exercise,
// byte for byte, with every compiler and C++ library: the library's distributions are free to
// differ between implementations.
#pragma once

#include <cstdint>

// A stream of 64-bit numbers determined by its seed alone.
class number_stream {
 public:
  // Starts the stream that `seed` names.
  explicit number_stream(std::uint64_t seed) : state_(seed) {}

  // The next 64-bit number of the stream.
  std::uint64_t next() {
    state_ += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  // A number from 0 to `bound` - 1 (`bound` at least 1). The remainder favours small numbers
  // by less than one in 10^16 for the bounds of an exercise (a few hundred), which no exercise
  // can show.
  std::uint64_t below(std::uint64_t bound) { return next() % bound; }

 private:
  std::uint64_t state_;
};
