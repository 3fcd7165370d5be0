#include "engine/raster/Rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Color;
using engine::Matrix4;
using engine::Mesh;
using engine::MeshDraw;
using engine::Rasterizer;
using engine::Vec3;
using engine::View3d;

constexpr int W = 64, H = 48;

// A square facing the camera (which looks along +z), `half` wide each way, at depth z.
std::shared_ptr<Mesh> Square(Vec3 centre, float half, Color color, bool facingAway = false) {
    auto m = std::make_shared<Mesh>();
    m->name = "square";
    m->positions = {centre + Vec3{-half, -half, 0}, centre + Vec3{-half, half, 0}, centre + Vec3{half, half, 0},
                    centre + Vec3{half, -half, 0}};
    m->normals.assign(4, Vec3{0, 0, -1});
    // Clockwise as the camera sees it: lower left, upper left, upper right.
    m->indices =
        facingAway ? std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
    m->parts = {{0, 6, 0}};
    m->materials = {{"paint", color, engine::Shading::Plain}};
    return m;
}

View3d ViewOf(std::vector<std::shared_ptr<Mesh>> meshes) {
    View3d view;
    view.width = W;
    view.height = H;
    view.tanHalfFov = 0.5f;
    view.background = Color{0, 0, 0, 0};
    for (auto& m : meshes) view.meshes.push_back({m, Matrix4::Identity(), {}});
    return view;
}

struct Image {
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * W + size_t(x)) * 4]; }
    bool Covered(int x, int y) const { return At(x, y)[3] == 255; }
    bool Empty(int x, int y) const { return At(x, y)[3] == 0; }
    bool Reddish(int x, int y) const { return At(x, y)[0] > 2 * At(x, y)[2]; }
    bool Bluish(int x, int y) const { return At(x, y)[2] > 2 * At(x, y)[0]; }
};

Image Draw(const View3d& view, int samples = 1, int threads = 1) {
    Rasterizer rasterizer(threads);
    Image image;
    rasterizer.Draw(view, W, H, samples, image.rgba);
    return image;
}

TEST(Rasterizer, TheNearerSurfaceWinsWhateverTheOrderOfDrawing) {
    auto nearRed = Square({-0.5f, 0, 4}, 1, {1, 0, 0});
    auto farBlue = Square({0.5f, 0, 6}, 1.5f, {0, 0, 1});
    for (bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red drawn first" : "blue drawn first");
        Image image = Draw(redFirst ? ViewOf({nearRed, farBlue}) : ViewOf({farBlue, nearRed}));
        EXPECT_TRUE(image.Reddish(W / 2, H / 2)) << "where both lie, the nearer red one shows";
        EXPECT_TRUE(image.Bluish(44, H / 2)) << "beside the red one, the blue one shows";
        EXPECT_TRUE(image.Empty(1, 1));
    }
}

