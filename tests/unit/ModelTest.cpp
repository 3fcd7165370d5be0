/*
 * Feeds the bytes of a small GLB file to Model::FromGlb and checks both outcomes. The intact bytes
 * must give a mesh, a skeleton and a clip that can be found by name, while damaged copies must
 * give an error with a text. The damaged inputs are made in memory from the good bytes, so the
 * fixture on disk is not changed.
 */
#include "engine/mesh/Model.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/core/FileText.h"

namespace {

std::string Triangle() {
    auto bytes = engine::ReadWholeFile(std::string(SORVANE_FIXTURES) + "/render/triangle.glb");
    EXPECT_TRUE(bytes) << bytes.Error();
    return bytes ? *bytes : std::string();
}

engine::Result<std::shared_ptr<engine::Model>> Load(const std::string& bytes) {
    return engine::Model::FromGlb(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

TEST(Model, AGlbBecomesMeshesSkeletonAndClipsInTheEnginesLeftHandedSpace) {
    auto model = Load(Triangle());
    ASSERT_TRUE(model) << model.Error();
    auto mesh = (*model)->FindMesh("Hands");
    ASSERT_TRUE(mesh);
    // glTF's +x is mirrored, and the triangle is turned round with it so that it still faces out.
    EXPECT_EQ(mesh->positions[1], (engine::Vec3{-1, 0, 0}));
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_EQ(mesh->materials[0].shading, engine::Shading::Skin);
    EXPECT_EQ((*model)->skeleton.names, (std::vector<std::string>{"Joint"}));
    EXPECT_TRUE((*model)->FindClip("0 1"));
    EXPECT_FALSE((*model)->FindClip("None"));
}

TEST(Model, DamagedFilesAreRefusedWithAReason) {
    std::string bytes = Triangle();
    // Cuts at nothing at all, one byte short of the 12-byte GLB header, the middle, and 4 bytes
    // before the end.
    for (size_t cut : {size_t(0), size_t(11), bytes.size() / 2, bytes.size() - 4}) {
        auto model = Load(bytes.substr(0, cut));
        EXPECT_FALSE(model) << cut;
        EXPECT_FALSE(model.Error().empty());
    }
    // A container that says it ends 8 bytes before its binary chunk does (found by fuzzing).
    std::string shorter = bytes.substr(0, bytes.size() - 8);
    const uint32_t length = static_cast<uint32_t>(shorter.size());
    // Bytes 8 to 11 hold the container's total length, lowest byte first.
    for (int i = 0; i < 4; ++i) shorter[8 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    auto model = Load(shorter);
    EXPECT_FALSE(model);
    EXPECT_FALSE(model.Error().empty());
}

}  // namespace
