#include "SkinBitmap.h"

#include "GuiPlatform.h"
#include "PaintContext.h"

SkinBitmap::SkinBitmap(std::int32_t resourceId) : resourceId_(resourceId)
{
    bitmap_ = guiPlatform().loadBitmap(resourceId);
    if (bitmap_) {
        width_ = bitmap_->width();
        height_ = bitmap_->height();
    }
}

SkinBitmap::~SkinBitmap() = default;

void SkinBitmap::release()
{
    if (refCount_ <= 0)
        return;
    if (--refCount_ == 0)
        delete this;
}

void SkinBitmap::blit(PaintContext& context, const ViewRect& dest, ViewPoint sourceTopLeft) const
{
    DrawingSurface* target = context.surface();
    if (!bitmap_ || !target)
        return;
    const std::unique_ptr<DrawingSurface> source = target->selectBitmap(*bitmap_);
    if (source)
        target->blit(dest, *source, sourceTopLeft, BlitOp::copy);
}

void SkinBitmap::blitKeyed(PaintContext& context, const ViewRect& dest, ViewPoint sourceTopLeft) const
{
    DrawingSurface* target = context.surface();
    if (!bitmap_ || !target)
        return;
    const std::unique_ptr<DrawingSurface> source = target->selectBitmap(*bitmap_);
    if (!source)
        return;
    if (target->transparentBlit(dest, *source, sourceTopLeft, keyColor_))
        return;

    // Without the system's keyed copy: a mask white where the source has the key colour,
    // then source XOR, mask AND, source XOR, which keeps the target under white mask
    // pixels and puts the source everywhere else.
    const RgbaColor savedBackground = target->backgroundColor();
    const RgbaColor savedText = target->textColor();
    target->setBackgroundColor(WhiteColor);
    target->setTextColor(BlackColor);
    const std::unique_ptr<DrawingSurface> mask = target->createMemorySurface(dest.width(), dest.height(), true);
    if (mask) {
        source->setBackgroundColor(keyColor_);
        mask->blit({0, 0, dest.width(), dest.height()}, *source, sourceTopLeft, BlitOp::copy);
        target->blit(dest, *source, sourceTopLeft, BlitOp::invert);
        target->blit(dest, *mask, {0, 0}, BlitOp::and_);
        target->blit(dest, *source, sourceTopLeft, BlitOp::invert);
    }
    target->setBackgroundColor(savedBackground);
    target->setTextColor(savedText);
}

void SkinBitmap::blitBlended(PaintContext& context, const ViewRect& dest, ViewPoint sourceTopLeft,
                             std::uint8_t opacity) const
{
    DrawingSurface* target = context.surface();
    if (!bitmap_ || !target)
        return;
    const std::unique_ptr<DrawingSurface> source = target->selectBitmap(*bitmap_);
    if (!source || target->alphaBlend(dest, *source, sourceTopLeft, opacity))
        return;
    // Without the system's blend: the nearer of the two ends, so that a fade still ends
    // where it should.
    if (opacity >= 128)
        target->blit(dest, *source, sourceTopLeft, BlitOp::copy);
}
