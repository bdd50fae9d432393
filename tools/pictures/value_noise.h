#pragma once
#include <cstdint>

namespace qz::pictures {

// Smooth 2-D value noise in [0, 1], the same for the same seed on every machine, so generated
// pictures do not change from build to build.
class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

  // Noise at a point; lattice cells are one unit wide.
  [[nodiscard]] double At(double x, double y) const;
  // Sum of `octaves` layers, each twice as fine and half as strong; stays in [0, 1].
  [[nodiscard]] double Fractal(double x, double y, int octaves) const;

 private:
  [[nodiscard]] double Lattice(std::int64_t x, std::int64_t y) const;
  std::uint32_t seed_;
};

}  // namespace qz::pictures
