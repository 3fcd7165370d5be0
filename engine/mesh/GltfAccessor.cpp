/*
 * Copies glTF accessor data out of its raw byte buffers into plain vectors of floats or unsigned
 * integers. Locate resolves accessor, view and buffer, checks each link and describes the bytes as
 * a Span; Read then walks the Span, and Component turns each stored number into a double that is
 * cast to the result type. Problems come back as a Failure with a short reason.
 */
#include "engine/mesh/GltfAccessor.h"

#include "engine/mesh/TinyGltf.h"

#include <cstring>
#include <limits>

namespace engine {
namespace {

// Points into the glTF model's buffer, so it is usable only while that model lives unchanged. The
// stride is in bytes, from the start of one element to the start of the next.
struct Span {
    const unsigned char* data;
    size_t stride;
    size_t count;
    int componentType;
    bool normalized;
};

int ComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        // Zero matches no requested component count, so Locate refuses such types.
        default: return 0;
    }
}

Result<Span> Locate(const tinygltf::Model& gltf, int index, int components) {
    if (index < 0 || size_t(index) >= gltf.accessors.size()) return Failure{"an accessor is missing"};
    const tinygltf::Accessor& a = gltf.accessors[size_t(index)];
    if (ComponentsOf(a.type) != components) return Failure{"an accessor has the wrong type"};
    if (a.sparse.isSparse) return Failure{"sparse accessors are not read"};
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size <= 0) return Failure{"an accessor has an unknown component type"};
    if (a.bufferView < 0 || size_t(a.bufferView) >= gltf.bufferViews.size())
        return Failure{"an accessor names no buffer view"};
    const tinygltf::BufferView& view = gltf.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= gltf.buffers.size()) return Failure{"a buffer view names no buffer"};
    const auto& buffer = gltf.buffers[size_t(view.buffer)].data;
    size_t element = size_t(size) * size_t(components);
    // A stride of zero in the file means that the elements are tightly packed.
    size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) return Failure{"a buffer view's stride is too small"};
    // Subtracting after the first test avoids the wrap-around that byteOffset + byteLength could
    // have.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        return Failure{"a buffer view lies outside its buffer"};
    if (a.count > (std::numeric_limits<size_t>::max() - element) / stride) return Failure{"an accessor is too long"};
    // The last element needs only its own bytes, not a full stride: offset 4, stride 16, element
    // 12 and count 3 need 4 + 32 + 12 = 48.
    size_t needed = a.count == 0 ? 0 : a.byteOffset + stride * (a.count - 1) + element;
    if (a.byteOffset > view.byteLength || needed > view.byteLength) return Failure{"an accessor lies outside its view"};
    return Span{buffer.data() + view.byteOffset + a.byteOffset, stride, a.count, a.componentType, a.normalized};
}

template <class T>
T Load(const unsigned char* p) {
    T v;
    // Copied because p may not be aligned for T.
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A double holds each 32-bit integer and float exactly, so nothing is lost before the final cast.
double Component(const Span& s, const unsigned char* p) {
    switch (s.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return s.normalized ? Load<uint8_t>(p) / 255.0 : Load<uint8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return s.normalized ? Load<uint16_t>(p) / 65535.0 : Load<uint16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<uint32_t>(p);
        case TINYGLTF_COMPONENT_TYPE_BYTE: return s.normalized ? Load<int8_t>(p) / 127.0 : Load<int8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return s.normalized ? Load<int16_t>(p) / 32767.0 : Load<int16_t>(p);
        default: return 0;
    }
}

template <class T>
Result<std::vector<T>> Read(const tinygltf::Model& gltf, int accessor, int components) {
    auto span = Locate(gltf, accessor, components);
    if (!span) return Failure{span.Error()};
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(span->componentType));
    std::vector<T> out;
    out.reserve(span->count * size_t(components));
    for (size_t i = 0; i < span->count; ++i)
        for (int c = 0; c < components; ++c) {
            // Components lie side by side within an element: with floats and a stride of 16,
            // element 2, component 1 starts at byte 36.
            double v = Component(*span, span->data + i * span->stride + size_t(c) * size_t(size));
            if constexpr (std::is_integral_v<T>) {
                // Written as a negated test so that NaN fails too; casting such a value to an
                // integer would be undefined.
                if (!(v >= 0 && v <= std::numeric_limits<T>::max())) return Failure{"an index is out of range"};
            }
            out.push_back(static_cast<T>(v));
        }
    return out;
}

}  // namespace

Result<std::vector<float>> ReadAccessor(const tinygltf::Model& gltf, int accessor, int components) {
    return Read<float>(gltf, accessor, components);
}

// Goes from double straight to unsigned, so indices above 16777216, which a float would round,
// stay exact.
Result<std::vector<unsigned>> ReadIntegers(const tinygltf::Model& gltf, int accessor, int components) {
    return Read<unsigned>(gltf, accessor, components);
}

}  // namespace engine