// Of two surfaces at exactly the same depth the one drawn first shows, also when thousands of
// triangles lie between them in the drawing order (so that their triangles are set up and
// sorted into tiles in separate runs, by different threads).
TEST(Rasterizer, OfEqualDepthsTheSurfaceDrawnFirstShows) {
    auto mesh = std::make_shared<Mesh>();
    auto addSquare = [&](const Mesh& square) {
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), square.positions.begin(), square.positions.end());
        mesh->normals.insert(mesh->normals.end(), square.normals.begin(), square.normals.end());
        for (std::uint32_t i : square.indices) mesh->indices.push_back(base + i);
    };
    const auto red = Square({0, 0, 4}, 1, {1, 0, 0}), blue = Square({0, 0, 4}, 1, {0, 0, 1});
    for (bool redFirst : {true, false}) {
        mesh->positions.clear();
        mesh->normals.clear();
        mesh->indices.clear();
        addSquare(redFirst ? *red : *blue);
        // Triangles with no area in between: they are dropped after they are set up.
        mesh->positions.push_back({0, 0, 4});
        mesh->normals.push_back({0, 0, -1});
        mesh->indices.insert(mesh->indices.end(), 3 * 5000, static_cast<std::uint32_t>(mesh->positions.size() - 1));
        addSquare(redFirst ? *blue : *red);
        mesh->parts = {{0, static_cast<std::uint32_t>(mesh->indices.size()), 0}};
        mesh->materials = {{"paint", Color::White(), engine::Shading::Plain}};
        mesh->colors.clear();
        for (size_t v = 0; v < mesh->positions.size(); ++v)
            mesh->colors.push_back((v < 4) == redFirst ? Color{1, 0, 0} : Color{0, 0, 1});
        ASSERT_TRUE(mesh->Validate(0));
        for (int threads : {1, 4}) {
            SCOPED_TRACE(testing::Message() << (redFirst ? "red" : "blue") << " first, threads " << threads);
            Image image = Draw(ViewOf({mesh}), 1, threads);
            EXPECT_EQ(image.Reddish(W / 2, H / 2), redFirst);
            EXPECT_EQ(image.Bluish(W / 2, H / 2), !redFirst);
        }
    }
}

TEST(Rasterizer, SurfacesFacingAwayAreNotDrawn) {
    EXPECT_TRUE(Draw(ViewOf({Square({0, 0, 4}, 1, {1, 0, 0})})).Covered(W / 2, H / 2));
    Image away = Draw(ViewOf({Square({0, 0, 4}, 1, {1, 0, 0}, true)}));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) ASSERT_TRUE(away.Empty(x, y)) << x << "," << y;
}

TEST(Rasterizer, TwoTrianglesSharingAnEdgeLeaveNoGap) {
    // A square drawn at a size whose diagonal crosses many sample centres.
    Image image = Draw(ViewOf({Square({0.013f, -0.021f, 3}, 1.3f, {1, 1, 1})}));
    int covered = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            ASSERT_TRUE(image.Covered(x, y) || image.Empty(x, y)) << "no pixel is drawn half at 1 sample";
            covered += image.Covered(x, y);
        }
    // The square spans 1.3 / (3 * 0.5) of the half-height: 41.6 of 48 rows, as many columns.
    EXPECT_NEAR(covered, 41.6 * 41.6, 90);
    for (int x = 12; x < 52; ++x) EXPECT_TRUE(image.Covered(x, H / 2 + 1)) << x;
}

// Small and large triangles are tested sample by sample in different ways: a lattice of
// square cells (two triangles each) whose seams and diagonals run exactly through sample
// centres must cover every sample inside it, whatever the cells' size.
TEST(Rasterizer, ALatticeOfTrianglesLeavesNoGapAtAnySize) {
    // At depth 3 a pixel is 1/16 unit wide; (4.5, 4.5) is the centre of pixel (4, 4).
    auto pixelX = [](float x) { return x / 16 - 2; };
    auto pixelY = [](float y) { return (24 - y) / 16; };
    for (int cell : {2, 3, 5, 7, 8, 13}) {
        SCOPED_TRACE(testing::Message() << "cells of " << cell << " pixels");
        const int cells = 38 / cell;
        auto mesh = std::make_shared<Mesh>();
        for (int row = 0; row <= cells; ++row)
            for (int column = 0; column <= cells; ++column) {
                mesh->positions.push_back({pixelX(4.5f + static_cast<float>(column * cell)),
                                           pixelY(4.5f + static_cast<float>(row * cell)), 3});
                mesh->normals.push_back({0, 0, -1});
            }
        auto corner = [&](int row, int column) { return static_cast<std::uint32_t>(row * (cells + 1) + column); };
        for (int row = 0; row < cells; ++row)
            for (int column = 0; column < cells; ++column) {
                // Clockwise on the screen, as Square's.
                const std::uint32_t a = corner(row + 1, column), b = corner(row, column), c = corner(row, column + 1),
                                    d = corner(row + 1, column + 1);
                mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
            }
        mesh->parts = {{0, static_cast<std::uint32_t>(mesh->indices.size()), 0}};
        mesh->materials = {{"lattice", {1, 1, 1}, engine::Shading::Plain}};
        Image image = Draw(ViewOf({mesh}));
        const int last = 4 + cells * cell;  // the pixels 5 to last - 1 lie wholly inside
        for (int y = 5; y < last; ++y)
            for (int x = 5; x < last; ++x) ASSERT_TRUE(image.Covered(x, y)) << x << "," << y;
        EXPECT_TRUE(image.Empty(last + 1, last + 1));
    }
}

