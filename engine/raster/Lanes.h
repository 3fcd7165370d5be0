#pragma once
#include <cmath>
#include <cstdint>

namespace engine::lanes {

// Four floats worked on at once (SSE on x86, NEON on ARM, plain code elsewhere), through the
// compilers' vector extensions. Every operation is the lone float's correctly rounded one,
// lane by lane, so lanes give the same bits as one value at a time.
constexpr int COUNT = 4;
using Floats = float __attribute__((vector_size(COUNT * sizeof(float))));
using Mask = std::int32_t __attribute__((vector_size(COUNT * sizeof(float))));

inline Floats Splat(float v) { return Floats{v, v, v, v}; }
inline Mask SplatInteger(std::int32_t v) { return Mask{v, v, v, v}; }
// The lanes' indices: 0, 1, 2, 3.
inline Mask Indices() { return Mask{0, 1, 2, 3}; }
inline Floats Load(const float* p) {
    Floats v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline Mask Load(const std::int32_t* p) {
    Mask v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, Floats v) { __builtin_memcpy(p, &v, sizeof v); }
inline void Store(std::int32_t* p, Mask v) { __builtin_memcpy(p, &v, sizeof v); }
// Lane by lane: `a` where the mask is set, else `b`.
inline Floats Select(Mask mask, Floats a, Floats b) {
    return reinterpret_cast<Floats>((mask & reinterpret_cast<Mask>(a)) | (~mask & reinterpret_cast<Mask>(b)));
}
inline Mask Select(Mask mask, Mask a, Mask b) { return (mask & a) | (~mask & b); }
inline Floats ToFloats(Mask v) { return __builtin_convertvector(v, Floats); }
// Whether any lane of the mask is set.
inline bool Any(Mask mask) {
    std::int32_t any = 0;
    for (int i = 0; i < COUNT; ++i) any |= mask[i];
    return any != 0;
}
// Rows of four values as columns: afterwards rows[c][r] holds what rows[r][c] held.
inline void Transpose(Floats (&rows)[4]) {
    const Floats t0 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
    const Floats t1 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
    const Floats t2 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
    const Floats t3 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
    rows[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    rows[1] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    rows[2] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    rows[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}
// Built without errno for square roots, this becomes the processor's own lane instruction.
inline Floats Sqrt(Floats v) {
    Floats r;
    for (int i = 0; i < COUNT; ++i) r[i] = std::sqrt(v[i]);
    return r;
}

}  // namespace engine::lanes
