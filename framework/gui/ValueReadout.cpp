/*
 * Formats value_ into a 256-byte buffer and draws it in the bounds: a skin block or a filled box,
 * an optional 3D frame, then the text with an optional shadow under it. Each setter marks the
 * control dirty only when the stored setting changes, and colours are compared by RGB alone.
 * TextEntryField reuses drawReadout with its own text.
 */
#include "ValueReadout.h"

#include "PaintContext.h"
#include "SkinBitmap.h"

#include <cstdio>
#include <cstring>

ValueReadout::ValueReadout(const ViewRect& bounds, SkinBitmap* skin, std::int32_t style)
    : ControlBase(bounds, nullptr, 0, skin), style_(style)
{
    // Nothing is ever drawn for this style, so the mark starts cleared.
    if ((style & ReadoutNoDraw) != 0)
        markDirty(false);
}

void ValueReadout::setReadoutFont(std::int32_t fontId)
{
    if (fontId != fontId_)
        markDirty(true);
    fontId_ = fontId;
}

void ValueReadout::setColor(RgbaColor& stored, RgbaColor color)
{
    // Alpha is left out of the comparison, so a change in alpha alone is stored without marking
    // dirty.
    if (!stored.sameRgb(color))
        markDirty(true);
    stored = color;
}

void ValueReadout::setReadoutTextColor(RgbaColor color)
{
    setColor(textColor_, color);
}

void ValueReadout::setReadoutFillColor(RgbaColor color)
{
    setColor(fillColor_, color);
}

void ValueReadout::setReadoutEdgeColor(RgbaColor color)
{
    setColor(edgeColor_, color);
}

void ValueReadout::setReadoutShadowColor(RgbaColor color)
{
    setColor(shadowColor_, color);
}

void ValueReadout::setReadoutAlignment(std::int32_t alignment)
{
    if (alignment != alignment_)
        markDirty(true);
    alignment_ = alignment;
}

void ValueReadout::setValueFormatterWithData(ValueFormatterWithData formatter, std::int32_t userData)
{
    // Takes precedence over the plain formatter in valueText; like the other formatter setter, it
    // does not mark dirty.
    formatterWithData_ = formatter;
    userData_ = userData;
}

void ValueReadout::setValueFormatter(ValueFormatter formatter)
{
    formatter_ = formatter;
}

void ValueReadout::setReadoutStyle(std::int32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    markDirty(true);
}

void ValueReadout::setReadoutFontStyle(std::int32_t style)
{
    if (style != fontStyle_)
        markDirty(true);
    fontStyle_ = style;
}

void ValueReadout::setReadoutTextTransparent(bool transparent)
{
    // Stored without marking dirty.
    textTransparent_ = transparent;
}

void ValueReadout::valueText(char* text) const
{
    // Formatters receive the buffer emptied.
    std::memset(text, 0, kTextBytes);
    if (formatterWithData_)
        formatterWithData_(value_, text, userData_);
    else if (formatter_)
        formatter_(value_, text);
    else
        std::snprintf(text, kTextBytes, "%2.2f", static_cast<double>(value_));
    // Terminates whatever the formatter wrote.
    text[kTextBytes - 1] = '\0';
}

void ValueReadout::paint(PaintContext* context)
{
    char text[kTextBytes];
    valueText(text);
    drawReadout(context, text, nullptr);
}

void ValueReadout::drawReadout(PaintContext* context, const char* text, SkinBitmap* skinOverride)
{
    // Cleared first, so a readout whose drawing is skipped still counts as painted.
    markDirty(false);
    if ((style_ & ReadoutNoDraw) != 0 || !context)
        return;
    // A 3D frame replaces the flat outline drawn below.
    const bool framed3d = (style_ & (ReadoutFrameIn | ReadoutFrameOut)) != 0;
    SkinBitmap* skin = skinOverride ? skinOverride : skin_;
    if (skin) {
        if (transparent_)
            skin->blitKeyed(*context, bounds_, skinOrigin_);
        else
            skin->blit(*context, bounds_, skinOrigin_);
    } else if (!transparent_) {
        context->setBrushColor(fillColor_);
        context->fillRectangle(bounds_);
        if (!framed3d) {
            context->setPenColor(edgeColor_);
            context->outlineRect(bounds_);
        }
    }
    if (framed3d) {
        // FrameIn is tested first, so it wins when both bits are set.
        const bool in = (style_ & ReadoutFrameIn) != 0;
        const ViewRect& b = bounds_;
        context->setPenColor(in ? fillColor_ : edgeColor_);
        // Left edge from the bottom up, then along the top to right + 1 so that the line reaches
        // column right.
        context->movePenTo({b.left, b.bottom});
        context->drawLineTo({b.left, b.top});
        context->drawLineTo({b.right + 1, b.top});
        // Right edge from just below the top down, then along the bottom to the left.
        context->setPenColor(in ? edgeColor_ : fillColor_);
        context->movePenTo({b.right, b.top + 1});
        context->drawLineTo({b.right, b.bottom});
        context->drawLineTo({b.left, b.bottom});
    }
    if ((style_ & ReadoutNoText) != 0 || !text)
        return;
    context->selectFont(fontId_, 0, fontStyle_);
    // The shadow, one pixel right and down, is drawn first so that the main text lies over it.
    if ((style_ & ReadoutShadow) != 0) {
        context->setTextColor(shadowColor_);
        context->drawText(text, {bounds_.left + 1, bounds_.top + 1, bounds_.right + 1, bounds_.bottom + 1},
                          !textTransparent_, alignment_);
    }
    context->setTextColor(textColor_);
    context->drawText(text, bounds_, !textTransparent_, alignment_);
}