TEST(Rasterizer, ASurfacePassingBehindTheCameraIsClippedAtTheNearPlane) {
    // A floor one unit below the eye, from 5 units behind the camera to 40 in front of it.
    auto floor = std::make_shared<Mesh>();
    floor->positions = {{-20, -1, -5}, {-20, -1, 40}, {20, -1, 40}, {20, -1, -5}};
    floor->normals.assign(4, Vec3{0, 1, 0});
    floor->indices = {0, 1, 2, 0, 2, 3};
    floor->parts = {{0, 6, 0}};
    floor->materials = {{"floor", {0.8f, 0.8f, 0.8f}, engine::Shading::Plain}};
    View3d view = ViewOf({floor});
    view.nearPlane = 0.3f;
    Image image = Draw(view);
    // Below the horizon (a little below the middle: the floor ends at 40) everything is floor;
    // above it nothing, where unclipped corners behind the eye would have projected.
    for (int x = 0; x < W; ++x) {
        for (int y = H / 2 + 3; y < H; ++y) ASSERT_TRUE(image.Covered(x, y)) << x << "," << y;
        for (int y = 0; y < H / 2; ++y) ASSERT_TRUE(image.Empty(x, y)) << x << "," << y;
    }
}

TEST(Rasterizer, SkinnedVerticesFollowTheirJoints) {
    auto square = Square({0, 0, 4}, 0.5f, {1, 0, 0});
    square->skin.assign(4, engine::VertexSkin{{1, 0, 0, 0}, {1, 0, 0, 0}});
    View3d view = ViewOf({square});
    view.meshes[0].joints = {Matrix4::Identity(), Matrix4::TRS({1, 0, 0}, {}, {1, 1, 1})};
    Image image = Draw(view);
    EXPECT_TRUE(image.Empty(W / 2, H / 2)) << "the square left the middle with its joint";
    EXPECT_TRUE(image.Covered(W / 2 + 12, H / 2)) << "and went right by one unit (12 pixels at depth 4)";
}

TEST(Rasterizer, SupersamplingSoftensEdgesOnly) {
    Image image = Draw(ViewOf({Square({0.02f, 0.01f, 4}, 1, {1, 1, 1})}), 2);
    int partial = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) partial += !image.Covered(x, y) && !image.Empty(x, y);
    EXPECT_GT(partial, 20) << "edge pixels are partly covered";
    EXPECT_TRUE(image.Covered(W / 2, H / 2));
    EXPECT_TRUE(image.Empty(2, 2));
}

