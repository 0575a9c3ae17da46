/*
 * Turns a collider's description into a Bullet shape. Boxes, balls and capsules are built anew on
 * each call, while the triangles, search tree and hull of a mesh are shared between the colliders
 * that use the same source. The cache holds only weak pointers and the shapes made from a mesh
 * hold strong ones, so the mesh data goes away with the last such shape.
 */
#include "engine/physics/internal/ShapeMaker.h"

#include <LinearMath/btConvexHullComputer.h>

namespace engine {
namespace {

constexpr float MinSize = 0.002f;
/// Bullet rounds every edge by a margin; its default is wide enough to feel between two floor tiles.
constexpr btScalar Margin = 0.004;

using ShapePointer = std::shared_ptr<btCollisionShape>;

/// Bullet's classes bring their own aligned allocation, which `make_shared` would bypass.
template <class Shape, class... Args>
std::shared_ptr<Shape> New(Args&&... args) {
    return std::shared_ptr<Shape>(new Shape(std::forward<Args>(args)...));
}

/// The shape, keeping `source` alive with it.
ShapePointer Holding(btCollisionShape* shape, std::shared_ptr<const void> source) {
    return {shape, [source = std::move(source)](const btCollisionShape* unused) { delete unused; }};
}

// Drops the sign, so that a mirrored scale still gives a positive size.
Vec3 SaneSize(Vec3 size) {
    for (int axis = 0; axis < 3; ++axis) size[axis] = Sane(std::abs(size[axis]), MinSize, WorldRadius);
    return size;
}

ShapePointer MakePrimitive(ColliderShape::Form form, Vec3 size) {
    // Bullet's capsule height leaves out the round ends: a size of (1, 2, 0.6) gives radius 0.5
    // and height 1, which is 2 in all. One that is wider than tall gets height 0 and is a ball.
    const float width = std::max(size.x, size.z);
    if (form == ColliderShape::Form::Sphere) return New<btSphereShape>(std::max(width, size.y) / 2);
    if (form == ColliderShape::Form::Capsule) return New<btCapsuleShape>(width / 2, std::max(size.y - width, 0.0f));
    const auto box = New<btBoxShape>(ToBullet(size / 2.0f));
    box->setMargin(std::min(box->getMargin(), Margin));
    return box;
}

} // namespace

/// One source's triangles, with the search tree and the hull built when first wanted.
struct ShapeMaker::Mesh {
    btBvhTriangleMeshShape& Tree() {
        if (tree) return *tree;
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(Triangles.Indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(Triangles.Indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(Triangles.Points.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(Triangles.Points.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_vertexType = PHY_FLOAT;
        // Bullet reads the points and indices in place, so `Triangles` must not change once the
        // tree is built.
        array.addIndexedMesh(part);
        tree = std::make_unique<btBvhTriangleMeshShape>(&array, true);
        return *tree;
    }

    // Computed from unscaled points, so that one hull serves every scale. There must be at least
    // one point.
    const btAlignedObjectArray<btVector3>& Corners() {
        if (hull.vertices.size() == 0)
            hull.compute(&Triangles.Points[0].x, sizeof(Vec3), static_cast<int>(Triangles.Points.size()), 0, 0);
        return hull.vertices;
    }

    // Keeps the source's address, which is the cache key, from being reused while this mesh lives.
    std::shared_ptr<const void> Source;
    TriangleList Triangles;

private:
    // Declared before the tree that reads from it, and so destroyed after it.
    btTriangleIndexVertexArray array;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    btConvexHullComputer hull;
};

ShapePointer ShapeMaker::Make(const ColliderShape& shape, Vec3 scale, bool solid) {
    if (!shape.Triangles) return MakePrimitive(shape.Kind, SaneSize(shape.Size * scale));
    const std::shared_ptr<Mesh> mesh = MeshOf(shape);
    if (mesh->Triangles.Indices.empty()) return MakePrimitive(ColliderShape::Form::Sphere, Vec3(MinSize));

    // `SaneSize` loses the signs, so they are put back: a scale of -2 must mirror the mesh.
    const btVector3 stretch =
        ToBullet(SaneSize(scale) *
                 Vec3(std::copysign(1.0f, scale.x), std::copysign(1.0f, scale.y), std::copysign(1.0f, scale.z)));
    if (solid || shape.Kind == ColliderShape::Form::Hull) {
        auto hull = std::make_unique<btConvexHullShape>();
        const btAlignedObjectArray<btVector3>& corners = mesh->Corners();
        for (int i = 0; i < corners.size(); ++i) hull->addPoint(corners[i] * stretch, false);
        hull->setMargin(Margin);
        hull->recalcLocalAabb();
        return Holding(hull.release(), mesh);
    }
    // Points at the tree but shares ownership of the whole mesh.
    if (scale == Vec3(1)) return {mesh, &mesh->Tree()};
    return Holding(new btScaledBvhTriangleMeshShape(&mesh->Tree(), stretch), mesh);
}

std::shared_ptr<ShapeMaker::Mesh> ShapeMaker::MeshOf(const ColliderShape& shape) {
    if (std::shared_ptr<Mesh> known = meshes[shape.Source.get()].lock()) return known;
    // Also clears the empty entry that the lookup above has just made.
    std::erase_if(meshes, [](const auto& entry) { return entry.second.expired(); });
    auto mesh = std::make_shared<Mesh>();
    mesh->Source = shape.Source;
    mesh->Triangles = shape.Triangles();
    // Meshes without a source would all share the null key and get each other's triangles.
    if (shape.Source) meshes[shape.Source.get()] = mesh;
    return mesh;
}

} // namespace engine
