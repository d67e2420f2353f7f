/*
 * Polls the window every 100 ms for up to 20 s until a capture meets a condition. settledCapture
 * gives it a condition that compares each capture with the one before and then keeps it, so it
 * returns once two captures in a row are identical.
 */
#include "ScreenWait.h"

#include <chrono>
#include <thread>

namespace {

constexpr auto kCaptureTimeout = std::chrono::seconds(20);
constexpr auto kCaptureInterval = std::chrono::milliseconds(100);

}  // namespace

PpmImage captureUntil(const HostedEditorWindow& window, const std::function<bool(const PpmImage&)>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kCaptureTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        PpmImage image = window.capture();
        // Empty captures are never passed to done.
        if (!image.empty() && done(image))
            return image;
        std::this_thread::sleep_for(kCaptureInterval);
    }
    return {};
}

PpmImage settledCapture(const HostedEditorWindow& window)
{
    PpmImage previous = window.capture();
    return captureUntil(window, [&](const PpmImage& image) {
        const bool same = differingPixels(image, previous, {0, 0, image.width, image.height}) == 0;
        previous = image;
        return same;
    });
}