// Surface points are shaded several at a time: a pixel's colour must depend on its own surface
// alone, whatever material and normal the surface beside it in the same row has.
TEST(Rasterizer, APixelsColourDoesNotDependOnItsNeighbours) {
    struct Neighbour {
        engine::Shading shading;
        Vec3 normal;
    };
    const Neighbour neighbours[] = {
        {engine::Shading::Plain, {0, 0, -1}},      {engine::Shading::Wood, {0, 0, -1}},
        {engine::Shading::Metal, {0, 0, -1}},      {engine::Shading::Gloss, {0, 0, -1}},
        {engine::Shading::Plain, {0.3f, 0.2f, 1}},  // leaning away from the eye: turned towards it
    };
    // The skin widens a pixel (1/12 unit at depth 4) at a time, so that its last points share a
    // step of the shader with the neighbour's first ones.
    for (int shift = 0; shift < 4; ++shift) {
        const float widening = static_cast<float>(shift) / 12;
        auto skin = Square({-1.05f + widening / 2, 0, 4}, 1 + widening / 2, {0.35f, 0.25f, 0.2f});
        skin->materials[0].shading = engine::Shading::Skin;
        const Image alone = Draw(ViewOf({skin}));
        for (const Neighbour& n : neighbours) {
            SCOPED_TRACE(testing::Message() << "shift " << shift << ", material " << static_cast<int>(n.shading));
            auto beside = Square({1.05f, 0, 4}, 1, {0.5f, 0.5f, 0.6f});
            beside->materials[0].shading = n.shading;
            beside->normals.assign(4, n.normal);
            const Image both = Draw(ViewOf({skin, beside}));
            int compared = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W / 2; ++x)
                    if (alone.Covered(x, y)) {
                        ASSERT_EQ(std::vector(both.At(x, y), both.At(x, y) + 4),
                                  std::vector(alone.At(x, y), alone.At(x, y) + 4))
                            << x << "," << y;
                        ++compared;
                    }
            EXPECT_GT(compared, 400);
            EXPECT_TRUE(both.Covered(W / 2 + 6, H / 2)) << "the neighbour is drawn";
        }
    }
}

// Many overlapping triangles at random depths, some crossing the near plane, and a skinned
// part: the pixels are the same bits for one, two and four threads.
TEST(Rasterizer, ThePixelsAreTheSameForAnyNumberOfThreads) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-3, 3), deep(-1, 12), shade(0.2f, 1);
    auto mesh = std::make_shared<Mesh>();
    for (int t = 0; t < 3000; ++t) {
        Vec3 c{across(random), across(random), deep(random)};
        for (int k = 0; k < 3; ++k) {
            mesh->positions.push_back(c + Vec3{across(random), across(random), across(random)} * 0.3f);
            mesh->normals.push_back(Vec3{across(random), across(random), -3}.Normalized());
            mesh->colors.push_back({shade(random), shade(random), shade(random)});
            mesh->skin.push_back({{static_cast<std::uint16_t>(t % 2), 0, 0, 0}, {1, 0, 0, 0}});
            mesh->indices.push_back(static_cast<std::uint32_t>(mesh->indices.size()));
        }
    }
    mesh->parts = {{0, static_cast<std::uint32_t>(mesh->indices.size() / 2), 0},
                   {static_cast<std::uint32_t>(mesh->indices.size() / 2),
                    static_cast<std::uint32_t>(mesh->indices.size() / 2), 1}};
    mesh->materials = {{"skin", {0.9f, 0.7f, 0.6f}, engine::Shading::Skin},
                       {"wood", {0.6f, 0.4f, 0.2f}, engine::Shading::Wood}};
    ASSERT_TRUE(mesh->Validate(2));
    View3d view = ViewOf({mesh});
    view.meshes[0].joints = {Matrix4::Identity(),
                             Matrix4::TRS({0.2f, 0.1f, 0}, engine::Quat::Euler(0, 10, 5), {1, 1, 1})};
    for (int samples : {1, 2}) {
        SCOPED_TRACE(samples);
        Image one = Draw(view, samples, 1);
        EXPECT_EQ(Draw(view, samples, 2).rgba, one.rgba);
        EXPECT_EQ(Draw(view, samples, 4).rgba, one.rgba);
    }
}

TEST(Rasterizer, ThePoolHasAtLeastOneAndAtMostFourThreads) {
    EXPECT_GE(Rasterizer::DefaultThreads(), 1);
    EXPECT_LE(Rasterizer::DefaultThreads(), 4);
    EXPECT_EQ(Rasterizer::SamplesPerSide(540, 960), 2);
    EXPECT_EQ(Rasterizer::SamplesPerSide(1080, 1920), 1);
}

}  // namespace
