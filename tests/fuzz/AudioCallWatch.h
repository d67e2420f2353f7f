// What a host calls on its audio thread (processing, parameter writes and reads, events)
// allocates and frees nothing: while a watch lives, the sanitizer's allocation hooks
// count every malloc and free, and the watch fails the run when it ends on any.
#pragma once

class AudioCallWatch {
public:
    explicit AudioCallWatch(const char* call);
    ~AudioCallWatch();
    AudioCallWatch(const AudioCallWatch&) = delete;
    AudioCallWatch& operator=(const AudioCallWatch&) = delete;

private:
    const char* call_;
};
