// Sample-rate conversion through libsoxr: high quality, one thread (so that the same
// input always gives the same output), split-channel floats in and out. The source is
// read a block at a time and the resampler flushed when it ends.
#include "RateConversion.h"

#include <soxr.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kBlockFrames = 4096;

// frames * to / from to the nearest integer, halves up, without overflow for any file.
std::int64_t scaledFrames(std::int64_t frames, int from, int to)
{
    if (frames <= 0)
        return 0;
    const std::int64_t whole = frames / from;
    const std::int64_t part = frames % from;
    return whole * to + (2 * part * to + from) / (2 * from);
}

struct SoxrDelete {
    void operator()(soxr_t resampler) const { soxr_delete(resampler); }
};
using Resampler = std::unique_ptr<struct soxr, SoxrDelete>;

class SoxrReader final : public AudioReader {
public:
    SoxrReader(std::unique_ptr<AudioReader> source, Resampler resampler, int targetRate)
        : source_(std::move(source)),
          resampler_(std::move(resampler)),
          format_(source_->format()),
          sourceRate_(format_.sampleRate),
          frames_(scaledFrames(source_->frames(), sourceRate_, targetRate)),
          declaredFrames_(scaledFrames(source_->declaredFrames(), sourceRate_, targetRate)),
          limit_(frames_)
    {
        format_.sampleRate = targetRate;
        const auto channels = static_cast<std::size_t>(format_.channels);
        in_.resize(channels * kBlockFrames);
        out_.resize(channels * kBlockFrames);
        for (std::size_t c = 0; c < channels; ++c) {
            sourcePointers_.push_back(&in_[c * kBlockFrames]);
            inPointers_.push_back(&in_[c * kBlockFrames]);
            outPointers_.push_back(&out_[c * kBlockFrames]);
        }
    }

    AudioFormat format() const override { return format_; }
    std::int64_t frames() const override { return frames_; }
    std::int64_t declaredFrames() const override { return declaredFrames_; }

    std::size_t readChannels(float* const* channels, std::size_t count) override
    {
        std::size_t done = 0;
        while (done < count && delivered_ < limit_) {
            if (outPos_ == outLen_ && !drained_) {
                produce();
                continue;
            }
            std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(count - done, limit_ - delivered_));
            if (outPos_ < outLen_)
                n = std::min(n, outLen_ - outPos_);
            for (std::size_t c = 0; c < outPointers_.size(); ++c) {
                if (float* to = channels[c]) {
                    // Past the resampler's last frame, zeros make up the promised length.
                    if (outPos_ < outLen_)
                        std::copy_n(&out_[c * kBlockFrames + outPos_], n, to + done);
                    else
                        std::fill_n(to + done, n, 0.0f);
                }
            }
            if (outPos_ < outLen_)
                outPos_ += n;
            done += n;
            delivered_ += static_cast<std::int64_t>(n);
        }
        return done;
    }

private:
    // Refills the output block from the resampler, reading the source when the resampler
    // has used up the last block, and flushing it once the source has ended.
    void produce()
    {
        outPos_ = outLen_ = 0;
        if (inPos_ == inLen_ && !sourceEnded_)
            readSource();
        std::size_t used = 0;
        std::size_t made = 0;
        bool failed;
        if (inPos_ < inLen_) {
            for (std::size_t c = 0; c < inPointers_.size(); ++c)
                inPointers_[c] = &in_[c * kBlockFrames + inPos_];
            // Neither taking nor giving counts as failing: it would loop for ever.
            failed = soxr_process(resampler_.get(), inPointers_.data(), inLen_ - inPos_, &used, outPointers_.data(),
                                  kBlockFrames, &made) != nullptr ||
                     (used == 0 && made == 0);
        } else {
            failed = soxr_process(resampler_.get(), nullptr, 0, &used, outPointers_.data(), kBlockFrames, &made) !=
                     nullptr;
            drained_ = made == 0;
        }
        if (failed) {
            // A reader has no way to report an error: the audio ends early instead.
            limit_ = delivered_;
            return;
        }
        inPos_ += used;
        outLen_ = made;
    }

    void readSource()
    {
        inPos_ = 0;
        inLen_ = source_->readChannels(sourcePointers_.data(), kBlockFrames);
        framesIn_ += static_cast<std::int64_t>(inLen_);
        if (inLen_ == 0) {
            sourceEnded_ = true;
            // A source that ended short of its frames() ends the converted audio as early.
            limit_ = std::min(limit_, scaledFrames(framesIn_, sourceRate_, format_.sampleRate));
        }
    }

    std::unique_ptr<AudioReader> source_;
    Resampler resampler_;
    AudioFormat format_;
    int sourceRate_;
    std::int64_t frames_;
    std::int64_t declaredFrames_;
    std::int64_t limit_;  // frames_, or fewer once the source or the resampler failed
    std::int64_t delivered_ = 0;
    std::int64_t framesIn_ = 0;
    // Channel c of a block starts at c * kBlockFrames in both buffers.
    std::vector<float> in_;
    std::vector<float> out_;
    std::vector<float*> sourcePointers_;
    std::vector<const void*> inPointers_;
    std::vector<void*> outPointers_;
    std::size_t inPos_ = 0;
    std::size_t inLen_ = 0;
    std::size_t outPos_ = 0;
    std::size_t outLen_ = 0;
    bool sourceEnded_ = false;
    bool drained_ = false;
};

}  // namespace

bool rateConversionAvailable()
{
    return true;
}

std::unique_ptr<AudioReader> convertRate(std::unique_ptr<AudioReader> source, int targetRate, std::string& error)
{
    const AudioFormat format = source->format();
    if (format.sampleRate == targetRate)
        return source;
    const std::string conversion =
        "cannot convert " + std::to_string(format.sampleRate) + " Hz to " + std::to_string(targetRate) + " Hz";
    if (format.sampleRate < 1 || targetRate < 1) {
        error = conversion + ": sample rates start at 1 Hz";
        return nullptr;
    }
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t problem = nullptr;
    Resampler resampler(soxr_create(format.sampleRate, targetRate, static_cast<unsigned>(format.channels), &problem,
                                    &io, &quality, &runtime));
    if (problem != nullptr || !resampler) {
        error = conversion + ": " + (problem != nullptr ? problem : "libsoxr refused");
        return nullptr;
    }
    return std::make_unique<SoxrReader>(std::move(source), std::move(resampler), targetRate);
}
