// A drawing surface that writes down every call as a line of text, so that a test can
// check what the toolkit asks of the platform. Pixels read back as black.
#pragma once

#include "gui/DrawingSurface.h"
#include "gui/PlatformBitmap.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// A bitmap of a given size whose end a test can see.
class FakeBitmap final : public PlatformBitmap {
public:
    // The bitmap's id is what selectBitmap puts in a surface's name, so id 129 logs as
    // "bitmap129". When deleted is not null, each destruction adds one to the counter it points
    // at.
    FakeBitmap(std::int32_t id, std::int32_t width, std::int32_t height, int* deleted)
        : id_(id), width_(width), height_(height), deleted_(deleted)
    {
    }
    ~FakeBitmap() override
    {
        if (deleted_)
            ++*deleted_;
    }
    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    std::int32_t id() const { return id_; }

private:
    std::int32_t id_;
    std::int32_t width_;
    std::int32_t height_;
    int* deleted_;
};

// Every call appends a line of the form "name: verb arguments" to one shared log. Memory surfaces
// and selected bitmaps write to the same log under their own names, so one log shows the order of
// calls across all surfaces.
class RecordingSurface final : public DrawingSurface {
public:
    // Lines go to log, each starting with name.
    RecordingSurface(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

    // Points print as "x,y", rectangles as "left,top,right,bottom" and colours as "r/g/b". Alpha
    // is dropped, so a change that differs only in alpha cannot be seen in the log.
    static std::string text(ViewPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string text(const ViewRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    static std::string text(RgbaColor c)
    {
        return std::to_string(c.red) + "/" + std::to_string(c.green) + "/" + std::to_string(c.blue);
    }

    void setPen(const PenSpec& pen) override
    {
        // A null pen logs only "pen null". Any style other than dot is logged as solid.
        note(pen.null ? "pen null"
                      : "pen " + std::string(pen.style == PenStyle::dot ? "dot " : "solid ") +
                            std::to_string(pen.width) + " " + text(pen.color));
    }
    bool setBrush(RgbaColor color) override
    {
        note("brush " + text(color));
        // The brush is always accepted, so callers never take a failure path here.
        return true;
    }
    void setFont(const FontSpec& font) override
    {
        // Height is printed signed, as in "Arial -12". Any font that is not decorative is logged
        // as swiss.
        note("font " + font.face + " " + std::to_string(font.height) + " " + std::to_string(font.weight) +
             (font.italic ? " italic" : "") + (font.underline ? " underline" : "") +
             (font.decorative ? " decorative" : " swiss"));
    }
    void setTextColor(RgbaColor color) override
    {
        // The text and background colours are stored, so the getters return the last colour set.
        textColor_ = color;
        note("textcolor " + text(color));
    }
    RgbaColor textColor() const override { return textColor_; }
    void setBackgroundColor(RgbaColor color) override
    {
        background_ = color;
        note("bkcolor " + text(color));
    }
    RgbaColor backgroundColor() const override { return background_; }
    void setBackgroundOpaque(bool opaque) override { note(opaque ? "bkmode opaque" : "bkmode transparent"); }
    void setMixMode(MixMode mode) override
    {
        // Every mode other than copyPen and mergePen is logged as notxor.
        note(std::string("mix ") +
             (mode == MixMode::copyPen ? "copy" : mode == MixMode::mergePen ? "merge" : "notxor"));
    }
    void setClipRect(const ViewRect& rect) override { note("clip " + text(rect)); }
    void moveTo(ViewPoint p) override { note("moveto " + text(p)); }
    void lineTo(ViewPoint p) override { note("lineto " + text(p)); }
    void polyline(const ViewPoint* points, int count) override { note("polyline " + pointList(points, count)); }
    void arc(const ViewRect& box, ViewPoint start, ViewPoint end) override
    {
        note("arc " + text(box) + " " + text(start) + " " + text(end));
    }
    void polygon(const ViewPoint* points, int count) override { note("polygon " + pointList(points, count)); }
    void ellipse(const ViewRect& box) override { note("ellipse " + text(box)); }
    void pie(const ViewRect& box, ViewPoint start, ViewPoint end) override
    {
        note("pie " + text(box) + " " + text(start) + " " + text(end));
    }
    void fillRect(const ViewRect& rect) override { note("fillrect " + text(rect)); }
    void setPixel(ViewPoint p, RgbaColor c) override { note("setpixel " + text(p) + " " + text(c)); }
    // Reads always return black, whatever was drawn.
    RgbaColor pixel(ViewPoint) const override { return BlackColor; }
    void floodFill(ViewPoint p) override { note("floodfill " + text(p)); }
    void drawText(const std::string& t, const ViewRect& rect, TextAlign align) override
    {
        note("text \"" + t + "\" " + text(rect) + " " +
             (align == TextAlign::left ? "left" : align == TextAlign::center ? "center" : "right"));
    }
    // Each character counts as 6 pixels, so "0.50" measures 24.
    std::int32_t textWidth(const std::string& t) override { return static_cast<std::int32_t>(t.size()) * 6; }
    std::unique_ptr<DrawingSurface> createMemorySurface(std::int32_t width, std::int32_t height,
                                                       bool monochrome) override
    {
        // The name tells the kind and the size, for example "mask4x4" for a monochrome surface or
        // "memory16x16". The create line is logged on the parent, and the new surface then logs
        // under that name into the same log.
        const std::string name = (monochrome ? "mask" : "memory") + std::to_string(width) + "x" +
                                 std::to_string(height);
        note("create " + name);
        return std::make_unique<RecordingSurface>(name, log_);
    }
    std::unique_ptr<DrawingSurface> selectBitmap(const PlatformBitmap& bitmap) override
    {
        // Any bitmap that is not a FakeBitmap gets the name "bitmap0". Selecting a bitmap logs
        // nothing by itself.
        const auto* fake = dynamic_cast<const FakeBitmap*>(&bitmap);
        return std::make_unique<RecordingSurface>("bitmap" + std::to_string(fake ? fake->id() : 0), log_);
    }
    void blit(const ViewRect& dest, DrawingSurface& source, ViewPoint from, BlitOp op) override
    {
        // copy logs plain "blit", invert logs " xor", and any other operation logs " and". The
        // source surface is named through nameOf.
        note(std::string("blit") + (op == BlitOp::copy ? "" : op == BlitOp::invert ? " xor" : " and") + " " +
             nameOf(source) + " " + text(from) + " -> " + text(dest));
    }
    bool transparentBlit(const ViewRect& dest, DrawingSurface& source, ViewPoint from, RgbaColor key) override
    {
        // When keyedAvailable is false, keyed blits fail without writing anything, so a test can
        // follow the path taken when such blits are refused.
        if (!keyedAvailable)
            return false;
        note("keyed " + nameOf(source) + " " + text(from) + " -> " + text(dest) + " key " + text(key));
        return true;
    }
    bool alphaBlend(const ViewRect& dest, DrawingSurface& source, ViewPoint from, std::uint8_t opacity) override
    {
        note("blend " + nameOf(source) + " " + text(from) + " -> " + text(dest) + " " + std::to_string(opacity));
        return true;
    }

    const std::string& name() const { return name_; }
    // This is static and shared by every instance, so a value set in one test stays set until it
    // is changed back.
    static inline bool keyedAvailable = true;

private:
    static std::string pointList(const ViewPoint* points, int count)
    {
        std::string list;
        // Points are joined by single spaces with none in front. A count of zero gives an empty
        // list.
        for (int i = 0; i < count; ++i)
            list += (i ? " " : "") + text(points[i]);
        return list;
    }
    static std::string nameOf(const DrawingSurface& surface);
    void note(const std::string& line) { log_.push_back(name_ + ": " + line); }

    std::string name_;
    // This is a reference, so the log must outlive this surface and every surface it creates.
    CallLog& log_;
    RgbaColor textColor_;
    RgbaColor background_;
};
