/*
 * Resolves a stage description into a plain level description. It copies the stage, removes the
 * root Templates, merges each node's named template into the node, and then replaces each bezier's
 * FillTo with triangles filling the space between its sampled curve and that height. Templates are
 * applied over the whole tree before any fill, so a template can supply FillTo or the curves
 * themselves. nlohmann errors from malformed nodes become std::invalid_argument.
 */
#include "tools/levelkit/StageDescription.h"

#include "tools/common/Excerpt.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace levelkit {

namespace {

using nlohmann::json;
using Point = std::array<double, 2>;

// The loader samples a curve from t = 0 in steps of 0.04 (in single precision) while t ≤ 1.04.
constexpr float kSampleStep = 0.04f;
constexpr float kSampleEnd = 1.04f;

// Keys of `defaults` the node lacks are added; objects present on both sides merge the same way.
void mergeDefaults(json& node, const json& defaults) {
    // The node's own keys win, and only objects merge deeper, so arrays are never combined: node
    // {"A": {"x": 1}} with defaults {"A": {"x": 2, "y": 3}, "B": 4} becomes {"A": {"x": 1, "y":
    // 3}, "B": 4}.
    for (const auto& [key, value] : defaults.items()) {
        if (!node.contains(key)) {
            node[key] = value;
        } else if (node[key].is_object() && value.is_object()) {
            mergeDefaults(node[key], value);
        }
    }
}

void applyTemplates(json& nodes, const json& templates) {
    for (json& node : nodes) {
        if (node.contains("Template")) {
            const std::string name = node["Template"].get<std::string>();
            if (!templates.contains(name)) {
                throw std::invalid_argument("no template " + tools::quoted(name));
            }
            // Template is erased before merging, so the resolved node no longer names it;
            // children, including any a template supplied, are resolved after the merge.
            node.erase("Template");
            mergeDefaults(node, templates[name]);
        }
        if (node.contains("Children")) {
            applyTemplates(node["Children"], templates);
        }
    }
}

Point pointOf(const json& curve, const char* key) {
    const json& point = curve.at(key);
    return {point.at(0).get<double>(), point.at(1).get<double>()};
}

Point curvePoint(const Point& start, const Point& startControl, const Point& endControl, const Point& end, float t) {
    const double u = 1.0 - t;
    Point point{};
    for (std::size_t axis = 0; axis < 2; ++axis) {
        point[axis] = start[axis] * u * u * u + startControl[axis] * 3.0 * t * u * u +
                      endControl[axis] * 3.0 * t * t * u + end[axis] * t * t * t;
    }
    return point;
}

// The bezier's path points in level coordinates, as the loader makes them.
std::vector<Point> pathPoints(const json& bezier) {
    // A simple line keeps only each curve's start point plus the final end point added below,
    // ignoring the control points.
    const bool simpleLine = bezier.value("TextureProperties", json::object()).value("IsSimpleLine", false);
    std::vector<Point> points;
    const json& curves = bezier.at("Curves");
    for (const json& curve : curves) {
        const Point start = pointOf(curve, "StartPoint");
        if (simpleLine) {
            points.push_back(start);
            continue;
        }
        const Point startControl = pointOf(curve, "StartControlPoint");
        const Point endControl = pointOf(curve, "EndControlPoint");
        const Point end = pointOf(curve, "EndPoint");
        // The last sample is the next curve's first point.
        for (float t = 0.0f; t + kSampleStep <= kSampleEnd; t += kSampleStep) {
            points.push_back(curvePoint(start, startControl, endControl, end, t));
        }
    }
    if (!curves.empty()) {
        // Closes the path with the last curve's end point; with no curves the path is empty and
        // yields no tiles.
        points.push_back(pointOf(curves.back(), "EndPoint"));
    }
    return points;
}

// Twice the signed area of the triangle: zero for a triangle without area, which is left out.
double doubleArea(const Point& a, const Point& b, const Point& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
}

json tilesDownTo(const std::vector<Point>& path, double bottom) {
    json tiles = json::array();
    const auto addTile = [&tiles](const Point& a, const Point& b, const Point& c) {
        // A point lying exactly at the bottom flattens one triangle of its segment: for left (0,
        // 2), right (4, 6) and bottom 6, the triangle left, right, rightFoot has zero area and is
        // dropped.
        if (doubleArea(a, b, c) != 0.0) {
            tiles.push_back({{a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}});
        }
    };
    for (std::size_t index = 0; index + 1 < path.size(); ++index) {
        const Point& left = path[index];
        const Point& right = path[index + 1];
        // Every point's y must be at most bottom; with left (0, 2), right (4, 3) and bottom 6 the
        // tiles are (0, 2), (4, 3), (4, 6) and (0, 2), (4, 6), (0, 6).
        if (left[1] > bottom || right[1] > bottom) {
            throw std::invalid_argument("a fill must not lie above its curve");
        }
        const Point leftFoot{left[0], bottom};
        const Point rightFoot{right[0], bottom};
        addTile(left, right, rightFoot);
        addTile(left, rightFoot, leftFoot);
    }
    return tiles;
}

void fillBeziers(json& nodes) {
    for (json& node : nodes) {
        if (node.value("NodeType", "") == "LVBezier" && node.contains("FillTo")) {
            const double bottom = node["FillTo"].get<double>();
            node.erase("FillTo");
            // FillTo is removed from the result, and any TileVertices already in PhysicsProperties
            // is replaced.
            node["PhysicsProperties"]["TileVertices"] = tilesDownTo(pathPoints(node), bottom);
        }
        if (node.contains("Children")) {
            fillBeziers(node["Children"]);
        }
    }
}

}  // namespace

json levelOfStage(const json& stage) {
    if (!stage.is_object()) {
        throw std::invalid_argument("a stage description is an object");
    }
    json level = stage;
    const json templates = level.value("Templates", json::object());
    level.erase("Templates");
    if (level.contains("NODES_INFO")) {
        try {
            applyTemplates(level["NODES_INFO"], templates);
            fillBeziers(level["NODES_INFO"]);
        } catch (const json::exception& malformed) {
            throw std::invalid_argument(std::string("malformed node: ") + malformed.what());
        }
    }
    return level;
}

}  // namespace levelkit
