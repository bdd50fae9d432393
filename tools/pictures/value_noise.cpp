/*
 * Hashes the corners of the unit cell around a point into fixed values and blends them, so nearby
 * points get similar noise and no table is stored. At gives one layer. Fractal stacks several and
 * divides by their total weight.
 */
#include "tools/pictures/value_noise.h"

#include <cmath>

namespace qz::pictures {
namespace {

// Has zero slope at 0 and 1, so neighbouring cells meet without a crease.
double Smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double ValueNoise::Lattice(std::int64_t x, std::int64_t y) const {
  // A 64-bit integer hash (splitmix64 finaliser) of the lattice point and the seed.
  std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ seed_;
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

double ValueNoise::At(double x, double y) const {
  // Floor, not a plain cast, keeps negative points right: -0.3 belongs to cell -1, not 0.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx);
  const auto iy = static_cast<std::int64_t>(fy);
  const double tx = Smooth(x - fx);
  const double ty = Smooth(y - fy);
  const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
  const double bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

double ValueNoise::Fractal(double x, double y, int octaves) const {
  double sum = 0;
  double weight = 0.5;
  double total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += At(x, y) * weight;
    total += weight;
    x = x * 2 + 17.3;
    y = y * 2 + 5.9;
    weight *= 0.5;
  }
  // Four octaves weigh 0.9375 together; dividing restores the full range.
  return sum / total;
}

}  // namespace qz::pictures
