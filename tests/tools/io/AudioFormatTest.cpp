// Container names and the encodings each container can hold.
#include "io/AudioFile.h"

#include <gtest/gtest.h>

namespace {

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
        AudioContainer container = AudioContainer::wav;
        ASSERT_TRUE(containerFromName(c.name, container)) << c.name;
        EXPECT_EQ(container, c.container) << c.name;
        // The canonical name reads back as the same container.
        AudioContainer again = AudioContainer::wav;
        ASSERT_TRUE(containerFromName(containerName(container), again));
        EXPECT_EQ(again, container);
    }
}

TEST(AudioFormat, OtherNamesAreRefusedAndLeaveTheContainer)
{
    for (const char* name : {"", "mp3", "wave", ".wav", "wav ", "aifc", "fla"}) {
        AudioContainer container = AudioContainer::aiff;
        EXPECT_FALSE(containerFromName(name, container)) << name;
        EXPECT_EQ(container, AudioContainer::aiff) << name;
    }
}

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
