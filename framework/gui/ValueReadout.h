// A control that shows its value as text in a box: through the editor's formatter (or
// "%2.2f"), in a chosen font, colour and alignment, over a fill, a frame and an optional
// shadow. It takes no mouse input.
#pragma once

#include "ControlBase.h"
#include "RgbaColor.h"

#include <cstdint>

// Writes the text for a value into a 256-byte buffer it receives emptied.
using ValueFormatter = void (*)(float value, char* text);
using ValueFormatterWithData = void (*)(float value, char* text, std::int32_t userData);

enum ReadoutStyle : std::int32_t {
    ReadoutShadow = 0x4,       // text drawn again one pixel right and down, in the shadow colour, first
    ReadoutFrameIn = 0x80,     // 3D frame: top and left in the fill colour, bottom and right in the edge colour
    ReadoutFrameOut = 0x100,   // 3D frame the other way round; FrameIn wins when both are set
    ReadoutNoText = 0x800,     // background and frame only
    ReadoutNoDraw = 0x1000,    // nothing at all
    EditOnDoubleClick = 0x2000,  // TextEntryField: the box opens on a double click
};

class ValueReadout : public ControlBase {
public:
    static constexpr std::size_t kTextBytes = 256;

    ValueReadout(const ViewRect& bounds, SkinBitmap* skin, std::int32_t style);

    void paint(PaintContext* context) override;

    virtual void setReadoutFont(std::int32_t fontId);
    virtual void setReadoutTextColor(RgbaColor color);
    virtual void setReadoutFillColor(RgbaColor color);
    virtual void setReadoutEdgeColor(RgbaColor color);
    virtual void setReadoutShadowColor(RgbaColor color);
    virtual void setReadoutAlignment(std::int32_t alignment);
    virtual void setValueFormatterWithData(ValueFormatterWithData formatter, std::int32_t userData);
    virtual void setValueFormatter(ValueFormatter formatter);
    virtual void setReadoutStyle(std::int32_t style);
    virtual void setReadoutFontStyle(std::int32_t style);
    virtual void setReadoutTextTransparent(bool transparent);

    std::int32_t readoutStyle() const { return style_; }
    std::int32_t readoutFont() const { return fontId_; }
    std::int32_t readoutAlignment() const { return alignment_; }
    RgbaColor readoutTextColor() const { return textColor_; }
    RgbaColor readoutFillColor() const { return fillColor_; }
    RgbaColor readoutEdgeColor() const { return edgeColor_; }
    RgbaColor readoutShadowColor() const { return shadowColor_; }
    std::int32_t userData() const { return userData_; }

    // The text paint shows for the current value, into a kTextBytes buffer.
    void valueText(char* text) const;
    // Background, frame and text; the skin override, if given, replaces the skin.
    void drawReadout(PaintContext* context, const char* text, SkinBitmap* skinOverride);

protected:
    void setUserData(std::int32_t userData) { userData_ = userData; }

private:
    void setColor(RgbaColor& stored, RgbaColor color);

    ValueFormatter formatter_ = nullptr;
    ValueFormatterWithData formatterWithData_ = nullptr;
    std::int32_t userData_ = 0;
    std::int32_t alignment_ = 1;
    std::int32_t style_;
    std::int32_t fontId_ = 3;
    std::int32_t fontStyle_ = 0;
    RgbaColor textColor_ = WhiteColor;
    RgbaColor fillColor_ = BlackColor;
    RgbaColor edgeColor_ = BlackColor;
    RgbaColor shadowColor_ = RedColor;
    bool textTransparent_ = true;
};
