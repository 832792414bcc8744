// Turns a drawing list into the shapes to paint, in order: a fill collects
// every outline from beginFill to endFill (closing open outlines) and is
// filled even-odd; lines are stroked with the style that was current when
// they were drawn, on top of the fill they belong to. Each painter paints
// the shapes its own way (ShapeOutput).
#ifndef VYN_RUNTIME_COMMON_SHAPES_H
#define VYN_RUNTIME_COMMON_SHAPES_H

#include <vector>

#include "runtime/common/DrawList.h"

namespace gfxrt {

// One step of a path. Rectangles and ellipses are closed sub-paths of their
// own; an ellipse fits the box (x, y, width, height).
struct PathOp {
    enum Kind { Move, Line, Rect, Ellipse } kind;
    double x, y, width, height;
};

class ShapeOutput {
public:
    virtual ~ShapeOutput() = default;
    // Fills the outlines even-odd with the colour at the alpha (the object's
    // composed alpha already applied).
    virtual void fill(const std::vector<PathOp>& path, int rgb, double alpha) = 0;
    // Strokes the path with the style, its colour at the alpha (the object's
    // composed alpha already applied). Hairlines (thickness 0) are one pixel
    // wide, and lines that do not scale are measured in pixels.
    virtual void stroke(const std::vector<PathOp>& path, const LineStyle& style, double alpha) = 0;
};

class Shapes {
public:
    // Every colour is further multiplied by alpha (the object's composed alpha).
    Shapes(ShapeOutput& output, double alpha);
    void paint(const DrawList& list);

private:
    struct Stroke {
        LineStyle style;
        std::vector<PathOp> path;
    };

    void beginFill(const BeginFill& fill);
    void endFill();
    void setLineStyle(const LineStyle& style);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void addShape(PathOp shape);

    std::vector<PathOp>& strokePath();
    void flushStrokes();

    ShapeOutput& output_;
    double alpha_;
    double penX_ = 0;
    double penY_ = 0;

    bool filling_ = false;
    int fillColor_ = 0;
    double fillAlpha_ = 1;
    std::vector<PathOp> fillPath_;
    bool fillOutlineOpen_ = false;  // an outline made of moveTo/lineTo is open
    double outlineStartX_ = 0;
    double outlineStartY_ = 0;

    LineStyle line_;
    std::vector<Stroke> strokes_;
    bool newStrokeRun_ = true;  // the next line starts a run with the current style
    bool strokeHasPoint_ = false;
};

}  // namespace gfxrt

#endif
