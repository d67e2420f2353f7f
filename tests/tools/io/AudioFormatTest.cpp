// Container names and the encodings each container can hold.
#include "io/AudioFile.h"

#include <gtest/gtest.h>

namespace {

// Names match in any letter case, and "aif" is also accepted for AIFF. Each container's
// containerName parses back to that same container.
TEST(AudioFormat, ContainerNamesInAnyCase)
{
    struct Case {
        const char* name;
        AudioContainer container;
    };
    for (const Case& c :
         {Case{"wav", AudioContainer::wav}, Case{"WAV", AudioContainer::wav}, Case{"flac", AudioContainer::flac},
          Case{"FLaC", AudioContainer::flac}, Case{"aiff", AudioContainer::aiff}, Case{"aif", AudioContainer::aiff},
          Case{"AIF", AudioContainer::aiff}}) {
        // Starts at wav, so for the wav rows only the return value shows that a parse happened.
        AudioContainer container = AudioContainer::wav;
        ASSERT_TRUE(containerFromName(c.name, container)) << c.name;
        EXPECT_EQ(container, c.container) << c.name;
        // The canonical name reads back as the same container.
        AudioContainer again = AudioContainer::wav;
        ASSERT_TRUE(containerFromName(containerName(container), again));
        EXPECT_EQ(again, container);
    }
}

// An empty string means the count is allowed. WAV and AIFF allow up to 1024 channels and FLAC up
// to 8. A count below one gets its own message for every container, including FLAC's 0.
TEST(AudioFormat, ChannelCountsEachContainerHolds)
{
    struct Case {
        AudioContainer container;
        int channels;
        const char* problem;  // "" when the count fits
    };
    for (const Case& c : {Case{AudioContainer::wav, 1, ""}, Case{AudioContainer::wav, 1024, ""},
                          Case{AudioContainer::wav, 1025, "WAV files hold at most 1024 channels, not 1025"},
                          Case{AudioContainer::aiff, 1024, ""},
                          Case{AudioContainer::aiff, 2000, "AIFF files hold at most 1024 channels, not 2000"},
                          Case{AudioContainer::flac, 8, ""},
                          Case{AudioContainer::flac, 9, "FLAC files hold at most 8 channels, not 9"},
                          Case{AudioContainer::flac, 0, "a file needs at least one channel, not 0"},
                          Case{AudioContainer::wav, -1, "a file needs at least one channel, not -1"}}) {
        EXPECT_EQ(channelCountProblem(c.container, c.channels), c.problem)
            << containerName(c.container) << ", " << c.channels;
    }
}

// Floats give 0 here, while bitsOf in AudioSignals.h gives 32 for anything that is not 16 or 24
// bits.
TEST(AudioFormat, PcmWidths)
{
    EXPECT_EQ(pcmBits(SampleEncoding::pcm16), 16);
    EXPECT_EQ(pcmBits(SampleEncoding::pcm24), 24);
    EXPECT_EQ(pcmBits(SampleEncoding::pcm32), 32);
    EXPECT_EQ(pcmBits(SampleEncoding::float32), 0);
    EXPECT_EQ(pcmBits(SampleEncoding::float64), 0);
}

TEST(AudioFormat, OtherNamesAreRefusedAndLeaveTheContainer)
{
    // No trimming, no leading dot, no prefix match and no other aliases. The container starts at
    // aiff so that any change on failure would show.
    for (const char* name : {"", "mp3", "wave", ".wav", "wav ", "aifc", "fla"}) {
        AudioContainer container = AudioContainer::aiff;
        EXPECT_FALSE(containerFromName(name, container)) << name;
        EXPECT_EQ(container, AudioContainer::aiff) << name;
    }
}

// For FLAC, encodingFor keeps pcm16 and pcm24 and maps pcm32 and both floats to pcm24; WAV and
// AIFF keep whatever is asked.
TEST(AudioFormat, FlacHoldsIntegersUpTo24Bits)
{
    struct Case {
        SampleEncoding wanted, flac;
    };
    for (const Case& c :
         {Case{SampleEncoding::pcm16, SampleEncoding::pcm16}, Case{SampleEncoding::pcm24, SampleEncoding::pcm24},
          Case{SampleEncoding::pcm32, SampleEncoding::pcm24}, Case{SampleEncoding::float32, SampleEncoding::pcm24},
          Case{SampleEncoding::float64, SampleEncoding::pcm24}}) {
        EXPECT_EQ(encodingFor(AudioContainer::flac, c.wanted), c.flac) << encodingName(c.wanted);
        EXPECT_EQ(encodingFor(AudioContainer::wav, c.wanted), c.wanted) << encodingName(c.wanted);
        EXPECT_EQ(encodingFor(AudioContainer::aiff, c.wanted), c.wanted) << encodingName(c.wanted);
    }
}

}  // namespace
